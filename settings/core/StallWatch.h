#pragma once

// Work that may stall (a directory that does not answer) runs on the one
// worker thread the application has, while the GUI thread waits for it with
// a deadline that each step of the work moves on. Work that stands still for
// the limit is given up: the waiter goes on, and the worker ends by itself
// whenever its system call returns, stopping at its next step.

#include <chrono>
#include <functional>

// What the work on the worker reports.
class JobProgress {
public:
    virtual ~JobProgress() = default;
    // The work moved on. False once the waiter has given up: then the work
    // stops at once.
    virtual bool step() = 0;
};

// Runs the job on a worker thread and waits while it makes progress. True
// when it finished; false when it made no step for stallLimit. The job must
// own (or share) everything it touches, for it may outlive the call.
bool runWithStallLimit(std::function<void(JobProgress&)> job, std::chrono::milliseconds stallLimit);
