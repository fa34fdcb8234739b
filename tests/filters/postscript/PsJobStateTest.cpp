// Job state from the options, the watermark marker file and the settings-file
// overrides (local accounts only).

#include "filters/postscript/JobOptions.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/UserSettings.h"
#include "tests/filters/postscript/PsRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::ps {
namespace {

namespace fs = std::filesystem;

struct Job {
    orv::test::TempDir markers{"orvps-marker"};
    std::string title = "Report";
    std::string options;

    JobArguments args() const { return JobArguments{"17", "alice", title, options, markers.str()}; }
    JobState parse()
    {
        return parseJobOptions(JobOptions::parse(options), args());
    }
};

TEST(PsJobState, OptionTable)
{
    Job job;
    job.options = "Duplex=DuplexTumble Cadj=true Rot=7 AccessCodeValue=1 page-border=single Pins=On "
                  "OmPageinsertValue=2 OmPageinsertNums=3,5 OmCoverModeValue=3 OmIntLvValue=1 InputSlot=Tray2";
    JobState s = job.parse();
    EXPECT_EQ(s.duplexNum, 1);
    EXPECT_EQ(s.duplexFlag, 1);
    EXPECT_EQ(s.adjustmentCode, "On");
    EXPECT_EQ(s.colorMode, 1);  // colour adjustment makes a colour job
    EXPECT_EQ(s.jobInfo.rotation, 7);
    EXPECT_EQ(s.jobInfo.accessCodeFlag, 1);
    EXPECT_EQ(s.borderFlag, 1);
    EXPECT_EQ(s.pageinsertCode, 2);
    EXPECT_EQ(s.pageinsertValue, "3,5");
    EXPECT_EQ(s.covermodeCode, 3);
    EXPECT_EQ(s.transparencyinterleavingCode, 1);
    EXPECT_EQ(s.inputSlot, "Tray2");
    EXPECT_EQ(s.watermarkCode, "Off");

    // Page insert off wins over its value; number-up drops covers, inserts and interleave.
    job.options = "Pins=Off OmPageinsertValue=1 number-up=2 OmCoverModeValue=1 OmIntLvValue=2";
    s = job.parse();
    EXPECT_EQ(s.pageinsertCode, -1);
    EXPECT_EQ(s.covermodeCode, 0);
    EXPECT_EQ(s.transparencyinterleavingCode, 0);
    EXPECT_EQ(s.nup, 2);

    // Monochrome values are truncated toward zero; a colour model alone decides colour.
    job.options = "ColorModel=Gray Cadj=False Cabt=-2.7 Cact=3.9 CaHr=5";
    s = job.parse();
    EXPECT_EQ(s.colorMode, 0);
    EXPECT_EQ(s.brightnessMonoValue, -2);
    EXPECT_EQ(s.contrastMonoValue, 3);
    EXPECT_EQ(s.hueRed, 0.0);

    job.options = "com.apple.print.PrintSettings.PMLayoutRows..n.=2 com.apple.print.PrintSettings.PMLayoutColumns..n.=3";
    EXPECT_EQ(job.parse().nup, 6);
    job.options = "com.apple.print.PrintSettings.PMLayoutRows..n.=2";
    EXPECT_EQ(job.parse().nup, 1);
}

TEST(PsJobState, TitleIsUnescapedTwiceAndUserOnce)
{
    Job job;
    job.title = "a\\\\b\\\"c";
    JobState s = parseJobOptions(JobOptions::parse(""), JobArguments{"1", "u\\\\v", job.title, "", job.markers.str()});
    EXPECT_EQ(s.jobInfo.title, "ab\"c");
    EXPECT_EQ(s.jobInfo.username, "u\\v");
}

TEST(PsJobState, WatermarkMarkerTurnsTheWatermarkOffOnce)
{
    Job job;
    job.options = "Wren=True";
    std::string marker = job.markers.write("17_Report", "");
    EXPECT_EQ(job.parse().watermarkCode, "Off");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(job.parse().watermarkCode, "On");  // the next job with the same id and title
}

TEST(PsJobState, WatermarkMarkerIsNeverFollowedOrTakenOutsideItsDirectory)
{
    Job job;
    job.options = "Wren=True";
    orv::test::TempDir elsewhere("orvps-elsewhere");
    std::string target = elsewhere.write("victim", "keep");

    // A link is not a marker: it stays, and so does what it points to.
    std::string link = job.markers.str() + "/17_Report";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(job.parse().watermarkCode, "On");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(target));

    // A title with "/" names no marker at all, even when such a path exists.
    fs::create_directories(job.markers.path() / "17_x");
    job.markers.write("17_x/victim", "keep");
    job.title = "x/victim";
    EXPECT_EQ(job.parse().watermarkCode, "On");
    EXPECT_TRUE(fs::exists(job.markers.path() / "17_x/victim"));
    job.title = "../" + elsewhere.path().filename().string() + "/victim";
    EXPECT_EQ(job.parse().watermarkCode, "On");
    EXPECT_TRUE(fs::exists(target));

    // A directory with the marker's name is no marker either.
    job.title = "dir";
    fs::create_directories(job.markers.path() / "17_dir");
    EXPECT_EQ(job.parse().watermarkCode, "On");
    EXPECT_TRUE(fs::exists(job.markers.path() / "17_dir"));
}

class PsOverrides : public ps::test::LocalAccountSuite {
};

TEST_F(PsOverrides, SettingsFileAppliesToLocalAccountsOnly)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    orv::test::TempDir root("orvps-root");
    const std::string cfg =
        "CustomJobName=Weekly\\\\ report\nCustomWatermarkSet=Secret\nCustomBox=0012\nCustomAccountID=4711\n"
        "OmCovermodeRadioButtonState=2\nOmCoverModeValue=1\nOmIntLvValue=2\nPins=On\nOmPageinsertValue=3\n"
        "OmPageinsertNums=2,4\n";
    const std::string options = "number-up=2 Wtxt=Custom.Ignored";
    for (const std::string& user : {s_account->name(), std::string("orv-no-such-user")}) {
        orv::test::UserFiles files(root.str(), user);
        std::string path = files.write("Office.cfg", cfg);
        ASSERT_EQ(isLocalAccount(user), user == s_account->name());

        JobArguments args{"1", user, "Report", options, root.str()};
        JobState s = parseJobOptions(JobOptions::parse(options), args);
        applyOptionFileOverrides(s, args, UserSettings(SettingsFile(path), isLocalAccount(user)));
        if (user == s_account->name()) {
            EXPECT_EQ(s.jobInfo.title, "Weekly\\ report");
            EXPECT_EQ(s.watermarkCustomText, "Secret");  // the settings file wins over the option
            EXPECT_EQ(s.jobInfo.accessCodeFlag, 1);
            EXPECT_EQ(s.jobInfo.accountFlag, 1);
            // Settings-file values apply whatever the number-up value.
            EXPECT_EQ(s.covermodeButtonState, 2);
            EXPECT_EQ(s.covermodeCode, 1);
            EXPECT_EQ(s.transparencyinterleavingCode, 2);
            EXPECT_EQ(s.pageinsertState, "On");
            EXPECT_EQ(s.pageinsertCode, 3);
            EXPECT_EQ(s.pageinsertValue, "2,4");
        } else {
            EXPECT_EQ(s.jobInfo.title, "Report");
            EXPECT_EQ(s.watermarkCustomText, "");
            EXPECT_EQ(s.jobInfo.accessCodeFlag, 0);
            EXPECT_EQ(s.jobInfo.accountFlag, 0);
            EXPECT_EQ(s.covermodeCode, 0);
            EXPECT_EQ(s.pageinsertCode, -1);
        }
    }
}

TEST_F(PsOverrides, RawWatermarkOptionCountsOnlyWhenCustom)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    for (auto [options, expected] : {std::pair{"Wtxt=Custom.My\\ Mark", "My Mark"}, std::pair{"Wtxt=Draft", ""}}) {
        JobArguments args{"1", s_account->name(), "Report", options, "/nonexistent"};
        JobState s = parseJobOptions(JobOptions::parse(options), args);
        applyOptionFileOverrides(s, args, UserSettings(std::nullopt, true));
        EXPECT_EQ(s.watermarkCustomText, expected) << options;
    }
}

} // namespace
} // namespace orv::ps
