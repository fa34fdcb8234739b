// The raster filter, in process, on arbitrary raster streams (page headers and
// rows) and option texts.
//
// Input: the options text, "\n", then the raster stream.

#include "common/Clock.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/raster/RasterFilter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

#include <sstream>

namespace orv::fuzz {

int fuzzRasterJob(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    std::string options(input.line());
    MemFile raster(input.rest());

    FixedClock clock(fixedFuzzTime());
    StringLogger log;
    NoUsageReporter usage;
    NoCancel cancel;
    raster::RasterFilterContext ctx{
        {{"Office", "1", "fuzz", "Report", "1", options}, std::nullopt, std::nullopt, "/nonexistent-orvalin-root", log,
         clock, usage},
        [](const std::string&) { return raster::DeviceFlags{}; },
        cancel,
        {},
        {},
    };
    // Keep each page's buffers small enough for the fuzzer's memory limit.
    ctx.pageMemoryLimit = std::size_t(64) << 20;
    std::ostringstream out;
    raster::RasterResult result = raster::runRasterFilter(ctx, raster.fd(), out);

    const std::string text = out.str();
    const std::string& messages = log.text();
    // Every job ends with the trailer; a job header, when a page got one, comes first.
    const bool known = result == raster::RasterResult::Printed || result == raster::RasterResult::NoPages ||
                       result == raster::RasterResult::Failed;
    require(known, "no other result for a readable stream");
    require(text.ends_with("@PJL RDYMSG DISPLAY=\"\"\r\n\033%-12345X"), "job trailer last");
    if (result == raster::RasterResult::Printed) {
        require(text.starts_with("!R!SEM6;EXIT;\033%-12345X"), "job header first");
        require(messages.find("ERROR:") == std::string::npos, "a printed job has no error");
    }
    if (result == raster::RasterResult::Failed)
        require(messages.find("ERROR:") != std::string::npos, "a failed job says why");
    return 0;
}

} // namespace orv::fuzz
