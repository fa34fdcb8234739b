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

// Set once an upload may have happened; the ending that came since (SIGALRM
// for the deadline), 0 while none.
volatile std::sig_atomic_t g_held = 0;
volatile std::sig_atomic_t g_heldEnding = 0;

// The run's folder of temporary files, as the handler reads it: written only
// while the deadline is held.
char g_folder[PATH_MAX] = {};
volatile std::sig_atomic_t g_hasFolder = 0;

// One line per stage, in the order of WriterStage: the deadline's before any
// upload ...
constexpr std::array<std::string_view, 7> kStageMessages{
    "orvPPDWrite_E: did not finish in time\n",
    "orvPPDWrite_E: another run on the queue did not finish in time\n",
    "orvPPDWrite_E: no answer from the scheduler in time\n",
    "orvPPDWrite_E: reading the queue's PPD did not finish in time\n",
    "orvPPDWrite_E: lpadmin did not finish in time\n",
    "orvPPDWrite_E: no answer from the scheduler in time\n",
    "orvPPDWrite_E: did not finish in time\n",
};

// ... and when the grace after a held ending has passed too.
constexpr std::array<std::string_view, 7> kHeldStageMessages{
    "orvPPDWrite_E: did not finish in time\n",
    "orvPPDWrite_E: did not finish in time\n",
    "orvPPDWrite_E: did not finish in time\n",
    "orvPPDWrite_E: did not finish in time\n",
    "orvPPDWrite_E: lpadmin did not finish in time; what the queue's PPD now holds is not known\n",
    "orvPPDWrite_E: the scheduler did not say in time what the queue's PPD holds after lpadmin\n",
    "orvPPDWrite_E: putting the queue's former PPD back did not finish in time; the PPD may be cut short\n",
};

constexpr std::string_view kFaultMessage =
    "orvPPDWrite_E: the writer failed (a fault); the queue's PPD was not changed\n";
constexpr std::string_view kHeldFaultMessage =
    "orvPPDWrite_E: the writer failed (a fault) after lpadmin was started; what the queue's PPD now holds is "
    "not known\n";

// The signals that end a run from outside; their handler and the deadline's
// hold all of them and SIGALRM, so one never interrupts the other.
constexpr std::array<int, 6> kEndingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2};

// The faults that end the writer; abort's included.
constexpr std::array<int, 5> kFaultSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The fault handler's own stack: a fault of a full stack still gets its line.
alignas(16) char g_faultStack[65536];

sigset_t handledSignals()
{
    sigset_t handled;
    sigemptyset(&handled);
    sigaddset(&handled, SIGALRM);
    for (const int signal : kEndingSignals)
        sigaddset(&handled, signal);
    return handled;
}

void install(int signal, void (*handler)(int), int flags = 0)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handledSignals();
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

std::string_view lineOf(const std::array<std::string_view, 7>& lines)
{
    const int stage = g_stage;
    return lines[stage >= 0 && static_cast<std::size_t>(stage) < lines.size() ? stage : 0];
}

void writeLine(std::string_view line)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
}

void leaveNothingBehind()
{
    // lpadmin first, so it writes no more into the folder.
    killRunningChild();
    if (g_hasFolder)
        removeFlatFolder(g_folder);
}

// The first ending while held: an uploading lpadmin is stopped (the scheduler
// takes a PPD whole or not at all), and the run has the grace to find out
// what the PPD holds. A signal after the deadline still ends the writer by it.
void holdEnding(int signal)
{
    const int before = g_heldEnding;
    if (before != 0 && before != SIGALRM)
        return;
    g_heldEnding = signal;
    if (before != 0)
        return;
    if (g_stage == static_cast<int>(WriterStage::RunningLpadmin))
        killRunningChild();
    alarm(kGraceSeconds);
}

void onDeadline(int)
{
    if (g_held && g_heldEnding == 0) {
        holdEnding(SIGALRM);
        return;
    }
    leaveNothingBehind();
    writeLine(lineOf(g_held ? kHeldStageMessages : kStageMessages));
    const int ending = g_heldEnding;
    if (g_held && ending != 0 && ending != SIGALRM)
        endBySignal(ending);
    _exit(1);
}

void onEndingSignal(int signal)
{
    if (g_held) {
        holdEnding(signal);
        return;
    }
    leaveNothingBehind();
    endBySignal(signal);
}

void onFault(int signal)
{
    leaveNothingBehind();
    writeLine(g_held ? kHeldFaultMessage : kFaultMessage);
    endBySignal(signal);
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

void catchFaults()
{
    stack_t stack{};
    stack.ss_sp = g_faultStack;
    stack.ss_size = sizeof g_faultStack;
    const bool ownStack = sigaltstack(&stack, nullptr) == 0;
    for (const int signal : kFaultSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
            current.sa_handler == SIG_DFL)
            install(signal, onFault, ownStack ? SA_ONSTACK : 0);
    }
}

void holdEndings()
{
    g_held = 1;
}

std::optional<int> heldEnding()
{
    const int ending = g_heldEnding;
    return ending != 0 ? std::optional<int>(ending) : std::nullopt;
}

std::optional<int> endRun()
{
    const sigset_t handled = handledSignals();
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
    alarm(0);
    // A pending alarm is dropped with it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGALRM, &ignore, nullptr);
    int ending = g_heldEnding;
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (const int signal : kEndingSignals) {
        if ((ending == 0 || ending == SIGALRM) && sigismember(&pending, signal))
            ending = signal;
    }
    g_held = 0;
    g_heldEnding = 0;
    return ending != 0 && ending != SIGALRM ? std::optional<int>(ending) : std::nullopt;
}

void endBySignal(int signal)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t taken;
    sigemptyset(&taken);
    sigaddset(&taken, signal);
    pthread_sigmask(SIG_UNBLOCK, &taken, nullptr);
    raise(signal);
    _exit(128 + signal);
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
