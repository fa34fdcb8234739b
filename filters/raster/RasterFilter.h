#pragma once

#include "common/CancelSignal.h"
#include "common/FilterFrame.h"
#include "filters/raster/DeviceFlags.h"
#include "filters/raster/JobHeader.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace orv::raster {

// The message of the "ERROR:" line for a wrong argument count.
inline constexpr std::string_view kUsage = "rastertopcl job-id user title copies options [file]";

// The world one run of the raster filter sees: the frame every filter shares
// (USER is read in hand runs), and the raster filter's own.
struct RasterFilterContext : FilterFrame {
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
