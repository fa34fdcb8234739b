#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace orv::ps {

class Spool;
struct DocumentFacts;
struct JobChoices;
struct RunFlags;

// The watermark variables with WMTEXT holding the text (UTF-8) in the
// watermark encoding, escaped.
std::string watermarkVariables(std::string_view text);

// The page-hook replacement lines, each with its newline.
std::string_view epReplacement();
std::string_view qxEndPageReplacement();
std::string_view pmRestoreReplacement();
std::string_view pgrsReplacement();

// True when the line's first token is exactly the name (the next byte ends a
// PostScript name), so "/ep" never matches "/eparen" or "/epsilon".
bool firstTokenIs(std::string_view line, std::string_view name);

// From the line after "%%EndComments" up to (not including) the line that
// begins with "%%BeginSetup": adds the watermark variables and procedures,
// Macro_Basic for monochrome jobs and the page hooks that draw the watermark;
// the page device's EndPage draws it on every page no hook reached. The first
// "/Pages " line in front of the prolog gives the document's page count.
void writeProlog(Spool& spool, std::ostream& out, const JobChoices& choices, DocumentFacts& document,
                 RunFlags& flags);

} // namespace orv::ps
