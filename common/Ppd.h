#pragma once

#include <cups/ppd.h>

#include <memory>
#include <string>
#include <string_view>

namespace orv {

class Logger;

// Owns an open PPD; closed with ppdClose.
struct PpdCloser {
    void operator()(ppd_file_t* ppd) const;
};
using PpdHandle = std::unique_ptr<ppd_file_t, PpdCloser>;

// Told of every PPD a handle closes, just before (from the closing thread),
// so what a program keeps about an open PPD goes with it: a new PPD may come
// at the same address. One observer; none by default.
using PpdCloseObserver = void (*)(const ppd_file_t* ppd);
void setPpdCloseObserver(PpdCloseObserver observer);

// Opens a PPD file and marks its default choices; no value (a null handle)
// when the path is absent or the file cannot be read or parsed, and then, for
// a path that was given, why in *problem (libcups's reason and the line where
// it stopped, or the system's error).
PpdHandle openPpdWithDefaults(const char* path, std::string* problem = nullptr);

// The warning line of a filter that prints without the PPD it was given:
// which PPD (`what`, such as the quoted path) and why.
void warnPpdNotUsed(Logger& log, std::string_view what, std::string_view problem);

// openPpdWithDefaults for a filter: a PPD that is given but cannot be used is
// said on the log (warnPpdNotUsed); no path is silent.
PpdHandle openFilterPpd(const char* path, Logger& log);

} // namespace orv
