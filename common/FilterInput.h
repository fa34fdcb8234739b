#pragma once

#include <optional>
#include <string>

namespace orv {

class Logger;

// Opens the job's input file (the seventh filter argument) for reading. On
// failure writes an "ERROR:" line naming the file and the reason and gives no
// value; the caller must not go on to read.
std::optional<int> openJobInput(const std::string& path, Logger& log);

} // namespace orv
