#pragma once

#include <iosfwd>
#include <string>

namespace orv {
class Clock;
}

namespace orv::ps {

class JobOptions;
class Spool;
class UserSettings;
struct JobState;
struct RunFlags;

// The universal exit language sequence.
inline constexpr std::string_view kUel = "\033%-12345X";

// The PJL job header written before the document: job name, comment, finish
// notice (local users), colour-adjustment variables.
std::string buildJobHeader(const JobState& state, const JobOptions& options, const UserSettings& settings);

// The PJL lines written in front of the "%!PS-Adobe" line: job name (cut or
// time-stamped, which becomes the title), user name, user box and login lines
// for local users, and the language switch.
std::string buildPostScriptHeaderBlock(JobState& state, const UserSettings& settings, bool timestampOn,
                                       const Clock& clock);

// Copies the document's header comments from the first line of the spool up to
// and including "%%EndComments", dropping the PJL lines of the job-control code
// and writing the device's own in front of the PostScript header line.
void writeDocumentHeader(Spool& spool, std::ostream& out, JobState& state, const UserSettings& settings,
                         RunFlags& flags, const Clock& clock);

} // namespace orv::ps
