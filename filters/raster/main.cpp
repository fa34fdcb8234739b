// orvfilter_pcl: CUPS filter that prints CUPS raster jobs as PCL raster behind
// a PJL job header with the printer's "!R!" device commands.

#include "common/CancelSignal.h"
#include "common/FdStream.h"
#include "common/FilterProcess.h"
#include "filters/raster/RasterFilter.h"

#include <ostream>
#include <unistd.h>

int main(int argc, char* argv[])
{
    orv::ignoreClosedPipes();

    orv::FilterProcess process(argc, argv);
    // SIGTERM while a page is written sets the flag the row loop checks; between
    // pages it is ignored.
    orv::SigtermCancel cancel;
    const orv::raster::RasterFilterContext ctx{process.frame, orv::raster::fetchDeviceFlags, cancel, {}, {}};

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
