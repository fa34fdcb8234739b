#pragma once

// The outside programs the application starts (sudo, su, lpoptions, rpm,
// dpkg), each by the absolute path found once in the system's directories:
// never by name through PATH, where a program of anyone's could stand first
// (a "sudo" there would be handed the password). Tests put stand-ins in the
// table, never on PATH.

#include <QHash>
#include <QString>
#include <QStringList>

// Where the system's programs live, searched in this order.
QStringList systemProgramDirectories();

// The names the application starts.
QStringList tableProgramNames();

class ProgramTable {
public:
    // Each name of tableProgramNames() by the first regular executable file
    // of that name in the directories; a name found in none stays out.
    static ProgramTable find(const QStringList& directories = systemProgramDirectories());

    // The absolute path of the program, or empty when the table has none.
    QString path(const QString& name) const { return m_paths.value(name); }
    // Puts a program in the table (an empty path takes it out).
    void set(const QString& name, const QString& path);

private:
    QHash<QString, QString> m_paths;
};

// sudo and su, which run a program as the superuser, are started with this
// environment alone, so nothing of the user's (BASH_ENV, CUPS_SERVERROOT,
// LD_PRELOAD...) reaches the superuser's shell or programs.
QStringList privilegedProgramEnvironment();
bool isPrivilegeProgram(const QString& name);
