#include "filters/postscript/QueuePpd.h"

#include "common/SchedulerPpd.h"

namespace orv::ps {

PpdHandle obtainQueuePpd(const std::string& queue, const char* envPpd)
{
    PpdHandle ppd;
    useSchedulerPpd(queue, [&](const std::string& path) { ppd = openPpdWithDefaults(path.c_str()); });
    if (ppd)
        return ppd;
    return openPpdWithDefaults(envPpd);
}

} // namespace orv::ps
