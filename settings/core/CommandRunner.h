#pragma once

// External commands the application runs (lpoptions, lpstat, the CUPS version
// probe, the privileged writer), one at a time on the GUI thread. Tests give a
// recording runner with scripted results.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CommandResult {
    bool started = false;  // the program could be started
    bool timedOut = false; // killed at the time limit
    int exitCode = -1;     // -1 unless it exited by itself
    QByteArray out;        // standard output
    QByteArray err;        // standard error

    bool succeeded() const { return started && !timedOut && exitCode == 0; }
};

struct Command {
    QString program;
    QStringList arguments; // without the program
    QByteArray input;      // standard input, then its end; at most what a pipe can hold (1 MiB by default)

    bool operator==(const Command&) const = default;
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Runs the command to its end or until the time limit (then it is killed).
    virtual CommandResult run(const Command& command, int timeoutMs) = 0;
};

// Runs commands with QProcess.
class ProcessCommandRunner : public CommandRunner {
public:
    CommandResult run(const Command& command, int timeoutMs) override;
};

// Records every command and answers from a script: the first scripted result
// whose command matches, else a command that could not be started.
class RecordingCommandRunner : public CommandRunner {
public:
    void script(const Command& command, const CommandResult& result);
    CommandResult run(const Command& command, int timeoutMs) override;
    const QList<Command>& commands() const { return m_commands; }

private:
    QList<std::pair<Command, CommandResult>> m_script;
    QList<Command> m_commands;
};

// A result of a command that exited with the given status and output.
CommandResult exitedWith(int exitCode, const QByteArray& out = {});
