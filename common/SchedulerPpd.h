#pragma once

#include <functional>
#include <string>

#include <signal.h>

namespace orv {

// Holds SIGTERM in the calling thread for its lifetime (and in the threads it
// starts meanwhile, which inherit the mask) and restores the previous mask.
class TermHeld {
public:
    TermHeld();
    ~TermHeld();
    TermHeld(const TermHeld&) = delete;
    TermHeld& operator=(const TermHeld&) = delete;

private:
    sigset_t m_previous;
};

// Asks the scheduler for a copy of the queue's PPD (cupsGetPPD), hands its path
// to use() and removes the copy. SIGTERM is held in the calling thread from the
// request until the copy is gone, so a cancel never leaves it behind; a SIGTERM
// that came meanwhile is taken right after. False, without calling use(), when
// the scheduler gives no copy (no scheduler, unknown queue, empty name).
bool useSchedulerPpd(const std::string& queue, const std::function<void(const std::string& path)>& use);

} // namespace orv
