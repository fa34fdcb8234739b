// The frame every filter's run shares: its arguments, the hand-run test and
// the three rules by which a filter finds the job's settings file.

#include "common/Clock.h"
#include "common/FilterFrame.h"
#include "common/Logger.h"
#include "common/UsageReport.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// The tests expect this data root to be absent, so paths are formed under it but every lookup
// meets no file, and each lookup in the table gives no value.
constexpr const char* kRoot = "/nonexistent-orvalin-root";

// Holds the logger, fixed clock and usage reporter given to every FilterFrame that make builds, so
// a test can read f.log after the frame has written to it.
struct Frame {
    StringLogger log;
    FixedClock clock{std::tm{}};
    NoUsageReporter usage;

    // PPD and user environment default to absent, so a case can stand for a run where neither
    // variable is set.
    FilterFrame make(std::vector<std::string> args, std::optional<std::string> ppd = std::nullopt,
                     std::optional<std::string> userEnv = std::nullopt)
    {
        return FilterFrame{std::move(args), std::move(ppd), std::move(userEnv), kRoot, log, clock, usage};
    }
};

TEST(FilterFrame, ArgumentsByNameAndCount)
{
    Frame f;
    // Positions are queue 0, user 2, title 3 and options 5; arg(6) lies past the six arguments and
    // reads as the empty string.
    FilterFrame frame = f.make({"Office", "42", "alice", "Report", "1", "Duplex=None"});
    EXPECT_EQ(frame.queue(), "Office");
    EXPECT_EQ(frame.user(), "alice");
    EXPECT_EQ(frame.title(), "Report");
    EXPECT_EQ(frame.options(), "Duplex=None");
    EXPECT_EQ(frame.arg(6), "");
    EXPECT_EQ(frame.ppdEnv(), nullptr);
    // The flag allows one more argument: six are valid only without it, seven (with job.ras) only
    // with it, and five with neither, at which point options() reads as empty.
    EXPECT_TRUE(frame.validArgumentCount(false));
    EXPECT_FALSE(frame.handRun());

    frame.args.push_back("job.ras");
    EXPECT_TRUE(frame.validArgumentCount(true));
    EXPECT_FALSE(frame.validArgumentCount(false));
    frame.args.resize(5);
    EXPECT_FALSE(frame.validArgumentCount(true));
    EXPECT_EQ(frame.options(), "");

    // A path ending in orvfilter_pcl counts as a hand run; ./orvfilter_pdf and an empty argument
    // list do not.
    EXPECT_TRUE(f.make({"/usr/lib/cups/filter/./orvfilter_pcl"}).handRun());
    EXPECT_FALSE(f.make({"./orvfilter_pdf"}).handRun());
    EXPECT_FALSE(f.make({}).handRun());
}

struct PathCase {
    const char* name;
    SettingsPathRule rule;
    std::vector<std::string> args;
    std::optional<std::string> ppd;
    std::optional<std::string> userEnv;
    // Kept without the root; the test puts kRoot in front before comparing.
    std::optional<std::string> path; // below the root
    std::string formingLog;          // written when the path is formed
    std::string lookupLog;           // written at every lookup
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kOfficePpd = "/etc/cups/ppd/Office.ppd";
const std::string kPpdLine = "PPD: " + kOfficePpd + "\n";
const std::string kAliceLine = std::string("lpoptions file: ") + kRoot + "/alice/Office.cfg\n";

// Arguments takes the user from the arguments and ignores PPD, environment and hand runs.
// HandRunQueueFromPpd takes the queue from the PPD name on a hand run or an empty queue, logging
// the PPD line once when the path is formed. HandRunFromEnvironmentTraced takes the user from the
// environment on a hand run and logs at each lookup. For RasterHandRun, user bob becomes alice,
// and every lookup writes the PPD line and the lpoptions line. A control byte in that line shows
// as '?'.
const PathCase kPathCases[] = {
    {"PostScript", SettingsPathRule::Arguments, {"Office", "1", "alice"}, kOfficePpd, "bob", "/alice/Office.cfg", "", ""},
    {"PostScriptHasNoHandRun", SettingsPathRule::Arguments, {"./orvfilter_pcl", "1", "alice"}, kOfficePpd, "bob",
     std::nullopt, "", ""},
    {"PostScriptUnsafeUser", SettingsPathRule::Arguments, {"Office", "1", "../alice"}, {}, {}, std::nullopt, "", ""},
    {"Pdf", SettingsPathRule::HandRunQueueFromPpd, {"Office", "1", "alice"}, kOfficePpd, "bob", "/alice/Office.cfg",
     "", ""},
    {"PdfHandRun", SettingsPathRule::HandRunQueueFromPpd, {"./orvfilter_pcl", "1", "alice"}, kOfficePpd, "bob",
     "/alice/Office.cfg", kPpdLine, ""},
    {"PdfNoQueueName", SettingsPathRule::HandRunQueueFromPpd, {"", "1", "alice"}, kOfficePpd, {}, "/alice/Office.cfg",
     kPpdLine, ""},
    {"PdfHandRunWithoutPpd", SettingsPathRule::HandRunQueueFromPpd, {"./orvfilter_pcl", "1", "alice"}, {}, {},
     std::nullopt, "", ""},
    {"PdfProgramPathAsQueue", SettingsPathRule::HandRunQueueFromPpd, {"./orvfilter_pdf", "1", "alice"}, kOfficePpd,
     {}, std::nullopt, "", ""},
    {"PdfUnsafeUser", SettingsPathRule::HandRunQueueFromPpd, {"Office", "1", ".."}, {}, {}, std::nullopt, "", ""},
    {"Raster", SettingsPathRule::HandRunFromEnvironmentTraced, {"Office", "1", "alice"}, kOfficePpd, "bob",
     "/alice/Office.cfg", "", kAliceLine},
    {"RasterHandRun", SettingsPathRule::HandRunFromEnvironmentTraced, {"./orvfilter_pcl", "1", "bob"}, kOfficePpd,
     "alice", "/alice/Office.cfg", "", kPpdLine + kAliceLine},
    {"RasterHandRunWithoutUser", SettingsPathRule::HandRunFromEnvironmentTraced, {"./orvfilter_pcl", "1", "bob"},
     kOfficePpd, {}, std::nullopt, "", kPpdLine},
    {"RasterHandRunWithoutPpd", SettingsPathRule::HandRunFromEnvironmentTraced, {"./orvfilter_pcl", "1", "bob"}, {},
     "alice", std::nullopt, "", ""},
    {"RasterUnsafeUser", SettingsPathRule::HandRunFromEnvironmentTraced, {"Office", "1", "a/b"}, {}, {}, std::nullopt,
     "", ""},
    {"RasterControlBytesOnTheLog", SettingsPathRule::HandRunFromEnvironmentTraced, {"Office", "1", "a\nb"}, {}, {},
     "/a\nb/Office.cfg", "", std::string("lpoptions file: ") + kRoot + "/a?b/Office.cfg\n"},
};

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, FollowsTheFiltersRule)
{
    const PathCase& c = GetParam();
    Frame f;
    std::vector<std::string> args = c.args;
    // Pads short argument lists with empty strings, so every case has six positional arguments.
    args.resize(6);
    const SettingsFile file = f.make(args, c.ppd, c.userEnv).settingsFile(c.rule);
    EXPECT_EQ(file.path(), c.path ? std::optional<std::string>(kRoot + *c.path) : std::nullopt);
    EXPECT_EQ(f.log.text(), c.formingLog);

    // Clears what forming wrote, so only lookup output is compared; two lookups must log lookupLog
    // twice, whichever keys are asked.
    f.log.clear();
    EXPECT_EQ(file.value("JobName", 64), std::nullopt);
    EXPECT_EQ(file.value("JobDate", 64), std::nullopt);
    EXPECT_EQ(f.log.text(), c.lookupLog + c.lookupLog);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsPath, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orv
