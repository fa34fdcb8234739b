#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace orv::ps {

class JobOptions;
class Spool;
class UserSettings;
struct DocumentFacts;
struct JobChoices;
struct RunFlags;
struct SheetMedia;

// Sheet media selection around captured feature code.
std::string sheetMediaTemplate(std::string_view code);
// The text inside an error guard ("mark{ ... }stopped cleartomark").
std::string errorGuard(std::string_view text);

// The setup section from its "%%BeginSetup" line to its "%%EndSetup" line:
// duplex, account number, private print and user box rewritten, the watermark
// text put in, cover, insert and backing-sheet media cut out and kept in the
// sheet media for the page engine. The transfer text is reserved after
// replayed media code. Every option it acts on is read into the job's
// choices; the option list is not read here.
SheetMedia writeSetup(Spool& spool, std::ostream& out, const JobChoices& choices, const DocumentFacts& document,
                      const UserSettings& settings, const RunFlags& flags, std::string_view transfer);

} // namespace orv::ps
