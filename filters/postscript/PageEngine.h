#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

namespace orv::ps {

class PageLines;
class Spool;
struct DocumentFacts;
struct JobChoices;
struct SheetMedia;

// Pages go through the page engine for covers, inserts or interleave.
// Negative cover and interleave numbers take their paper out of the setup but
// send no page through the engine.
bool pagesGoThroughEngine(const JobChoices& choices);

// Streams the rest of the spool to the output in blocks, inserting the start
// sheet, the end of the front cover, the back cover, the inserted sheets and
// the transparency backing sheets right before the page comments they precede.
// Every byte of the spool is written once, in order, around them. cancelled is
// asked before every block and stops the stream there; after each block the
// page lines count what has gone out. Gives the page sides the engine added
// to the document's own: sheets, blank sides, reprints.
int processPages(Spool& spool, std::ostream& out, const JobChoices& choices, const DocumentFacts& document,
                  const SheetMedia& media, std::string_view transfer, const std::function<bool()>& cancelled,
                  PageLines& pageLines);

} // namespace orv::ps
