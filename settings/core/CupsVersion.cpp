#include "settings/core/CupsVersion.h"

#include "settings/core/CommandRunner.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kProbeTimeoutMs = 30000;

CommandResult shell(CommandRunner& runner, const char* commandLine)
{
    return runner.run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(commandLine)}, {}},
                      kProbeTimeoutMs);
}

// The three numbers of the pattern's first match in the first output line
// (at most 1023 bytes); a number too large for an int counts as 0.
CupsVersion versionIn(const QByteArray& output, const QRegularExpression& pattern)
{
    QByteArray line = output.left(output.indexOf('\n'));
    line.truncate(1023);
    QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

CupsVersion probe(CommandRunner& runner, const char* tool, const char* query, const QRegularExpression& pattern)
{
    if (!shell(runner, tool).succeeded())
        return {};
    CommandResult result = shell(runner, query);
    if (!result.started || result.timedOut)
        return {};
    return versionIn(result.out, pattern);
}

} // namespace

CupsVersion queryRpmCupsVersion(CommandRunner& runner)
{
    static const QRegularExpression pattern(QStringLiteral("cups-(\\d+)\\.(\\d+)\\.(\\d+).*"));
    return probe(runner, "command -v rpm", "rpm -q cups", pattern);
}

CupsVersion queryDpkgCupsVersion(CommandRunner& runner)
{
    static const QRegularExpression pattern(QStringLiteral("Version: (\\d+)\\.(\\d+)\\.(\\d+).*"));
    return probe(runner, "command -v dpkg", "dpkg -s cups | grep 'Version'", pattern);
}

CupsVersion queryCupsVersion(CommandRunner& runner)
{
    // The RPM database first, then the Debian one.
    const CupsVersion rpm = queryRpmCupsVersion(runner);
    const CupsVersion dpkg = queryDpkgCupsVersion(runner);
    return std::max(rpm, dpkg);
}
