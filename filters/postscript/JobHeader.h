#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace orv {
class Clock;
}

namespace orv::ps {

class JobOptions;
class Spool;
class UserSettings;
struct JobChoices;
struct RunFlags;

// The universal exit language sequence.
inline constexpr std::string_view kUel = "\033%-12345X";

// The end of the job the header opened, after the document and after a
// cancel or a failure too: the device leaves PostScript and closes the job.
// A PPD's job-control end that pstops put after "%%EOF" may have closed it
// already; a second EOJ closes nothing and is passed over.
inline constexpr std::string_view kJobTrailer = "\033%-12345X@PJL EOJ\n\033%-12345X";

// The PJL job header written before the document: job name, comment, finish
// notice (the job's own address, else the settings file's for local users),
// colour-adjustment variables.
std::string buildJobHeader(const JobChoices& choices, const JobOptions& options, const UserSettings& settings);

// The title the device gets: cut to 79 bytes, or to room for the local time
// when the job asks for a time stamp; unescaped once more.
std::string deviceJobTitle(std::string_view title, bool timestampOn, const Clock& clock);

// The PJL lines written in front of the "%!PS-Adobe" line: job name, user
// name, user box and login lines for local users, and the language switch.
std::string buildPostScriptHeaderBlock(std::string_view title, std::string_view username,
                                       const UserSettings& settings);

// Copies the document's header comments from the first line of the spool up to
// and including "%%EndComments", dropping the PJL lines of the job-control code
// and writing the device's own in front of the PostScript header line. The
// document's own job name line replaces the title from there on.
void writeDocumentHeader(Spool& spool, std::ostream& out, const JobChoices& choices, const UserSettings& settings,
                         RunFlags& flags, const Clock& clock);

} // namespace orv::ps
