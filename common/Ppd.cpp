/*
 * Opens PPD files through libcups with their defaults marked, and turns a failed open into a
 * readable reason for the log. Every close goes through PpdCloser, so the one registered observer
 * hears of each PPD before ppdClose frees it.
 */
#include "common/Ppd.h"

#include <atomic>
#include "common/Logger.h"

#include <cerrno>
#include <cstring>

namespace orv {

namespace {
// Atomic so that an observer set from one thread is seen by a handle that closes in another.
std::atomic<PpdCloseObserver> closeObserver{nullptr};
} // namespace

void setPpdCloseObserver(PpdCloseObserver observer)
{
    closeObserver = observer;
}

void PpdCloser::operator()(ppd_file_t* ppd) const
{
    if (!ppd)
        return;
    if (const PpdCloseObserver observer = closeObserver.load())
        observer(ppd);
    ppdClose(ppd);
}

PpdHandle openPpdWithDefaults(const char* path, std::string* problem)
{
    if (!path || !*path)
        return nullptr;
    // Cleared so that a stale errno from earlier calls is not taken as the reason this open
    // failed.
    errno = 0;
    PpdHandle ppd(ppdOpenFile(path));
    // Saved at once, before ppdLastError or the handle's own work can change errno.
    const int openErrno = errno;
    if (ppd) {
        ppdMarkDefaults(ppd.get());
        return ppd;
    }
    if (problem) {
        int line = 0;
        const ppd_status_t status = ppdLastError(&line);
        if (status == PPD_FILE_OPEN_ERROR && openErrno != 0) {
            *problem = std::strerror(openErrno);
        } else {
            *problem = ppdErrorString(status);
            if (line > 0)
                *problem += " on line " + std::to_string(line);
        }
        if (problem->empty())
            *problem = "it cannot be read";
    }
    return nullptr;
}

void warnPpdNotUsed(Logger& log, std::string_view what, std::string_view problem)
{
    log.warning("Cannot use " + std::string(what) + ": " + forLog(problem) + "; printing with built-in defaults");
}

PpdHandle openFilterPpd(const char* path, Logger& log)
{
    std::string problem;
    PpdHandle ppd = openPpdWithDefaults(path, &problem);
    if (!ppd && path && *path)
        warnPpdNotUsed(log, "PPD \"" + forLog(path) + "\"", problem);
    return ppd;
}

} // namespace orv
