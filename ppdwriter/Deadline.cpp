#include "ppdwriter/Deadline.h"

#include "ppdwriter/ChildRun.h"

#include <array>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace orv::ppdwriter {

namespace {

volatile std::sig_atomic_t g_stage = static_cast<int>(WriterStage::Starting);

// The run's folder of temporary files, as the handler reads it: written only
// while the deadline is held.
char g_folder[PATH_MAX] = {};
volatile std::sig_atomic_t g_hasFolder = 0;

// One line per stage, in the order of WriterStage.
constexpr std::array<std::string_view, 4> kStageMessages{
    "orvPPDWrite_E: did not finish in time\n",
    "orvPPDWrite_E: no answer from the scheduler in time\n",
    "orvPPDWrite_E: reading the queue's PPD did not finish in time\n",
    "orvPPDWrite_E: lpadmin did not finish in time\n",
};

// The signals that end a run from outside; their handler and the deadline's
// hold all of them and SIGALRM, so one never interrupts the other.
constexpr std::array<int, 6> kEndingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2};

sigset_t handledSignals()
{
    sigset_t handled;
    sigemptyset(&handled);
    sigaddset(&handled, SIGALRM);
    for (const int signal : kEndingSignals)
        sigaddset(&handled, signal);
    return handled;
}

void install(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handledSignals();
    sigaction(signal, &action, nullptr);
}

void leaveNothingBehind()
{
    // lpadmin first, so it writes no more into the folder.
    killRunningChild();
    if (g_hasFolder)
        removeFlatFolder(g_folder);
}

void onDeadline(int)
{
    leaveNothingBehind();
    const int stage = g_stage;
    const std::string_view message =
        kStageMessages[stage >= 0 && static_cast<std::size_t>(stage) < kStageMessages.size() ? stage : 0];
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message.data(), message.size());
    _exit(1);
}

void onEndingSignal(int signal)
{
    leaveNothingBehind();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t taken;
    sigemptyset(&taken);
    sigaddset(&taken, signal);
    sigprocmask(SIG_UNBLOCK, &taken, nullptr);
    raise(signal);
    _exit(128 + signal);
}

// Holds the deadline and the ending signals in the calling thread for its
// lifetime.
class DeadlineHeld {
public:
    DeadlineHeld()
    {
        const sigset_t handled = handledSignals();
        pthread_sigmask(SIG_BLOCK, &handled, &m_previous);
    }
    ~DeadlineHeld() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    DeadlineHeld(const DeadlineHeld&) = delete;
    DeadlineHeld& operator=(const DeadlineHeld&) = delete;

private:
    sigset_t m_previous;
};

} // namespace

void enterStage(WriterStage stage)
{
    g_stage = static_cast<int>(stage);
}

void armDeadline(unsigned seconds)
{
    install(SIGALRM, onDeadline);
    alarm(seconds);
}

void catchEndingSignals()
{
    for (const int signal : kEndingSignals)
        install(signal, onEndingSignal);
}

void disarmDeadline()
{
    alarm(0);
}

TempFolder::TempFolder(const std::string& parent)
{
    if (const char* former = std::getenv("TMPDIR"))
        m_formerTmpdir = former;
    std::string name = parent + "/orvPPDWrite_E-XXXXXX";
    if (name.size() >= sizeof g_folder)
        return;
    // Made and handed over at once, so the deadline never misses it.
    DeadlineHeld held;
    if (!mkdtemp(name.data()))
        return;
    if (setenv("TMPDIR", name.c_str(), 1) != 0) {
        rmdir(name.c_str());
        return;
    }
    std::memcpy(g_folder, name.c_str(), name.size() + 1);
    g_hasFolder = 1;
    m_path = name;
}

TempFolder::~TempFolder()
{
    if (!made())
        return;
    {
        DeadlineHeld held;
        removeFlatFolder(m_path.c_str());
        g_hasFolder = 0;
    }
    if (m_formerTmpdir)
        setenv("TMPDIR", m_formerTmpdir->c_str(), 1);
    else
        unsetenv("TMPDIR");
}

void removeFlatFolder(const char* path)
{
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        alignas(struct dirent64) char entries[4096];
        for (ssize_t got; (got = getdents64(folder, entries, sizeof entries)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                    unlinkat(folder, name, 0);
            }
        }
        close(folder);
    }
    rmdir(path);
}

} // namespace orv::ppdwriter
