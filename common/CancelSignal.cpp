/*
 * Turns SIGTERM into a flag: arm installs a handler that sets a process-wide flag, disarm ignores
 * the signal, and cancelled reads the flag. disarm leaves an already set flag set.
 */
#include "common/CancelSignal.h"

#include <csignal>

namespace orv {

namespace {

volatile std::sig_atomic_t g_cancelled = 0;

extern "C" void onTerminate(int)
{
    g_cancelled = 1;
}

void install(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

void SigtermCancel::arm()
{
    install(onTerminate);
}

void SigtermCancel::disarm()
{
    install(SIG_IGN);
}

bool SigtermCancel::cancelled() const
{
    return g_cancelled != 0;
}

} // namespace orv
