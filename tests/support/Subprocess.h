#pragma once

#include <csignal>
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

// Environment for a filter run: PATH, plus the given variables.
std::map<std::string, std::string> filterEnv(std::map<std::string, std::string> extra = {});

} // namespace orv::test
