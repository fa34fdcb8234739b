/*
 * Starts one program by posix_spawn with no shell, its standard input /dev/null and both output
 * streams sent into one close-on-exec pipe that the parent drains before reaping the child. An
 * optional descriptor is duplicated to kHandedFd in the child. While runChild waits,
 * g_runningChild holds the child's pid, so killRunningChild can kill and reap it from a signal
 * handler.
 */
#include "ppdwriter/ChildRun.h"

#include "common/FdStream.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orv::ppdwriter {

namespace {

// Pid of the child runChild waits for, 0 when none; sig_atomic_t so a signal handler may read it.
volatile std::sig_atomic_t g_runningChild = 0;

} // namespace

void killRunningChild()
{
    const pid_t child = g_runningChild;
    if (child > 0 && kill(child, SIGKILL) == 0) {
        // Gone for good before the caller goes on (its files, for one).
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

ChildResult runChild(const std::string& program, const std::vector<std::string>& argv, int handed)
{
    ChildResult result;
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return result;
    UniqueFd readEnd(output[0]);
    UniqueFd writeEnd(output[1]);
    // Taken above kHandedFd first, so the dup2 always clears close-on-exec.
    UniqueFd handedCopy(handed >= 0 ? fcntl(handed, F_DUPFD_CLOEXEC, kHandedFd + 1) : -1);
    if (handed >= 0 && !handedCopy)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 2);
    if (handedCopy)
        posix_spawn_file_actions_adddup2(&actions, handedCopy.get(), kHandedFd);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the read loop sees end of file once the child's copies
    // close; kept open, the loop would never end.
    writeEnd = UniqueFd();
    if (spawned != 0)
        return result;
    g_runningChild = pid;
    result.started = true;

    // Read to the end, keeping the start: a child that writes much never blocks.
    char buffer[4096];
    for (long got; (got = readSomeFd(readEnd.get(), buffer, sizeof buffer)) > 0;) {
        // Past the cap, room is 0 and nothing is appended, but reading goes on: with 4000 bytes
        // kept and 4096 read, only 96 are added.
        const std::size_t room = kMaxChildOutput - result.output.size();
        result.output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    }
    int status = 0;
    pid_t waited;
    // If killRunningChild already reaped the child, waitpid fails and exitStatus stays -1.
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    g_runningChild = 0;
    if (waited == pid && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

} // namespace orv::ppdwriter
