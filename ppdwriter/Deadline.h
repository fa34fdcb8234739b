#pragma once

// The writer's deadline: the whole run is bounded, so nothing holds the
// superuser's program for long. When it strikes, the handler kills a running
// lpadmin, removes the run's folder of temporary files (every copy of the
// queue's PPD on disk is there), writes one line naming what the time went into and
// ends the writer with status 1. A signal that ends the run from outside
// (sudo relays the user's) does the same, without the line, and ends the
// writer by that signal.

#include <optional>
#include <string>

namespace orv::ppdwriter {

// What the run is doing, for the deadline's message.
enum class WriterStage : int {
    Starting,       // before the scheduler is asked
    FetchingPpd,    // waiting for the scheduler's copy of the queue's PPD
    ReadingPpd,     // parsing that copy
    RunningLpadmin, // waiting for lpadmin
};

// Notes the stage the run enters. Async-signal-safe to read from the handler.
void enterStage(WriterStage stage);

// Installs the handler of SIGALRM and lets the deadline strike after the
// given seconds (alarm); disarmDeadline takes it back.
void armDeadline(unsigned seconds);
void disarmDeadline();

// Installs the handler of SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1 and
// SIGUSR2: lpadmin killed and the folder removed, then the signal taken again
// with its default action, so the writer's status is the signal's.
void catchEndingSignals();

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
