/*
 * Finds each program name in a list of directories and keeps its path, taking the first regular
 * executable found in directory order. The table maps names to absolute paths. It also supplies
 * the fixed environment for sudo and su.
 */
#include "settings/core/ProgramTable.h"

#include <QFileInfo>

QStringList systemProgramDirectories()
{
    return {QStringLiteral("/usr/bin"), QStringLiteral("/bin"), QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")};
}

QStringList tableProgramNames()
{
    return {QStringLiteral("sudo"), QStringLiteral("su"), QStringLiteral("lpoptions"), QStringLiteral("rpm"),
            QStringLiteral("dpkg")};
}

ProgramTable ProgramTable::find(const QStringList& directories)
{
    ProgramTable table;
    for (const QString& name : tableProgramNames()) {
        for (const QString& directory : directories) {
            const QFileInfo file(directory + QLatin1Char('/') + name);
            // isAbsolute rejects any relative directory in the list, so such an entry can never
            // put a path in the table.
            if (file.isAbsolute() && file.isFile() && file.isExecutable()) {
                table.set(name, file.filePath());
                break;
            }
        }
    }
    return table;
}

void ProgramTable::set(const QString& name, const QString& path)
{
    // An empty path removes the name, so path() then returns empty for it.
    if (path.isEmpty())
        m_paths.remove(name);
    else
        m_paths.insert(name, path);
}

QStringList privilegedProgramEnvironment()
{
    return {QStringLiteral("PATH=/usr/sbin:/usr/bin:/sbin:/bin"), QStringLiteral("LC_ALL=C")};
}

bool isPrivilegeProgram(const QString& name)
{
    return name == QLatin1String("sudo") || name == QLatin1String("su");
}
