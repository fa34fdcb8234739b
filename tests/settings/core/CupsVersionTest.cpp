/*
 * Tests the CUPS version probe, the choice of fetching the PPD from the scheduler, and the real
 * process runner. For the probe, scripted rpm and dpkg answers go into a RecordingCommandRunner,
 * and each case checks two things: the version returned and the exact commands asked, in order.
 * The threshold test feeds versions straight in. The runner test starts real programs, so it needs
 * /bin/sh, /bin/sleep and cat.
 */
#include "settings/core/CommandRunner.h"
#include "settings/core/CupsVersion.h"

#include "tests/settings/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

// Lets gtest print a CupsVersion as major.minor.patch, for example 2.4.2, in failures and in the
// scoped trace.
void PrintTo(const CupsVersion& v, std::ostream* os)
{
    *os << v.major << '.' << v.minor << '.' << v.patch;
}

namespace {

// Builds the command with the query and the package as two separate list arguments and no input,
// so no shell ever splits them. For example, tool("dpkg", "-s", "cups") runs dpkg with "-s" and
// "cups".
Command tool(const char* program, const char* query, const char* package)
{
    return {QString::fromLatin1(program), {QString::fromLatin1(query), QString::fromLatin1(package)}, {}};
}

// What a package tool answers: none when the tool is not installed (it
// cannot be started).
using Answer = std::optional<CommandResult>;

struct ProbeCase {
    const char* name;
    Answer rpm;        // "rpm -q cups"
    Answer dpkgCups;   // "dpkg -s cups"
    Answer dpkgDaemon; // "dpkg -s cups-daemon", asked only when dpkg knows no "cups"
    // Expected result; {0, 0, 0} stands for no usable version found.
    CupsVersion expected;
};

// Copies dpkg's answer for an unknown package: exit status 1 and a message on standard error. The
// probe must then take no version from it and go on to ask about cups-daemon.
CommandResult notInstalledPackage(const char* package)
{
    CommandResult result = exitedWith(1);
    result.err = QByteArray("dpkg-query: package '") + package + "' is not installed\n";
    return result;
}

// A run that started but overran its time, with nothing else set; the DpkgOverrunsItsTime case
// expects 0.0.0 from it.
CommandResult timedOut()
{
    CommandResult result;
    result.started = true;
    result.timedOut = true;
    return result;
}

// Rules the table holds. The greater of the two tools' versions wins, compared part by part, so
// 2.10.0 beats 2.9.9. Only rpm's first line is read. A version part too large to read becomes 0
// while the other parts still count.
const ProbeCase kProbes[] = {
    {"RpmOnly", exitedWith(0, "cups-2.2.6-54.el8.x86_64\n"), std::nullopt, std::nullopt, {2, 2, 6}},
    {"NeitherTool", std::nullopt, std::nullopt, std::nullopt, {0, 0, 0}},
    {"DpkgOnly", std::nullopt,
     exitedWith(0, "Package: cups\nStatus: install ok installed\nVersion: 2.4.2-3+deb12u8\nDepends: cups-daemon\n"),
     std::nullopt, {2, 4, 2}},
    // A scheduler without the "cups" package: its own package tells.
    {"OnlyTheDaemonPackage", std::nullopt, notInstalledPackage("cups"),
     exitedWith(0, "Package: cups-daemon\nVersion: 2.4.2-3+deb12u11\n"), {2, 4, 2}},
    // A "cups" removed but for its configuration names no installed version.
    {"RemovedPackageKeepsOnlyItsConfiguration", std::nullopt,
     exitedWith(0, "Package: cups\nStatus: deinstall ok config-files\nConfig-Version: 2.3.3op2-3\n"),
     exitedWith(0, "Package: cups-daemon\nVersion: 2.4.2-3\n"), {2, 4, 2}},
    {"NeitherPackage", std::nullopt, notInstalledPackage("cups"), notInstalledPackage("cups-daemon"), {0, 0, 0}},
    {"DpkgOverrunsItsTime", std::nullopt, timedOut(), std::nullopt, {0, 0, 0}},
    {"RpmWithoutCups", exitedWith(1, "package cups is not installed\n"), exitedWith(0, "Version: 2.4.2-3\n"),
     std::nullopt, {2, 4, 2}},
    {"GreaterMinorWins", exitedWith(0, "cups-2.10.0-1\n"), exitedWith(0, "Version: 2.9.9\n"), std::nullopt, {2, 10, 0}},
    {"GreaterMajorWins", exitedWith(0, "cups-3.0.0\n"), exitedWith(0, "Version: 2.99.99\n"), std::nullopt, {3, 0, 0}},
    {"OnlyTheFirstRpmLineCounts", exitedWith(0, "nothing here\ncups-2.3.1\n"), std::nullopt, std::nullopt, {0, 0, 0}},
    {"MatchAnywhereInTheLine", exitedWith(0, "x86_64 cups-1.7.12 (old)\n"), std::nullopt, std::nullopt, {1, 7, 12}},
    {"NumberTooLargeIsZero", exitedWith(0, "cups-99999999999.4.5\n"), std::nullopt, std::nullopt, {0, 4, 5}},
    {"NoOutput", exitedWith(0, ""), exitedWith(0, ""), exitedWith(0, ""), {0, 0, 0}},
};

TEST(CupsVersion, GreaterOfThePackageDatabasesWithoutAShell)
{
    for (const ProbeCase& c : kProbes) {
        SCOPED_TRACE(c.name);
        RecordingCommandRunner runner;
        const Command rpm = tool("rpm", "-q", "cups");
        const Command dpkgCups = tool("dpkg", "-s", "cups");
        const Command dpkgDaemon = tool("dpkg", "-s", "cups-daemon");
        // An unscripted tool stands for one that cannot be started.
        if (c.rpm)
            runner.script(rpm, *c.rpm);
        if (c.dpkgCups)
            runner.script(dpkgCups, *c.dpkgCups);
        if (c.dpkgDaemon)
            runner.script(dpkgDaemon, *c.dpkgDaemon);
        EXPECT_EQ(queryCupsVersion(runner), c.expected);

        // Each tool is run by name, with its arguments as a list; the daemon's
        // package is asked only where dpkg runs and knows no version of "cups".
        QList<Command> expected{rpm, dpkgCups};
        // The daemon's package should be asked exactly when a case scripts an answer for it.
        if (c.dpkgDaemon)
            expected.append(dpkgDaemon);
        EXPECT_EQ(runner.commands(), expected);
    }
}

TEST(CupsVersion, SchedulerPpdFromTwoPointOneOnComparedAsAPair)
{
    const std::pair<CupsVersion, bool> cases[] = {
        {{0, 0, 0}, false}, {{1, 7, 12}, false}, {{2, 0, 9}, false}, {{2, 1, 0}, true},
        {{2, 4, 2}, true},  {{3, 0, 0}, true},   {{3, 1, 0}, true},  {{10, 0, 0}, true},
    };
    // The cut is at 2.1.0 taken as a pair: 2.0.9 fails, while 3.0.0 passes even though its minor
    // part is 0.
    for (const auto& [version, fetches] : cases) {
        SCOPED_TRACE(testing::PrintToString(version));
        EXPECT_EQ(fetchesPpdFromScheduler(version), fetches);
    }
}

TEST(CommandRunner, RunsWithInputOutputStatusAndTimeLimit)
{
    ProcessCommandRunner runner;
    // cat echoes the given input, the echo writes to standard error, and the exit code is 3. One
    // run thus checks that input is delivered, that the two outputs stay apart, and that a nonzero
    // status is no success.
    CommandResult r = runner.run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat; echo err >&2; exit 3")},
                                  "password\n"},
                                 10000);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "password\n");
    EXPECT_EQ(r.err, "err\n");
    EXPECT_FALSE(r.succeeded());

    // A program that cannot be started reports started as false.
    CommandResult missing = runner.run({QStringLiteral("/nonexistent/lpoptions"), {}, {}}, 10000);
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.succeeded());

    // The limit of 200 has to cut a 30-second sleep short, and the result must show the run as
    // timed out.
    CommandResult stalled = runner.run({QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, {}}, 200);
    EXPECT_TRUE(stalled.started);
    EXPECT_TRUE(stalled.timedOut);
    EXPECT_FALSE(stalled.succeeded());
}

} // namespace
