// The consent switch of the real program: it must work with no display at
// all (no DISPLAY, no Qt platform), so it is handled before any application
// object exists. The program knows only the build's data root, where the
// account runner made this account's directory.

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kDataRoot = ORV_TEST_DATA_ROOT;

std::string currentUser()
{
    const char* user = std::getenv("USER");
    return user ? user : "";
}

orv::test::ProcessResult runSwitch(const std::string& user, std::vector<std::string> args)
{
    orv::test::ProcessSpec spec;
    spec.program = ORV_DIALOG_PROGRAM;
    spec.argv = {"orvdialog4"};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    // Only what a login without a desktop has: no display of any kind.
    spec.env = orv::test::filterEnv({{"USER", user}, {"HOME", std::getenv("HOME") ? std::getenv("HOME") : "/"}});
    spec.timeoutSeconds = 30;
    return orv::test::runProcess(spec);
}

class TelemetrySwitchProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(geteuid(), 0u) << "run through orv_account_runner";
        m_user = currentUser();
        m_file = kDataRoot + "/" + m_user + "/Settings";
        if (!fs::is_directory(kDataRoot + "/" + m_user))
            GTEST_SKIP() << "no directory of this account under " << kDataRoot << " (orv_account_runner makes it)";
        fs::remove(m_file);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove(m_file, ec);
    }
    std::string m_user;
    std::string m_file;
};

TEST_F(TelemetrySwitchProgram, RecordsTheAnswerWithoutADisplay)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::optional<std::string> before;
        std::optional<std::string> after;
    };
    const Case cases[] = {
        {"True", {"--telemetry", "true"}, std::nullopt, "Telemetry=True\n"},
        {"FalseAmongOthers", {"x", "-t", "False", "y"}, "Telemetry=True\nTelemetry=True\n", "Telemetry=False\n"},
        {"SwitchLast", {"-t"}, "Telemetry=True\n", "Telemetry=True\n"},
        {"Capitals", {"--telemetry", "TRUE"}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_file);
        if (c.before)
            orv::test::writeFile(m_file, *c.before);
        orv::test::ProcessResult r = runSwitch(m_user, c.args);
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "");
        if (c.after) {
            EXPECT_EQ(orv::test::readFile(m_file), *c.after);
        } else {
            EXPECT_FALSE(fs::exists(m_file));
        }
    }
}

TEST_F(TelemetrySwitchProgram, UnrecordedAnswerIsAFailure)
{
    orv::test::ProcessResult r = runSwitch("..", {"--telemetry", "false"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "orvdialog4: the consent was not recorded: the user name \"..\" cannot name a settings folder\n");

    // A directory this account cannot make: the build's data root is not ours.
    if (access(kDataRoot.c_str(), W_OK) == 0)
        GTEST_SKIP() << kDataRoot << " is writable by this account";
    const std::string stranger = m_user + "-nodir";
    r = runSwitch(stranger, {"-t", "false"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err.rfind("orvdialog4: the consent was not recorded: the folder " + kDataRoot + "/" + stranger +
                              "/ could not be made (",
                          0),
              0u)
        << r.err;
    EXPECT_FALSE(fs::exists(kDataRoot + "/" + stranger));
}

} // namespace
