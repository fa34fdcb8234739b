// What the settings application reads from the commands it runs: lpstat's
// answer about a queue and the package databases' answers to the CUPS
// version probe, each any bytes.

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
    runner.script({QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("q")}, {}}, exitedWith(0, out));
    runner.script({QStringLiteral("rpm"), {QStringLiteral("-q"), QStringLiteral("cups")}, {}}, exitedWith(0, out));
    runner.script({QStringLiteral("dpkg"), {QStringLiteral("-s"), QStringLiteral("cups")}, {}}, exitedWith(0, out));
    runner.script({QStringLiteral("dpkg"), {QStringLiteral("-s"), QStringLiteral("cups-daemon")}, {}},
                  exitedWith(0, out));

    // The state column holds a short line of lpstat's text at most.
    const QByteArray joined = streamText(out);
    require(joined.size() <= 1022 && !joined.contains('\n'), "lpstat's text is one bounded line");
    const QString state = printerState(runner, QStringLiteral("q"));
    require(state.toUtf8().size() <= 3 * 1022, "the state is as short as the text");

    // Version numbers are never negative; one the output lacks is 0.
    const CupsVersion version = queryCupsVersion(runner);
    require(version.major >= 0 && version.minor >= 0 && version.patch >= 0, "no negative version");
    (void)fetchesPpdFromScheduler(version);
    return 0;
}

} // namespace orv::fuzz
