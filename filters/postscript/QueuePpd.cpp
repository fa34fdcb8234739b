#include "filters/postscript/QueuePpd.h"

#include <cups/cups.h>
#include <unistd.h>

namespace orv::ps {

PpdHandle obtainQueuePpd(const std::string& queue, const char* envPpd)
{
    if (!queue.empty()) {
        if (const char* copy = cupsGetPPD(queue.c_str())) {
            std::string path(copy);
            PpdHandle ppd = openPpdWithDefaults(path.c_str());
            // The copy (or link) is the caller's to remove; nothing is kept on disk.
            ::unlink(path.c_str());
            if (ppd)
                return ppd;
        }
    }
    return openPpdWithDefaults(envPpd);
}

} // namespace orv::ps
