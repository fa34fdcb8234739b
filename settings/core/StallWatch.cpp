/*
 * Runs a job on its own thread and waits for as long as the job keeps reporting steps. If neither
 * a step nor the finish comes within the stall limit, the wait marks the watch given up, detaches
 * the thread and returns false. From then on, step() returns false to the job. The shared pointer
 * keeps the watch alive for a worker that outlives the call.
 */
#include "settings/core/StallWatch.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Shared by the waiter and the worker, which may outlive it.
struct Watch final : JobProgress {
    std::mutex mutex;
    std::condition_variable moved;
    unsigned long steps = 0;
    bool finished = false;
    bool givenUp = false;

    bool step() override
    {
        std::lock_guard lock(mutex);
        ++steps;
        moved.notify_one();
        return !givenUp;
    }
};

} // namespace

bool runWithStallLimit(std::function<void(JobProgress&)> job, std::chrono::milliseconds stallLimit)
{
    auto watch = std::make_shared<Watch>();
    std::thread worker([watch, job = std::move(job)] {
        job(*watch);
        std::lock_guard lock(watch->mutex);
        watch->finished = true;
        watch->moved.notify_one();
    });

    std::unique_lock lock(watch->mutex);
    // seen is taken again each round, so the limit bounds each gap between steps rather than the
    // whole run.
    for (unsigned long seen = watch->steps; !watch->finished; seen = watch->steps) {
        if (!watch->moved.wait_for(lock, stallLimit, [&] { return watch->finished || watch->steps != seen; })) {
            watch->givenUp = true;
            lock.unlock();
            worker.detach();
            return false;
        }
    }
    lock.unlock();
    worker.join();
    return true;
}
