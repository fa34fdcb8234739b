#pragma once

// A loop whose items mostly wait (for the scheduler, for the disk), run on a
// few threads at once.

#include <cstddef>
#include <functional>

// Calls item(i) once for every i below count, on at most `threads` threads,
// the calling one among them; each takes the next index until none is left.
// A thread that cannot be started leaves its share to the others. The first
// exception an item throws is thrown again once every thread has ended.
void forEachIndexOnThreads(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& item);
