#include "common/SchedulerPpd.h"

#include <cups/ppd.h>

#include <csignal>
#include <pthread.h>
#include <unistd.h>

namespace orv {

TermHeld::TermHeld()
{
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &m_previous);
}

TermHeld::~TermHeld()
{
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

bool useSchedulerPpd(const std::string& queue, const std::function<void(const std::string& path)>& use)
{
    if (queue.empty())
        return false;
    TermHeld held;
    const char* copy = cupsGetPPD(queue.c_str());
    if (!copy)
        return false;
    // The copy (or link) is the caller's to remove; nothing is kept on disk.
    const std::string path(copy);
    try {
        use(path);
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
    ::unlink(path.c_str());
    return true;
}

} // namespace orv
