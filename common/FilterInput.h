#pragma once

#include <optional>
#include <string>

namespace orv {

class Logger;

// Opens the job's input file (the seventh filter argument) for reading. On
// failure writes an "ERROR:" line naming the file and the reason and gives no
// value; the caller must not go on to read.
std::optional<int> openJobInput(const std::string& path, Logger& log);

// The job's input: the file the seventh argument names (CUPS gives it to the
// first filter of a job's chain), else standard input (descriptor 0). No
// value, with the error line, when the file cannot be opened.
std::optional<int> openJobInputOrStdin(int argc, char* argv[], Logger& log);

} // namespace orv
