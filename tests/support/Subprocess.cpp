/*
 * Runs child programs for tests with their standard input fed and their output and error collected
 * through pipes. runProcess does it in one call: spawn, a poll loop that writes input and reads
 * both outputs until they close or the deadline passes, then waitpid. RunningProcess spreads the
 * same loop over its lifetime so a test can act between steps: pumpUntil moves data until a
 * condition holds, finish drains, reaps and strips any filler from the error pipe, and the
 * destructor kills and reaps a child still running.
 */
#include "tests/support/Subprocess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

namespace {

// Keeps the other status flags and adds O_NONBLOCK, so a write to a full pipe fails with EAGAIN
// instead of stalling the poll loop.
void setNonBlocking(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Starts the program with the file actions given, default signal handling
// (SIGPIPE included) and no signal blocked; the posix_spawn error number.
int spawnProgram(const ProcessSpec& spec, const posix_spawn_file_actions_t& actions, pid_t& pid)
{
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all;
    sigfillset(&all);
    // Every signal is reset to its default action in the child, so a disposition set in the test
    // process, such as an ignored SIGPIPE, is not inherited.
    posix_spawnattr_setsigdefault(&attr, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    for (const auto& a : spec.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : spec.env)
        envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const int rc = posix_spawn(&pid, spec.program.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    return rc;
}

// Starts the program with standard input from inPipe (or the file named for it,
// else /dev/null), output and error into the pipes; the child's ends are closed
// here. posix_spawn's error number, 0 once started.
int spawnOnPipes(const ProcessSpec& spec, const int inPipe[2], const int outPipe[2], const int errPipe[2], pid_t& pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (spec.stdinData)
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    else if (spec.stdinFile)
        posix_spawn_file_actions_addopen(&actions, 0, spec.stdinFile->c_str(), O_RDONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // dup2 in the file actions clears close-on-exec on fds 1 and 2, so only those copies of the
    // O_CLOEXEC pipes reach the program.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    const int rc = spawnProgram(spec, actions, pid);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends: its reads then see end of file once the program's copies
    // close, and its input writes fail with EPIPE once the program stops reading.
    close(outPipe[1]);
    close(errPipe[1]);
    if (inPipe[0] >= 0)
        close(inPipe[0]);
    return rc;
}

} // namespace

std::map<std::string, std::string> filterEnv(std::map<std::string, std::string> extra)
{
    // Only PATH is set by default; extra entries are added over it and can replace PATH itself.
    std::map<std::string, std::string> env{{"PATH", "/usr/local/bin:/usr/bin:/bin"}};
    for (auto& [k, v] : extra)
        env[k] = v;
    return env;
}

ProcessResult runProcess(const ProcessSpec& spec)
{
    int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (spec.stdinData && pipe2(inPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    pid_t pid;
    const int rc = spawnOnPipes(spec, inPipe, outPipe, errPipe, pid);
    if (rc != 0)
        throw std::runtime_error("posix_spawn " + spec.program + ": " + std::strerror(rc));

    ProcessResult result;
    std::string input = spec.stdinData.value_or("");
    std::size_t inputPos = 0;
    if (inPipe[1] >= 0) {
        setNonBlocking(inPipe[1]);
        // Empty stdinData closes the write end at once, so the program reads end of file without
        // waiting for the loop.
        if (input.empty()) {
            close(inPipe[1]);
            inPipe[1] = -1;
        }
    }
    // With the read end closed, a write by the program to standard output raises SIGPIPE, which is
    // at its default action in the child and ends it unless it changes that.
    if (spec.closeStdout) {
        close(outPipe[0]);
        outPipe[0] = -1;
    }
    bool termSent = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(spec.timeoutSeconds);
    // The parent must not die of SIGPIPE when the child stops reading.
    struct sigaction ignore {}, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    // The loop runs while either output is open; input alone does not keep it going, so input
    // still unwritten when both outputs close is dropped.
    while (outPipe[0] >= 0 || errPipe[0] >= 0) {
        pollfd fds[3];
        int n = 0;
        int outIdx = -1, errIdx = -1, inIdx = -1;
        if (outPipe[0] >= 0) { fds[n] = {outPipe[0], POLLIN, 0}; outIdx = n++; }
        if (errPipe[0] >= 0) { fds[n] = {errPipe[0], POLLIN, 0}; errIdx = n++; }
        if (inPipe[1] >= 0) { fds[n] = {inPipe[1], POLLOUT, 0}; inIdx = n++; }
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        deadline - std::chrono::steady_clock::now()).count());
        // Past the deadline the child is killed with SIGKILL and the loop ends; waitpid below
        // reaps it.
        if (left <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        int ready = poll(fds, static_cast<nfds_t>(n), std::min(left, 1000));
        if (ready < 0 && errno != EINTR)
            break;
        char buf[65536];
        // POLLHUP and POLLERR are read too, so a closed writer yields the zero read that closes
        // the descriptor; EINTR leaves it open for the next round.
        auto drain = [&](int idx, int& fd, std::string& sink) {
            if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR)))
                return;
            ssize_t got = read(fd, buf, sizeof buf);
            if (got > 0) {
                sink.append(buf, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fd);
                fd = -1;
            }
        };
        drain(outIdx, outPipe[0], result.out);
        drain(errIdx, errPipe[0], result.err);
        if (inIdx >= 0 && (fds[inIdx].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t put = write(inPipe[1], input.data() + inputPos, input.size() - inputPos);
            if (put > 0)
                inputPos += static_cast<std::size_t>(put);
            // Errors other than EAGAIN and EINTR, such as EPIPE once the program closed its input,
            // count the input as written so the pipe is closed.
            if (put < 0 && errno != EAGAIN && errno != EINTR)
                inputPos = input.size();
            if (inputPos >= input.size()) {
                close(inPipe[1]);
                inPipe[1] = -1;
            }
        }
        // Sends killSignal once, in the round where collected output first reaches the threshold,
        // e.g. 1024 bytes or more for a threshold of 1024; reading goes on until the outputs
        // close.
        if (spec.killAfterOutputBytes && !termSent &&
            result.out.size() >= static_cast<std::size_t>(*spec.killAfterOutputBytes)) {
            kill(pid, spec.killSignal);
            termSent = true;
        }
    }
    if (inPipe[1] >= 0)
        close(inPipe[1]);
    if (outPipe[0] >= 0)
        close(outPipe[0]);
    if (errPipe[0] >= 0)
        close(errPipe[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGPIPE, &previous, nullptr);
    // A normal exit fills exitStatus, a death by signal fills signal; the other field keeps its
    // default.
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

RunningProcess::RunningProcess(const ProcessSpec& spec, bool errorPipeFull)
{
    int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (spec.stdinData && pipe2(inPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (errorPipeFull) {
        // Filled to the last byte: the pipe's last page too, so no write of
        // the program, however short, finds room.
        setNonBlocking(errPipe[1]);
        // 4096-byte writes first, then single bytes for any room a block cannot fill; with
        // O_NONBLOCK each size's loop stops at the first failed write, and m_filler counts what
        // went in.
        const std::string block(4096, '#');
        for (std::size_t size : {block.size(), std::size_t(1)}) {
            for (;;) {
                const ssize_t n = write(errPipe[1], block.data(), size);
                if (n <= 0)
                    break;
                m_filler += static_cast<std::size_t>(n);
            }
        }
        // Back to blocking, so once the program runs, its writes to standard error wait for a
        // reader instead of failing.
        fcntl(errPipe[1], F_SETFL, fcntl(errPipe[1], F_GETFL) & ~O_NONBLOCK);
    }

    pid_t pid;
    const int rc = spawnOnPipes(spec, inPipe, outPipe, errPipe, pid);
    m_out = outPipe[0];
    m_err = errPipe[0];
    m_in = inPipe[1];
    if (rc != 0) {
        closeInput();
        close(m_out);
        close(m_err);
        throw std::runtime_error("posix_spawn " + spec.program + ": " + std::strerror(rc));
    }
    m_pid = pid;
    m_input = spec.stdinData.value_or("");
    if (m_in >= 0)
        setNonBlocking(m_in);
}

RunningProcess::~RunningProcess()
{
    closeInput();
    if (m_out >= 0)
        close(m_out);
    if (m_err >= 0)
        close(m_err);
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void RunningProcess::closeInput()
{
    if (m_in >= 0)
        close(m_in);
    m_in = -1;
}

void RunningProcess::signal(int sig)
{
    if (m_pid > 0)
        kill(m_pid, sig);
}

// Unlike runProcess, the input pipe stays open after its last byte is written; only closeInput or
// finish give the program end of input.
bool RunningProcess::pumpUntil(const std::function<bool()>& done, bool readError, int timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // The test must not die of SIGPIPE when the program stops reading.
    struct sigaction ignore {}, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    bool reached = false;
    for (;;) {
        if (done && done()) {
            reached = true;
            break;
        }
        // With readError false standard error is not polled, so its pipe can fill and block the
        // program; the loop also ends when standard output is closed and error is not watched.
        const bool errOpen = readError && m_err >= 0;
        if (m_out < 0 && !errOpen)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd fds[3];
        nfds_t n = 0;
        int outIdx = -1, errIdx = -1, inIdx = -1;
        if (m_out >= 0) { fds[n] = {m_out, POLLIN, 0}; outIdx = static_cast<int>(n++); }
        if (errOpen) { fds[n] = {m_err, POLLIN, 0}; errIdx = static_cast<int>(n++); }
        // The input end is polled only while bytes remain, so a fully written input does not keep
        // poll waking on POLLOUT.
        if (m_in >= 0 && m_inputPos < m_input.size()) { fds[n] = {m_in, POLLOUT, 0}; inIdx = static_cast<int>(n++); }
        if (poll(fds, n, static_cast<int>(std::min<long long>(left, 1000))) < 0 && errno != EINTR)
            break;
        char buf[65536];
        auto drain = [&](int idx, int& fd, std::string& sink) {
            if (idx < 0 || !(fds[idx].revents & (POLLIN | POLLHUP | POLLERR)))
                return;
            const ssize_t got = read(fd, buf, sizeof buf);
            if (got > 0) {
                sink.append(buf, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fd);
                fd = -1;
            }
        };
        drain(outIdx, m_out, m_result.out);
        drain(errIdx, m_err, m_result.err);
        if (inIdx >= 0 && (fds[inIdx].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t put = write(m_in, m_input.data() + m_inputPos, m_input.size() - m_inputPos);
            if (put > 0)
                m_inputPos += static_cast<std::size_t>(put);
            else if (put < 0 && errno != EAGAIN && errno != EINTR)
                m_inputPos = m_input.size();
        }
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return reached;
}

ProcessResult RunningProcess::finish(int timeoutSeconds)
{
    // No condition: pumps until both outputs close or the time runs out.
    pumpUntil({}, true, timeoutSeconds);
    closeInput();
    if (m_pid > 0) {
        // Still writing after the time-out: ended, so the wait below returns.
        if (m_out >= 0 || m_err >= 0)
            kill(m_pid, SIGKILL);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Reset after the wait so the destructor and signal leave the reaped pid alone.
        m_pid = -1;
        if (WIFEXITED(status))
            m_result.exitStatus = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            m_result.signal = WTERMSIG(status);
    }
    ProcessResult result = m_result;
    // The filler bytes were queued before the program's own, so they sit at the front of err and
    // are cut from there: 65536 filler bytes followed by a warning line leave just the warning
    // line, and min keeps the cut inside a shorter err.
    result.err.erase(0, std::min(m_filler, result.err.size()));
    return result;
}

} // namespace orv::test
