#pragma once

#include "common/CancelSignal.h"
#include "filters/raster/DeviceFlags.h"
#include "filters/raster/JobHeader.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
class Clock;
class Logger;
class UsageReporter;
}

namespace orv::raster {

// The message of the "ERROR:" line for a wrong argument count.
inline constexpr std::string_view kUsage = "rastertopcl job-id user title copies options [file]";

// The world one run of the raster filter sees.
struct RasterFilterContext {
    std::vector<std::string> args;           // argument vector as CUPS gives it; args[0] is the queue name
    std::optional<std::string> ppdPath;      // the PPD environment variable
    std::optional<std::string> userEnv;      // the USER environment variable (hand runs)
    std::string dataRoot;                    // root of the per-user settings directories
    Logger& log;
    const Clock& clock;
    UsageReporter& usage;
    std::function<DeviceFlags(const std::string& queue)> deviceFlags; // the queue's PPD flags
    CancelSignal& cancel;                    // armed while a page is written, ignored between pages
    Decipher decipherStored;                 // stored-password fields (empty: the package cipher)
    Decipher decipherOption;                 // DES login options (empty: the package key)
    std::size_t pageMemoryLimit = std::size_t(1) << 30; // bytes of page buffers a page may take
};

enum class RasterResult {
    Printed,         // at least one page, no failure
    NoPages,         // the stream held no page
    BadArguments,    // wrong argument count
    InputUnopenable, // the raster file cannot be opened
    Failed,          // bad or truncated input, read or write failure, no memory
    Cancelled,       // SIGTERM: the page was closed, the printer reset and the trailer written
};

// One job: reads the raster stream (the file named by args[6], else stdinFd)
// and writes the job header, the pages and the trailer to out.
RasterResult runRasterFilter(const RasterFilterContext& ctx, int stdinFd, std::ostream& out);

} // namespace orv::raster
