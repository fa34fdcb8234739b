#include "filters/raster/DeviceFlags.h"

#include <cups/ppd.h>

#include <cstring>
#include <unistd.h>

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
    if (queue.empty())
        return flags;
    const char* copy = cupsGetPPD(queue.c_str());
    if (!copy)
        return flags;
    std::string path(copy);
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        flags = scanDeviceFlags(f);
        std::fclose(f);
    }
    ::unlink(path.c_str());
    return flags;
}

} // namespace orv::raster
