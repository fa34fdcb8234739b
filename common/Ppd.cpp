#include "common/Ppd.h"

namespace orv {

PpdHandle openPpdWithDefaults(const char* path)
{
    if (!path || !*path)
        return nullptr;
    PpdHandle ppd(ppdOpenFile(path));
    if (ppd)
        ppdMarkDefaults(ppd.get());
    return ppd;
}

} // namespace orv
