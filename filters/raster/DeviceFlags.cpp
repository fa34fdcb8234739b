/*
 * Reads device capability flags from a queue's PPD by scanning its text lines before the filter
 * entries, fetching the PPD through the scheduler when only the queue name is known.
 */
#include "filters/raster/DeviceFlags.h"

#include "common/SchedulerPpd.h"

#include <cstring>

namespace orv::raster {

DeviceFlags scanDeviceFlags(std::FILE* ppd)
{
    DeviceFlags flags;
    char line[1024];
    while (std::fgets(line, sizeof line, ppd)) {
        if (std::strstr(line, "*cupsFilter:"))
            break;
        if (std::strstr(line, "*SFPFlag:"))
            flags.sfpDevice = true;
        else if (std::strstr(line, "*monoDevFlag:"))
            flags.monoDevice = true;
    }
    return flags;
}

DeviceFlags fetchDeviceFlags(const std::string& queue)
{
    DeviceFlags flags;
    useSchedulerPpd(queue, [&](const std::string& path) {
        // A copy that cannot be opened leaves both flags false.
        if (std::FILE* f = std::fopen(path.c_str(), "r")) {
            flags = scanDeviceFlags(f);
            std::fclose(f);
        }
    });
    return flags;
}

} // namespace orv::raster
