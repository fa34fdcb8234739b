#include "settings/core/CupsVersion.h"

#include "settings/core/CommandRunner.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The probe holds up the start: each query gets a few seconds.
constexpr int kProbeTimeoutMs = 10000;

// The three numbers of the pattern's first match in the line (at most 1023
// bytes); a number too large for an int counts as 0.
CupsVersion versionIn(QByteArray line, const QRegularExpression& pattern)
{
    line.truncate(1023);
    QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

// Runs a package tool directly (no shell). No value when it cannot be started
// (the tool is not installed) or overruns its time.
std::optional<QByteArray> toolOutput(CommandRunner& runner, const char* tool, const char* query,
                                     const QString& package)
{
    CommandResult result =
        runner.run({QString::fromLatin1(tool), {QString::fromLatin1(query), package}, {}}, kProbeTimeoutMs);
    if (!result.started || result.timedOut)
        return std::nullopt;
    return result.out;
}

// The version in dpkg's status record of a package: its "Version:" line (a
// package removed but for its configuration has only "Config-Version:").
CupsVersion dpkgVersion(const QByteArray& record)
{
    static const QRegularExpression pattern(QStringLiteral("Version: (\\d+)\\.(\\d+)\\.(\\d+).*"));
    for (const QByteArray& line : record.split('\n')) {
        if (line.startsWith("Version:"))
            return versionIn(line, pattern);
    }
    return {};
}

} // namespace

CupsVersion queryRpmCupsVersion(CommandRunner& runner)
{
    static const QRegularExpression pattern(QStringLiteral("cups-(\\d+)\\.(\\d+)\\.(\\d+).*"));
    const std::optional<QByteArray> out = toolOutput(runner, "rpm", "-q", QStringLiteral("cups"));
    if (!out)
        return {};
    return versionIn(out->left(out->indexOf('\n')), pattern);
}

CupsVersion queryDpkgCupsVersion(CommandRunner& runner)
{
    const std::optional<QByteArray> cups = toolOutput(runner, "dpkg", "-s", QStringLiteral("cups"));
    if (!cups)
        return {};
    if (const CupsVersion version = dpkgVersion(*cups); version != CupsVersion{})
        return version;
    return dpkgVersion(toolOutput(runner, "dpkg", "-s", QStringLiteral("cups-daemon")).value_or(QByteArray()));
}

CupsVersion queryCupsVersion(CommandRunner& runner)
{
    // The RPM database first, then the Debian one.
    const CupsVersion rpm = queryRpmCupsVersion(runner);
    const CupsVersion dpkg = queryDpkgCupsVersion(runner);
    return std::max(rpm, dpkg);
}

bool fetchesPpdFromScheduler(const CupsVersion& version)
{
    return std::pair(version.major, version.minor) >= std::pair(2, 1);
}
