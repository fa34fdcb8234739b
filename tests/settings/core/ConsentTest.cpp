// The consent file as the application writes it (the command-line switch and
// the dialog) and as it reads it to preset the dialog.

#include "common/Consent.h"
#include "settings/core/ConsentFile.h"
#include "settings/core/TelemetrySwitch.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SwitchCase {
    const char* name;
    std::vector<const char*> args;      // after the program name
    std::optional<std::string> before;  // the consent file before; none: no file
    std::optional<int> status;          // none: the application starts
    std::optional<std::string> after;   // the consent file after
};

const SwitchCase kSwitches[] = {
    {"NoArguments", {}, std::nullopt, std::nullopt, std::nullopt},
    {"OtherArgumentsOnly", {"--help", "x"}, std::nullopt, std::nullopt, std::nullopt},
    {"LongTrue", {"--telemetry", "True"}, std::nullopt, 0, "Telemetry=True\n"},
    {"ShortLowerTrue", {"-t", "true"}, std::nullopt, 0, "Telemetry=True\n"},
    {"ShortFalseOverLongerFile", {"-t", "False"}, "Telemetry=True\nTelemetry=True\n", 0, "Telemetry=False\n"},
    {"SwitchFoundInSecondPlace", {"x", "--telemetry", "false", "y"}, "Telemetry=True\n", 0, "Telemetry=False\n"},
    {"TrueOverFalseLeavesNoTail", {"--telemetry", "true"}, "Telemetry=False\n", 0, "Telemetry=True\n"},
    {"SwitchAsLastArgument", {"-t"}, "Telemetry=True\n", 0, "Telemetry=True\n"},
    {"CapitalsAreNoValue", {"-t", "TRUE"}, "Telemetry=False\n", 0, "Telemetry=False\n"},
    {"OtherValue", {"--telemetry", "yes"}, std::nullopt, 0, std::nullopt},
    {"FirstSwitchDecides", {"-t", "false", "--telemetry", "true"}, std::nullopt, 0, "Telemetry=False\n"},
    {"SwitchIsExact", {"--Telemetry", "true", "-T", "true", "--telemetry=true"}, std::nullopt, std::nullopt,
     std::nullopt},
};

class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(geteuid(), 0u) << "run through orv_account_runner";
    }
    orv::test::TempDir m_root{"orvroot"};
};

TEST_F(ConsentTest, SwitchTable)
{
    // The filters read only the named account's own files: each case in a
    // data root of its own, under the running account's name.
    const std::string user = std::getenv("USER");
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        orv::test::TempDir root("orvroot");
        const std::string file = root.str() + "/" + user + "/Settings";
        if (c.before)
            root.write(user + "/Settings", *c.before);
        std::vector<const char*> argv{"orvdialog4"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream err;
        auto status = handleTelemetryArgument(static_cast<int>(argv.size()), argv.data(),
                                              UserDirectory(q(root.str()), q(user)), err);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(contentOf(file), c.after);
        EXPECT_EQ(err.str(), "");
        // The filters read the answer the switch recorded.
        if (c.after) {
            EXPECT_EQ(orv::readTelemetryConsent(root.str(), user), *c.after == "Telemetry=True\n");
        }
    }
}

// A consent that could not be recorded must not pass for one: an opt-out that
// silently did not happen would keep statistics flowing.
TEST_F(ConsentTest, SwitchThatCannotRecordFails)
{
    fs::create_directory(m_root.path() / "elsewhere");
    fs::create_directory_symlink(m_root.path() / "elsewhere", m_root.path() / "linked");
    orv::test::TempDir locked("orvlocked");
    fs::permissions(locked.path(), fs::perms(0555));

    struct Case {
        const char* name;
        std::string root;
        std::string user;
        const char* reason;
    };
    const Case cases[] = {
        {"UnsetUser", m_root.str(), "", "cannot name a settings folder"},
        {"DotDotUser", m_root.str(), "..", "cannot name a settings folder"},
        {"LinkInsteadOfDirectory", m_root.str(), "linked", "is not a folder of your own"},
        {"RootNotWritable", locked.str(), "bob", "could not be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* argv[] = {"/usr/bin/orvdialog4", "--telemetry", "false"};
        std::ostringstream err;
        EXPECT_EQ(handleTelemetryArgument(3, argv, UserDirectory(q(c.root), q(c.user)), err), 1);
        const std::string line = err.str();
        EXPECT_EQ(line.rfind("orvdialog4: the consent was not recorded: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_TRUE(line.ends_with("\n"));
    }
    EXPECT_FALSE(fs::exists(m_root.path() / "elsewhere" / "Settings"));
    fs::permissions(locked.path(), fs::perms(0755));
}

TEST_F(ConsentTest, DialogPresetAndFirstStart)
{
    struct Case {
        const char* name;
        std::optional<std::string> content;
        std::optional<bool> preset;
    };
    // The application's reader, a substring test; without a file no answer,
    // so the dialog presets none.
    const Case cases[] = {
        {"NoFile", std::nullopt, std::nullopt},
        {"True", "Telemetry=True\n", true},
        {"False", "Telemetry=False\n", false},
        {"TrueThenFalse", "Telemetry=True\nTelemetry=False\n", true},
        {"Empty", "", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string user = "user" + std::to_string(n++);
        if (c.content)
            m_root.write(user + "/Settings", *c.content);
        UserDirectory dir(q(m_root.str()), q(user));
        EXPECT_EQ(consentFileExists(dir), c.content.has_value());
        EXPECT_EQ(consentPreset(dir), c.preset);
        // Reading made the directory, as every write does.
        EXPECT_EQ(dir.status(), UserDirStatus::Usable);
    }

    // Something in the file's place that holds no answer (a folder) gives none.
    fs::create_directories(m_root.path() / "folded" / "Settings");
    UserDirectory folded(q(m_root.str()), QStringLiteral("folded"));
    EXPECT_TRUE(consentFileExists(folded));
    EXPECT_EQ(consentPreset(folded), std::nullopt);

    // A directory that is not our own is not read: as without a file.
    fs::create_directory(m_root.path() / "elsewhere");
    m_root.write("elsewhere/Settings", "Telemetry=False\n");
    fs::create_directory_symlink(m_root.path() / "elsewhere", m_root.path() / "linked");
    UserDirectory linked(q(m_root.str()), QStringLiteral("linked"));
    EXPECT_FALSE(consentFileExists(linked));
    EXPECT_EQ(consentPreset(linked), std::nullopt);
}

TEST_F(ConsentTest, WrittenFileIsTheWholeLine)
{
    const std::string user = std::getenv("USER");
    UserDirectory dir(q(m_root.str()), q(user));
    m_root.write(user + "/Settings", "Telemetry=False\n\n\n");
    ASSERT_TRUE(writeConsentFile(dir, true).ok());
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/" + user + "/Settings"), "Telemetry=True\n");
    EXPECT_TRUE(orv::readTelemetryConsent(m_root.str(), user));
    ASSERT_TRUE(writeConsentFile(dir, false).ok());
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/" + user + "/Settings"), "Telemetry=False\n");
    EXPECT_FALSE(orv::readTelemetryConsent(m_root.str(), user));
}

} // namespace
