// orvfilter_pcl: CUPS filter that prints CUPS raster jobs as PCL raster behind
// a PJL job header with the printer's "!R!" device commands.

#include "common/CancelSignal.h"
#include "common/Clock.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "common/UsageTransport.h"
#include "filters/raster/RasterFilter.h"
#include "orv/BuildConfig.h"

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <unistd.h>

namespace {

std::optional<std::string> env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // A closed pipe downstream must be an error we report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    orv::StderrLogger log;
    orv::SystemClock clock;
    orv::PackageUsageReporter usage(orv::config::kDataRoot, orv::packageUsageEndpoint(), orv::userLanguage(), log);
    // SIGTERM while a page is written sets the flag the row loop checks; between
    // pages it is ignored.
    orv::SigtermCancel cancel;
    orv::raster::RasterFilterContext ctx{
        std::vector<std::string>(argv, argv + argc),
        env("PPD"),
        env("USER"),
        orv::config::kDataRoot,
        log,
        clock,
        usage,
        orv::raster::fetchDeviceFlags,
        cancel,
        {},
        {},
    };

    orv::FdOutBuf outBuf(1, 256 * 1024);
    std::ostream out(&outBuf);
    switch (orv::raster::runRasterFilter(ctx, 0, out)) {
    case orv::raster::RasterResult::Printed:
    case orv::raster::RasterResult::Cancelled:
        return 0;
    case orv::raster::RasterResult::InputUnopenable:
        sleep(1);
        return 1;
    default:
        return 1;
    }
}
