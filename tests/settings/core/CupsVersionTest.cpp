#include "settings/core/CommandRunner.h"
#include "settings/core/CupsVersion.h"

#include "tests/settings/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

void PrintTo(const Command& command, std::ostream* os)
{
    *os << command.program.toStdString();
    for (const QString& arg : command.arguments)
        *os << " [" << arg.toStdString() << "]";
}

void PrintTo(const CupsVersion& v, std::ostream* os)
{
    *os << v.major << '.' << v.minor << '.' << v.patch;
}

namespace {

Command shell(const char* line)
{
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(line)}, {}};
}

struct ProbeCase {
    const char* name;
    std::optional<QByteArray> rpmOutput;  // none: rpm is not installed
    std::optional<QByteArray> dpkgOutput; // none: dpkg is not installed
    CupsVersion expected;
};

const ProbeCase kProbes[] = {
    {"RpmOnly", "cups-2.2.6-54.el8.x86_64\n", std::nullopt, {2, 2, 6}},
    {"NeitherTool", std::nullopt, std::nullopt, {0, 0, 0}},
    {"DpkgOnly", std::nullopt, "Version: 2.4.2-3+deb12u8\n", {2, 4, 2}},
    {"RpmWithoutCups", "package cups is not installed\n", "Version: 2.4.2-3\n", {2, 4, 2}},
    {"GreaterMinorWins", "cups-2.10.0-1\n", "Version: 2.9.9\n", {2, 10, 0}},
    {"GreaterMajorWins", "cups-3.0.0\n", "Version: 2.99.99\n", {3, 0, 0}},
    {"OnlyTheFirstLineCounts", "nothing here\ncups-2.3.1\n", std::nullopt, {0, 0, 0}},
    {"MatchAnywhereInTheLine", "x86_64 cups-1.7.12 (old)\n", std::nullopt, {1, 7, 12}},
    {"NumberTooLargeIsZero", "cups-99999999999.4.5\n", std::nullopt, {0, 4, 5}},
    {"NoOutput", "", "", {0, 0, 0}},
};

TEST(CupsVersion, GreaterOfThePackageDatabases)
{
    for (const ProbeCase& c : kProbes) {
        SCOPED_TRACE(c.name);
        RecordingCommandRunner runner;
        if (c.rpmOutput) {
            runner.script(shell("command -v rpm"), exitedWith(0, "/usr/bin/rpm\n"));
            runner.script(shell("rpm -q cups"), exitedWith(0, *c.rpmOutput));
        } else {
            runner.script(shell("command -v rpm"), exitedWith(1));
        }
        if (c.dpkgOutput) {
            runner.script(shell("command -v dpkg"), exitedWith(0, "/usr/bin/dpkg\n"));
            runner.script(shell("dpkg -s cups | grep 'Version'"), exitedWith(0, *c.dpkgOutput));
        } else {
            runner.script(shell("command -v dpkg"), exitedWith(127));
        }
        EXPECT_EQ(queryCupsVersion(runner), c.expected);

        // The query runs only where its tool exists.
        QList<Command> expected{shell("command -v rpm")};
        if (c.rpmOutput)
            expected.append(shell("rpm -q cups"));
        expected.append(shell("command -v dpkg"));
        if (c.dpkgOutput)
            expected.append(shell("dpkg -s cups | grep 'Version'"));
        EXPECT_EQ(runner.commands(), expected);
    }
}

TEST(CommandRunner, RunsWithInputOutputStatusAndTimeLimit)
{
    ProcessCommandRunner runner;
    CommandResult r = runner.run({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat; echo err >&2; exit 3")},
                                  "password\n"},
                                 10000);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, "password\n");
    EXPECT_EQ(r.err, "err\n");
    EXPECT_FALSE(r.succeeded());

    CommandResult missing = runner.run({QStringLiteral("/nonexistent/lpoptions"), {}, {}}, 10000);
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.succeeded());

    CommandResult stalled = runner.run({QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, {}}, 200);
    EXPECT_TRUE(stalled.started);
    EXPECT_TRUE(stalled.timedOut);
    EXPECT_FALSE(stalled.succeeded());
}

} // namespace
