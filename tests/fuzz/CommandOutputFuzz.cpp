// What the settings application reads from outside: a queue's state and
// reasons as the scheduler hands them over (the first line of the input and
// the rest), and the package databases' answers to the CUPS version probe,
// each any bytes.

#include "settings/core/CommandRunner.h"
#include "settings/core/CupsCommands.h"
#include "settings/core/CupsVersion.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

int fuzzCommandOutput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray out(reinterpret_cast<const char*>(data), qsizetype(size));

    RecordingCommandRunner runner;
    runner.script({QStringLiteral("rpm"), {QStringLiteral("-q"), QStringLiteral("cups")}, {}}, exitedWith(0, out));
    runner.script({QStringLiteral("dpkg"), {QStringLiteral("-s"), QStringLiteral("cups")}, {}}, exitedWith(0, out));
    runner.script({QStringLiteral("dpkg"), {QStringLiteral("-s"), QStringLiteral("cups-daemon")}, {}},
                  exitedWith(0, out));

    // The state column shows one of four texts, never the scheduler's own.
    const qsizetype lineEnd = out.indexOf('\n');
    const QByteArray state = out.left(lineEnd < 0 ? out.size() : lineEnd);
    const QByteArray reasons = lineEnd < 0 ? QByteArray() : out.mid(lineEnd + 1);
    const QString shown = printerStateText(state.constData(), reasons.constData());
    require(shown == QLatin1String("Idle") || shown == QLatin1String("Printing") || shown == QLatin1String("Paused") ||
                shown == QLatin1String("Error: Printer does not exist or lpstat failed."),
            "the state is one of the known texts");

    // Version numbers are never negative; one the output lacks is 0.
    const CupsVersion version = queryCupsVersion(runner);
    require(version.major >= 0 && version.minor >= 0 && version.patch >= 0, "no negative version");
    (void)fetchesPpdFromScheduler(version);
    return 0;
}

} // namespace orv::fuzz
