#include "common/Ppd.h"

namespace orv {

void PpdCloser::operator()(ppd_file_t* ppd) const
{
    if (ppd)
        ppdClose(ppd);
}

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
