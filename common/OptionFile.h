#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Logger;

// Looks a key up in a settings file: the first line whose text before its first
// "=" equals the key (exact bytes) decides; its value is the rest of the line up
// to, not including, "\n" or the end of the file. An empty value, a missing
// file, key or line give no value. The file is opened anew at every call and
// lines of any length are handled without holding them whole.
std::optional<std::string> readOptionFileValue(const std::string& path, std::string_view key);

// Same, for a path that may be absent (an unsafe user or queue name): then
// every key has no value.
std::optional<std::string> readOptionFileValue(const std::optional<std::string>& path,
                                               std::string_view key);

// Every value of the key, in file order, by the same line rule: all lines whose
// text before the first "=" equals the key, empty values included. The settings
// application reads lists (custom watermarks, account IDs) this way.
std::vector<std::string> readOptionFileValues(const std::string& path, std::string_view key);

// Base name of the PPD path (the PPD environment variable's value): a "/" starts
// the name afresh, a "." ends the scan. Logs "PPD: %s\n". No PPD gives no value.
// The name holds at most 255 bytes.
std::optional<std::string> ppdBaseName(const char* ppdEnv, Logger& log);

} // namespace orv
