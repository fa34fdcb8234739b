/*
 * Builds and runs the sudo or su command that starts the privileged writer, and picks which of the
 * two methods the prompt offers first. The choice comes from probeSudoAccess and
 * processGroupNames, which feed offeredPrivilegeMethods. runPrivilegedWriter then builds the
 * command with privilegedWriterCommand and gives the password on standard input. clearSecret wipes
 * every buffer that held the password. dropSudoCredentials can follow so sudo keeps no cached
 * authorisation.
 */
#include "settings/core/PrivilegedWriter.h"

#include <algorithm>
#include <cstring>
#include <grp.h>
#include <unistd.h>
#include <vector>

std::optional<PrivilegeMethod> privilegeMethodNamed(const QString& name)
{
    if (name == QLatin1String("sudo"))
        return PrivilegeMethod::Sudo;
    if (name == QLatin1String("su"))
        return PrivilegeMethod::Su;
    return std::nullopt;
}

QString shellQuoted(const QString& text)
{
    QString quoted = text;
    // Each quote is closed, escaped and reopened, so for example it's becomes 'it'\''s' once the
    // outer quotes are added below.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList installableArguments(const SettingsMap& installable)
{
    QStringList arguments;
    for (auto it = installable.cbegin(); it != installable.cend(); ++it)
        arguments.append(it.key() + QLatin1Char('=') + it.value());
    // Sorting works on the whole "key=value" strings, so a map of B->x and A->y yields "A=y",
    // "B=x" whatever order the map iterates in.
    arguments.sort();
    return arguments;
}

Command privilegedWriterCommand(PrivilegeMethod method, const QString& writerPath, const QString& queue,
                                const QStringList& choices)
{
    if (method == PrivilegeMethod::Sudo) {
        // The empty string after -p is a separate argument, so sudo gets an empty prompt rather
        // than taking the writer path as its prompt text.
        QStringList arguments{QStringLiteral("-S"), QStringLiteral("-p"), QString(), writerPath, queue};
        arguments += choices;
        return {QStringLiteral("sudo"), arguments, {}};
    }
    QStringList words{shellQuoted(writerPath), shellQuoted(queue)};
    for (const QString& choice : choices)
        words.append(shellQuoted(choice));
    // su hands its -c argument to a shell as a single string, which is why every word was quoted
    // above while sudo takes them as separate arguments.
    return {QStringLiteral("su"), {QStringLiteral("-c"), words.join(QLatin1Char(' '))}, {}};
}

bool runPrivilegedWriter(CommandRunner& runner, QByteArray& password, PrivilegeMethod method,
                         const PrivilegedWrite& write)
{
    Command command = privilegedWriterCommand(method, write.writerPath, write.queue, write.choices);
    // One buffer of its own, never shared, so clearing it reaches every byte.
    command.input = QByteArray(password.size() + 1, '\n');
    std::memcpy(command.input.data(), password.constData(), static_cast<std::size_t>(password.size()));
    // The caller's password is wiped before the run, so during it only command.input holds the
    // secret.
    clearSecret(password);
    const CommandResult result = runner.run(command, write.timeoutMs);
    // The input is wiped whatever the run's outcome, including a failed start or a timeout.
    clearSecret(command.input);
    return authenticationPassed(result);
}

bool authenticationPassed(const CommandResult& result)
{
    return result.succeeded();
}

void dropSudoCredentials(CommandRunner& runner, int timeoutMs)
{
    runner.run({QStringLiteral("sudo"), {QStringLiteral("-k")}, {}}, timeoutMs);
}

// A buffer still shared with another holder is left to it: writing would
// only copy it first.
void clearSecret(QByteArray& secret)
{
    if (secret.isDetached())
        std::memset(secret.data(), 0, static_cast<std::size_t>(secret.size()));
    secret.clear();
}

void clearSecret(QString& secret)
{
    if (secret.isDetached())
        secret.fill(QChar(u'\0'));
    secret.clear();
}

SudoAccess probeSudoAccess(CommandRunner& runner, const QString& writerPath, int timeoutMs)
{
    const CommandResult result =
        runner.run({QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("-l"), writerPath}, {}}, timeoutMs);
    // Only a failure to start counts as Absent; a started probe that does not succeed (refused, or
    // needing a password) is Unknown.
    if (!result.started)
        return SudoAccess::Absent;
    return result.succeeded() ? SudoAccess::Allowed : SudoAccess::Unknown;
}

bool isSudoGroup(const QString& group)
{
    return group == QLatin1String("sudo") || group == QLatin1String("wheel") || group == QLatin1String("admin");
}

QList<PrivilegeMethod> offeredPrivilegeMethods(SudoAccess access, const QStringList& userGroups)
{
    if (access == SudoAccess::Absent)
        return {PrivilegeMethod::Su};
    // For example, Unknown access with the groups users and wheel still puts Sudo first.
    if (access == SudoAccess::Allowed || std::any_of(userGroups.cbegin(), userGroups.cend(), isSudoGroup))
        return {PrivilegeMethod::Sudo, PrivilegeMethod::Su};
    return {PrivilegeMethod::Su, PrivilegeMethod::Sudo};
}

QStringList processGroupNames()
{
    // The first call only asks for the count; an error (-1) is clamped to an empty list.
    std::vector<gid_t> ids(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    const int count = getgroups(static_cast<int>(ids.size()), ids.data());
    // The second call may report fewer groups or fail, so the list is trimmed to what it actually
    // filled.
    ids.resize(static_cast<std::size_t>(std::max(count, 0)));
    // The real and effective group ids are added because the supplementary list may lack them; any
    // duplicates this creates are dropped by name below.
    ids.push_back(getgid());
    ids.push_back(getegid());
    QStringList names;
    for (gid_t id : ids) {
        // Ids with no group entry are skipped, and each name is kept only once.
        if (const group* entry = getgrgid(id); entry && !names.contains(QString::fromLocal8Bit(entry->gr_name)))
            names.append(QString::fromLocal8Bit(entry->gr_name));
    }
    return names;
}
