#pragma once

// External commands the application runs (lpoptions, the CUPS version probe,
// the privileged writer through sudo or su), one at a time on the GUI thread.
// A command names its program by name; the runner starts it by the absolute
// path of its program table. Tests give a recording runner with scripted
// results, or the real one with stand-ins in its table.

#include "settings/core/ProgramTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

struct CommandResult {
    bool started = false;  // the program could be started
    bool timedOut = false; // killed at the time limit
    int exitCode = -1;     // -1 unless it exited by itself
    QByteArray out;        // standard output
    QByteArray err;        // standard error

    bool succeeded() const { return started && !timedOut && exitCode == 0; }
};

struct Command {
    QString program;       // a name of the program table, or an absolute path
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

// Runs commands with QProcess, each program named by its path in the table
// (a name the table lacks cannot be started), an absolute path as it is. sudo and su get the fixed
// environment of privilegedProgramEnvironment(), the others the application's.
class ProcessCommandRunner : public CommandRunner {
public:
    explicit ProcessCommandRunner(ProgramTable programs = ProgramTable::find()) : m_programs(std::move(programs)) {}
    CommandResult run(const Command& command, int timeoutMs) override;
    ProgramTable& programs() { return m_programs; }

private:
    ProgramTable m_programs;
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
