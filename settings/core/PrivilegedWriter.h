#pragma once

// The privileged PPD writer started with superuser rights: through sudo or
// su (each by its absolute path in the runner's table, with a fixed
// environment), the writer by the absolute path it was installed at, never
// through a shell of the application's. The password (the user's own for
// sudo, the superuser's for su) goes to the standard input of sudo or su and
// nowhere else, and is cleared from memory after the run.

#include "settings/core/CommandRunner.h"
#include "settings/core/SettingsMap.h"

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

enum class PrivilegeMethod { Sudo, Su };

// The method the password prompt names: "sudo" or "su"; no value otherwise.
std::optional<PrivilegeMethod> privilegeMethodNamed(const QString& name);

// What sudo says, without a password, about the user running the writer.
enum class SudoAccess {
    Absent,   // sudo cannot be started (not installed)
    Allowed,  // "sudo -n -l <writer>" succeeded: the rules allow the writer
    Unknown,  // anything else: not allowed, or a password is needed to tell
};

// "sudo -n -l <writer>": never prompts; its exit status alone decides.
SudoAccess probeSudoAccess(CommandRunner& runner, const QString& writerPath, int timeoutMs);

// The groups the systems' own sudo rules give sudo to.
bool isSudoGroup(const QString& group);

// The methods the prompt offers, the first chosen: su alone without sudo;
// sudo first when it allows the writer or the user is in a sudo group (which
// a password-less listing cannot tell); else su first.
QList<PrivilegeMethod> offeredPrivilegeMethods(SudoAccess access, const QStringList& userGroups);

// The names of the process's groups (real, effective and supplementary).
QStringList processGroupNames();

// The text as one word of a shell command: in single quotes, each quote
// inside written as '\'' (the quote closed, an escaped quote, reopened).
QString shellQuoted(const QString& text);

// The writer's run without its input: "sudo -S -p '' <writer> <queue>
// <keyword=choice>..." with the empty prompt as an argument of its own, or
// "su -c <command text>" with every word quoted for the shell su starts.
Command privilegedWriterCommand(PrivilegeMethod method, const QString& writerPath, const QString& queue,
                                const QStringList& choices);

// The writer's keyword=choice arguments from the installable options
// (keyword -> choice keyword), in keyword order.
QStringList installableArguments(const SettingsMap& installable);

// What the writer is given and how long a run may take.
struct PrivilegedWrite {
    QString writerPath;
    QString queue;
    QStringList choices; // keyword=choice, every installable option
    int timeoutMs = 90000;
};

// Runs the writer through the method with the password and a newline on
// standard input, then clears the password and every copy this function
// made. True when the writer ran and succeeded: sudo and su pass the writer's
// exit status through and fail with status 1 on a refused password, and the
// writer's status is non-zero on any failure. A run that cannot start or
// overruns its time fails.
bool runPrivilegedWriter(CommandRunner& runner, QByteArray& password, PrivilegeMethod method,
                         const PrivilegedWrite& write);

// The success test of a finished run: by its exit status alone. (A notice of
// sudo's own on standard error does not make a run that changed the PPD a
// failure.)
bool authenticationPassed(const CommandResult& result);

// "sudo -k", so no cached authorisation is used or left behind; waits for
// its end within the time. A failure to start it is ignored.
void dropSudoCredentials(CommandRunner& runner, int timeoutMs);

// Overwrites the text with zeros, then empties it.
void clearSecret(QByteArray& secret);
void clearSecret(QString& secret);
