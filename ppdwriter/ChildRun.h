#pragma once

// The one program the writer starts (lpadmin): run without a shell, its
// standard input /dev/null, both output streams gathered for the message.

#include <cstddef>
#include <string>
#include <vector>

namespace orv::ppdwriter {

// Of a child's output, at most this much is kept.
inline constexpr std::size_t kMaxChildOutput = 4096;

struct ChildResult {
    bool started = false;
    int exitStatus = -1; // -1 when a signal ended it
    std::string output;  // standard output and error together, cut at kMaxChildOutput
};

// The descriptor number a child gets a handed descriptor as.
inline constexpr int kHandedFd = 3;

// Runs the program (an absolute path) with the argument vector (argv[0]
// included) and the writer's environment, and waits for its end. A handed
// descriptor (not -1) is the child's kHandedFd, so the child can open it as
// /proc/self/fd/3.
ChildResult runChild(const std::string& program, const std::vector<std::string>& argv, int handed = -1);

// Kills the child runChild waits for, if any, and waits for its end.
// Async-signal-safe: the writer's deadline calls it from its signal handler.
void killRunningChild();

} // namespace orv::ppdwriter
