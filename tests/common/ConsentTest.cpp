#include "common/Consent.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace orv {
namespace {

namespace fs = std::filesystem;

struct ConsentCase {
    const char* name;
    std::optional<std::string> content; // none: no consent file
    bool filters;                       // readTelemetryConsent
    bool application;                   // isTelemetryEnabled
    friend void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }
};

const ConsentCase kConsentCases[] = {
    {"True", "Telemetry=True\n", true, true},
    {"False", "Telemetry=False\n", false, false},
    {"TrueThenEmptyLine", "Telemetry=True\n\n", true, true},
    {"TrueThenFalse", "Telemetry=True\nTelemetry=False\n", false, true},
    {"FalseThenTrue", "Telemetry=False\nTelemetry=True\n", true, true},
    {"TrueThenOtherLines", "Telemetry=True\nOther=1\nTelemetry\n", true, true},
    {"CarriageReturn", "Telemetry=True\r\n", false, true},
    {"BlanksAroundEquals", "Telemetry = True\n", false, false},
    {"NoFinalNewline", "Telemetry=True", false, true},
    {"LowerCase", "telemetry=true\n", false, false},
    {"EmptyFile", "", false, false},
    {"NoFile", std::nullopt, false, true},
    // A long line is compared whole: its last bytes are not a line of their own.
    {"LongLineEndingInTrue", std::string(5000, 'x') + "Telemetry=True\n", false, true},
    {"TrueAfterLongLine", std::string(5000, 'x') + "\nTelemetry=True\n", true, true},
    {"LongLineEndingInFalseKeepsTrue", "Telemetry=True\n" + std::string(9000, 'y') + "Telemetry=False\n", true, true},
    {"TrueAfterNul", std::string("\0Telemetry=True\n", 16), false, false},
};

class ConsentReaders : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentReaders, AnswerAsTheirRulesSay)
{
    const ConsentCase& c = GetParam();
    test::TempDir root;
    const std::string user = "alice";
    fs::create_directories(root.path() / user);
    if (c.content)
        root.write(user + "/Settings", *c.content);
    EXPECT_EQ(readTelemetryConsent(root.str(), user), c.filters);
    EXPECT_EQ(isTelemetryEnabled(root.str(), user), c.application);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsentReaders, ::testing::ValuesIn(kConsentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Consent, UnsafeUserNamesNeverLeaveTheDataRoot)
{
    // A consenting file one level above the data root and one in the root itself.
    test::TempDir top;
    const std::string root = top.str() + "/root";
    top.write("Settings", "Telemetry=True\n");
    top.write("root/Settings", "Telemetry=True\n");
    top.write("root/bob/Settings", "Telemetry=True\n");
    const std::string_view unsafe[] = {"", ".", "..", "../root/bob", "bob/", std::string_view("bob\0", 4)};
    for (std::string_view user : unsafe) {
        SCOPED_TRACE(std::string(user));
        EXPECT_FALSE(readTelemetryConsent(root, user));
    }
    EXPECT_TRUE(readTelemetryConsent(root, "bob"));

    // The application's reader answers as for a missing file and creates nothing.
    EXPECT_TRUE(isTelemetryEnabled(root, ".."));
    EXPECT_TRUE(isTelemetryEnabled(root, "x/y"));
    EXPECT_FALSE(fs::exists(root + "/x"));
}

TEST(Consent, ApplicationCreatesTheUserDirectoryOneLevelOnly)
{
    test::TempDir top;
    EXPECT_TRUE(isTelemetryEnabled(top.str(), "carol"));
    EXPECT_TRUE(fs::is_directory(top.path() / "carol"));

    // No parents: a missing data root stays missing.
    const std::string missingRoot = top.str() + "/missing";
    EXPECT_TRUE(isTelemetryEnabled(missingRoot, "dave"));
    EXPECT_FALSE(fs::exists(missingRoot));
}

// A consent file that is a FIFO or a link to a device reads as unreadable:
// no wait, no endless read.
TEST(Consent, ApplicationReadsRegularFilesOnly)
{
    test::TempDir root;
    root.write("erin/x", "");
    ASSERT_EQ(::mkfifo((root.str() + "/erin/Settings").c_str(), 0600), 0);
    EXPECT_TRUE(isTelemetryEnabled(root.str(), "erin"));
    root.write("frank/x", "");
    fs::create_symlink("/dev/zero", root.path() / "frank/Settings");
    EXPECT_TRUE(isTelemetryEnabled(root.str(), "frank"));
}

} // namespace
} // namespace orv
