#pragma once

// The writer's deadline: the whole run is bounded, so nothing holds the
// superuser's program for long. When it strikes, the handler kills a running
// lpadmin, removes the run's folder of temporary files (lpadmin's copies of
// the queue's PPD are there), writes one line naming what the time went into
// and ends the writer with status 1. A signal that ends the run from outside
// (sudo relays the user's) does the same, without the line, and ends the
// writer by that signal.
//
// From the moment lpadmin may upload a PPD until the scheduler's PPD is
// checked (and put back where lpadmin cut it short), neither ends the run at
// once (holdEndings): the first stops an uploading lpadmin and gives the run
// kGraceSeconds more to find out what the PPD holds and say so; only when
// that passes too does the handler end it, with a line saying what is known.

#include <optional>
#include <string>

namespace orv::ppdwriter {

// What the run is doing, for the deadline's message.
enum class WriterStage : int {
    Starting,        // before the scheduler is asked
    WaitingForQueue, // another run on the same queue holds its lock
    FetchingPpd,     // waiting for the scheduler's copy of the queue's PPD
    ReadingPpd,      // parsing that copy
    RunningLpadmin,  // waiting for lpadmin, which uploads the new PPD
    CheckingPpd,     // asking the scheduler what the PPD holds after lpadmin
    PuttingBack,     // uploading the former PPD over a copy lpadmin cut short
};

// How long a held ending waits for the run to find out what the PPD holds.
inline constexpr unsigned kGraceSeconds = 20;

// Notes the stage the run enters. Async-signal-safe to read from the handler.
void enterStage(WriterStage stage);

// Installs the handler of SIGALRM and lets the deadline strike after the
// given seconds (alarm).
void armDeadline(unsigned seconds);

// Installs the handler of SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1 and
// SIGUSR2: lpadmin killed and the folder removed, then the signal taken again
// with its default action, so the writer's status is the signal's.
void catchEndingSignals();

// Installs, where no handler is set yet (a sanitizer's stays), the handler of
// SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT (an exception no one catches
// ends in abort), on a stack of its own: lpadmin killed, the folder removed
// and one line saying the writer failed and what is known of the PPD, then
// the signal taken again with its default action.
void catchFaults();

// From here to the end of the run an upload may have happened: the deadline
// and the ending signals are held as described above.
void holdEndings();

// The ending held since holdEndings: SIGALRM for the deadline, else the
// signal; no value when none came.
std::optional<int> heldEnding();

// Ends the run's timing: the deadline disarmed and no handler runs from here
// on. Returns the ending signal that came and was held, or is pending, if
// any (not the deadline's: a run that got to its end within the grace says
// what the PPD holds by its outcome).
std::optional<int> endRun();

// Ends the writer by the signal: its default action, unblocked, raised.
[[noreturn]] void endBySignal(int signal);

// The run's own folder for temporary files: lpadmin's copies of the queue's
// PPD go there (TMPDIR; the writer keeps its own in memory), so one folder
// holds all the deadline must remove, whatever step it interrupts.
class TempFolder {
public:
    // Makes a fresh folder only its owner may enter below parent (mkdtemp),
    // points TMPDIR at it and hands it to the deadline, with the deadline
    // held meanwhile. made() is false when no folder could be made.
    explicit TempFolder(const std::string& parent = "/tmp");
    // Removes the files in it and the folder, the deadline held meanwhile,
    // and gives TMPDIR its former value back.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::optional<std::string> m_formerTmpdir;
};

// Removes the files directly in a folder, then the folder. Async-signal-safe
// (open, getdents64, unlinkat, rmdir), for the deadline's handler.
void removeFlatFolder(const char* path);

} // namespace orv::ppdwriter
