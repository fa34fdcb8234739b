#pragma once

#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::test {

struct ProcessResult {
    std::string out;      // standard output
    std::string err;      // standard error
    int exitStatus = -1;  // exit status, or -1 when killed by a signal
    int signal = 0;       // the signal that ended it, or 0
};

struct ProcessSpec {
    std::string program;                      // path of the executable
    std::vector<std::string> argv;            // full argument vector, argv[0] included (CUPS sets the queue name there)
    std::map<std::string, std::string> env;   // the whole environment (nothing is inherited but PATH when not given)
    std::optional<std::string> stdinData;     // fed to standard input; none: /dev/null
    std::optional<std::string> stdinFile;     // or a file opened as standard input
    bool closeStdout = false;                 // standard output is a pipe whose reader is closed at once
    std::optional<int> killAfterOutputBytes;  // killSignal once this many stdout bytes arrived
    int killSignal = SIGTERM;
    int timeoutSeconds = 60;                  // SIGKILL after this long (then exitStatus -1)
};

// Runs a program to its end, gathering both output streams.
ProcessResult runProcess(const ProcessSpec& spec);

// A program left running with its three standard streams on pipes the test
// holds, for a test that acts at a point the program's output shows: a
// signal once a line came, or a reader that holds back. Standard input is a
// pipe the test feeds when spec.stdinData is set, else as runProcess opens it.
class RunningProcess {
public:
    // errorPipeFull: standard error starts as a full pipe, so the program's
    // first write to it waits until the test reads standard error.
    explicit RunningProcess(const ProcessSpec& spec, bool errorPipeFull = false);
    // A program still running is killed (SIGKILL) and reaped.
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    // Feeds what is left of the input and reads standard output (and standard
    // error when readError) until done() holds; false when the time runs out
    // or both streams ended first.
    bool pumpUntil(const std::function<bool()>& done, bool readError, int timeoutSeconds = 60);
    // Closes the test's end of standard input (what is not fed yet is dropped).
    void closeInput();
    void signal(int sig);
    // Reads both streams to their end and reaps the program; the filler of a
    // full error pipe is not part of err.
    ProcessResult finish(int timeoutSeconds = 60);

    const std::string& out() const { return m_result.out; }
    const std::string& err() const { return m_result.err; }

private:
    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    std::string m_input;
    std::size_t m_inputPos = 0;
    std::size_t m_filler = 0; // bytes put into the error pipe before the start
    ProcessResult m_result;
};

// Environment for a filter run: PATH, plus the given variables.
std::map<std::string, std::string> filterEnv(std::map<std::string, std::string> extra = {});

} // namespace orv::test
