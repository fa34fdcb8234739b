/*
 * Runs item over the indices from 0 up to count on several threads. The threads take indices from
 * one atomic counter and keep only the first exception.
 */
#include "settings/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

void forEachIndexOnThreads(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& item)
{
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&] {
        // Each post-increment hands out one index, so no index goes to two threads, and the loop
        // ends for a thread once the counter passes count.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                item(i);
            } catch (...) {
                // The lock lets one exception be kept. Later ones are dropped, and the loop goes
                // on with the next index.
                const std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> started;
    // The caller is one of the threads, so at most min(threads, count) - 1 are started. With a
    // count of 0 none are started.
    for (std::size_t t = 1; t < std::min(threads, count); ++t) {
        try {
            started.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no more threads to be had: fewer do the work
        }
    }
    work();
    // Joining comes before the rethrow because work refers to next and failure on this stack.
    for (std::thread& thread : started)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}
