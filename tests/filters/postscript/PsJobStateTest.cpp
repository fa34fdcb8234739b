// Job state from the options, the watermark marker file and the settings-file
// overrides (local accounts only).

#include "common/Logger.h"
#include "filters/postscript/JobHeader.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/UserSettings.h"
#include "tests/filters/postscript/PsRun.h"
#include "tests/support/TempDir.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::ps {
namespace {

namespace fs = std::filesystem;

// Fixture for one job: job id "17", user "alice", and a fresh temporary marker directory passed as
// the last JobArguments field. Title and options can be changed between parse() calls, and args()
// rebuilds the arguments each time, so every call sees the current values.
struct Job {
    orv::test::TempDir markers{"orvps-marker"};
    std::string title = "Report";
    std::string options;
    StringLogger log;

    JobArguments args() const { return JobArguments{"17", "alice", title, options, markers.str()}; }
    // Each call parses the option string again and goes through parseJobOptions with the same
    // marker directory. A marker removed by one call is therefore gone for the next.
    JobChoices parse()
    {
        return parseJobOptions(JobOptions::parse(options), args(), log);
    }
};

TEST(PsJobState, OptionTable)
{
    Job job;
    // One string sets many options at once. Pins=On with OmPageinsertValue=2 should give
    // PageOnBack, and page-border should give borderFlag with "ESPshowpage" as the page end. No
    // Wren option appears, so the watermark stays off.
    job.options = "Duplex=DuplexTumble Cadj=true Rot=7 AccessCodeValue=1 page-border=single Pins=On "
                  "OmPageinsertValue=2 OmPageinsertNums=3,5 OmCoverModeValue=3 OmIntLvValue=1 InputSlot=Tray2";
    JobChoices s = job.parse();
    EXPECT_EQ(s.duplexNum, DuplexMode::Tumble);
    EXPECT_TRUE(s.duplex());
    EXPECT_TRUE(s.colorAdjustmentOn);
    EXPECT_TRUE(s.colorJob);  // colour adjustment makes a colour job
    EXPECT_EQ(s.rotation, 7);
    EXPECT_TRUE(s.accessCodeFlag);
    EXPECT_TRUE(s.borderFlag);
    EXPECT_EQ(s.pageEnd(), "ESPshowpage");
    EXPECT_TRUE(s.pageinsertOn);
    EXPECT_EQ(s.pageinsertCode, PageInsertMode::PageOnBack);
    EXPECT_EQ(s.pageinsertValue, "3,5");
    // A cover value of 3 is expected as the OR of the two named flags, not as a single named mode.
    EXPECT_EQ(s.covermodeCode, kFrontOutside | kFrontInside);
    EXPECT_EQ(s.transparencyinterleavingCode, InterleaveMode::BlankBacking);
    EXPECT_EQ(s.inputSlot, "Tray2");
    EXPECT_FALSE(s.watermarkOn);
    EXPECT_FALSE(s.orientationFlag);

    // Page insert on without a mode is a blank sheet; numbers without a name are kept.
    job.options = "Pins=On OmIntLvValue=5 OmCoverModeValue=-1";
    s = job.parse();
    EXPECT_EQ(s.pageinsertCode, PageInsertMode::BlankSheet);
    // Interleave 5 has no named mode, so it is compared through an int cast: the number is kept as
    // given, as is the cover value -1.
    EXPECT_EQ(static_cast<int>(s.transparencyinterleavingCode), 5);
    EXPECT_EQ(s.covermodeCode, -1);

    // Page insert off wins over its value; number-up drops covers, inserts and interleave.
    job.options = "Pins=Off OmPageinsertValue=1 number-up=2 OmCoverModeValue=1 OmIntLvValue=2";
    s = job.parse();
    EXPECT_EQ(s.pageinsertCode, PageInsertMode::Off);
    EXPECT_EQ(s.covermodeCode, 0);
    EXPECT_EQ(s.transparencyinterleavingCode, InterleaveMode::Off);
    // The number-up value itself is still recorded while it clears covers, inserts and interleave.
    EXPECT_EQ(s.nup, 2);

    // Monochrome values are truncated toward zero; a colour model alone decides colour.
    job.options = "ColorModel=Gray Cadj=False Cabt=-2.7 Cact=3.9 CaHr=5";
    // Truncation, not rounding: -2.7 gives -2 and 3.9 gives 3, where rounding would give -3 and 4.
    // CaHr=5 leaves hueRed at 0.0 in this job, which has Cadj=False and a gray model.
    s = job.parse();
    EXPECT_FALSE(s.colorJob);
    EXPECT_EQ(s.brightnessMonoValue, -2);
    EXPECT_EQ(s.contrastMonoValue, 3);
    EXPECT_EQ(s.hueRed, 0.0);

    job.options = "com.apple.print.PrintSettings.PMLayoutRows..n.=2 com.apple.print.PrintSettings.PMLayoutColumns..n.=3";
    EXPECT_EQ(job.parse().nup, 6);
    job.options = "com.apple.print.PrintSettings.PMLayoutRows..n.=2";
    EXPECT_EQ(job.parse().nup, 1);
}

// Option strings as libcups (and so pstops) reads them: names in any case,
// blanks before "=", braces, the last of a repeated name, empty values and
// "no"; each name is checked against what cupsParseOptions makes of it.
TEST(PsJobState, OptionsAreReadAsLibcupsReadsThem)
{
    // libcups lists what cupsGetOption should return for each name, with nullopt where the name is
    // absent. An empty watermark means no custom text is expected.
    struct Case {
        std::string options;
        std::map<std::string, std::optional<std::string>> libcups; // cupsGetOption's value, or none
        DuplexMode duplex;
        std::string title;
        std::string watermark = {};
    } cases[] = {
        {"duplex=DuplexTumble", {{"Duplex", "DuplexTumble"}}, DuplexMode::Tumble, "Report"},
        {"DUPLEX=DuplexNoTumble jobname=Custom.Q3", {{"Duplex", "DuplexNoTumble"}, {"JobName", "Custom.Q3"}},
         DuplexMode::NoTumble, "Q3"},
        {"Duplex=duplextumble", {{"Duplex", "duplextumble"}}, DuplexMode::Tumble, "Report"},
        {"Duplex =DuplexTumble JobName =Custom.Q3", {{"Duplex", "DuplexTumble"}, {"JobName", "Custom.Q3"}},
         DuplexMode::Tumble, "Q3"},
        {"JobName= Custom.Q3", {{"JobName", ""}, {"Custom.Q3", "true"}}, DuplexMode::OneSided, "Report"},
        {"{Duplex=DuplexTumble Wtxt=Custom.Secret}", {{"Duplex", "DuplexTumble"}, {"Wtxt", "Custom.Secret"}},
         DuplexMode::Tumble, "Report", "Secret"},
        {"JobName={Name=Q3}", {{"JobName", "{Name=Q3}"}}, DuplexMode::OneSided, "Q3"},
        {"Duplex=DuplexTumble duplex=None", {{"Duplex", "None"}}, DuplexMode::OneSided, "Report"},
        {"JobName=Custom.Q3 jobname= wtxt=Custom.A WTXT=Custom.", {{"JobName", ""}, {"Wtxt", "Custom."}},
         DuplexMode::OneSided, "Report"},
        {"noDuplex", {{"Duplex", "false"}}, DuplexMode::OneSided, "Report"},
        {"noDuplex=DuplexTumble", {{"Duplex", std::nullopt}, {"noDuplex", "DuplexTumble"}}, DuplexMode::OneSided,
         "Report"},
    };
    // Each case is checked three times: that libcups reads the string as the table says, that
    // JobOptions::parse agrees with libcups name by name, and what parseJobOptions makes of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        cups_option_t* options = nullptr;
        const int count = cupsParseOptions(c.options.c_str(), 0, &options);
        const JobOptions ours = JobOptions::parse(c.options);
        for (const auto& [name, value] : c.libcups) {
            const char* read = cupsGetOption(name.c_str(), count, options);
            EXPECT_EQ(read ? std::optional<std::string>(read) : std::nullopt, value) << "libcups reads " << name;
            // JobOptions is compared with what libcups actually read, not with the table. A wrong
            // table entry then fails only the line above.
            EXPECT_EQ(ours.get(name), read ? std::optional<std::string_view>(read) : std::nullopt) << name;
        }
        cupsFreeOptions(count, options);
        Job job;
        job.options = c.options;
        const JobChoices s = job.parse();
        EXPECT_EQ(s.duplexNum, c.duplex);
        // "Custom.Q3" yields the title "Q3". With "JobName= Custom.Q3" the blank leaves JobName
        // empty and makes Custom.Q3 an option of its own, so the title stays "Report".
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.watermarkCustomText, c.watermark);
    }
}

TEST(PsJobState, TitleIsUnescapedTwiceAndUserOnce)
{
    Job job;
    // In C++ this is a\\b\"c. Unescaping once gives a\b"c, and twice gives ab"c. The user u\\v is
    // unescaped once to u\v.
    job.title = "a\\\\b\\\"c";
    // Arguments are built by hand because Job::args always passes the user "alice".
    JobChoices s = parseJobOptions(JobOptions::parse(""), JobArguments{"1", "u\\\\v", job.title, "", job.markers.str()},
                                   job.log);
    EXPECT_EQ(s.title, "ab\"c");
    EXPECT_EQ(s.username, "u\\v");
}

TEST(PsJobState, WatermarkMarkerTurnsTheWatermarkOffOnce)
{
    Job job;
    job.options = "Wren=True";
    // The marker file is named from the job id and the title joined by "_". Its content is empty.
    std::string marker = job.markers.write("17_Report", "");
    EXPECT_FALSE(job.parse().watermarkOn);
    // Reading the marker also removes it, so only one job with this id and title loses its
    // watermark.
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(job.parse().watermarkOn);  // the next job with the same id and title
}

TEST(PsJobState, WatermarkMarkerIsNeverFollowedOrTakenOutsideItsDirectory)
{
    Job job;
    job.options = "Wren=True";
    orv::test::TempDir elsewhere("orvps-elsewhere");
    // The target holds "keep" in a separate directory, so a deletion through a link or a path
    // would show as a missing file.
    std::string target = elsewhere.write("victim", "keep");

    // A link is not a marker: it stays, and so does what it points to.
    std::string link = job.markers.str() + "/17_Report";
    // ASSERT, because the checks below mean nothing without the link.
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_TRUE(job.parse().watermarkOn);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(target));

    // A title with "/" names no marker at all, even when such a path exists.
    fs::create_directories(job.markers.path() / "17_x");
    // A real file now sits where joining the id with the title "x/victim" would point. The test
    // expects it to survive.
    job.markers.write("17_x/victim", "keep");
    job.title = "x/victim";
    EXPECT_TRUE(job.parse().watermarkOn);
    EXPECT_TRUE(fs::exists(job.markers.path() / "17_x/victim"));
    // The title contains "../" and the other directory's name, and the target must still exist
    // afterwards.
    job.title = "../" + elsewhere.path().filename().string() + "/victim";
    EXPECT_TRUE(job.parse().watermarkOn);
    EXPECT_TRUE(fs::exists(target));

    // A directory with the marker's name is no marker either.
    job.title = "dir";
    fs::create_directories(job.markers.path() / "17_dir");
    EXPECT_TRUE(job.parse().watermarkOn);
    EXPECT_TRUE(fs::exists(job.markers.path() / "17_dir"));
}

class PsOverrides : public ps::test::LocalAccountSuite {
};

TEST_F(PsOverrides, SettingsFileAppliesToLocalAccountsOnly)
{
    // The local-account branch needs a real account; without one the whole test is skipped with
    // the reason given.
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    orv::test::TempDir root("orvps-root");
    const std::string cfg =
        "CustomJobName=Weekly\\\\ report\nCustomWatermarkSet=Secret\nCustomBox=0012\nCustomAccountID=4711\n"
        "OmCovermodeRadioButtonState=2\nOmCoverModeValue=1\nOmIntLvValue=2\nPins=On\nOmPageinsertValue=3\n"
        "OmPageinsertNums=2,4\n";
    // Option number-up=2 would drop covers, inserts and interleave given as options (see
    // OptionTable). Here the same values come from the file instead.
    const std::string options = "number-up=2 Wtxt=Custom.Ignored";
    for (const std::string& user : {s_account->name(), std::string("orv-no-such-user")}) {
        orv::test::UserFiles files(root.str(), user);
        std::string path = files.write("Office.cfg", cfg);
        // Both users are checked to be classified as intended before their results are compared.
        ASSERT_EQ(isLocalAccount(user), user == s_account->name());

        JobArguments args{"1", user, "Report", options, root.str()};
        StringLogger log;
        JobChoices s = parseJobOptions(JobOptions::parse(options), args, log);
        // Overrides are applied after option parsing, from a UserSettings built with the file and
        // the local-account flag.
        applyOptionFileOverrides(s, UserSettings(SettingsFile(path), isLocalAccount(user)));
        if (user == s_account->name()) {
            EXPECT_EQ(s.title, "Weekly\\ report");
            EXPECT_EQ(s.watermarkCustomText, "Secret");  // the settings file wins over the option
            EXPECT_TRUE(s.accessCodeFlag);
            EXPECT_TRUE(s.accountFlag);
            // Settings-file values apply whatever the number-up value.
            EXPECT_TRUE(s.frontAndBackCovers);
            EXPECT_EQ(s.covermodeCode, kFrontOutside);
            EXPECT_EQ(s.transparencyinterleavingCode, InterleaveMode::PrintedBacking);
            EXPECT_TRUE(s.pageinsertOn);
            EXPECT_EQ(s.pageinsertCode, PageInsertMode::PagesOnBothSides);
            EXPECT_EQ(s.pageinsertValue, "2,4");
        } else {
            EXPECT_EQ(s.title, "Report");
            EXPECT_EQ(s.watermarkCustomText, "Ignored");  // the job's own text, whoever prints
            EXPECT_FALSE(s.accessCodeFlag);
            EXPECT_FALSE(s.accountFlag);
            EXPECT_EQ(s.covermodeCode, 0);
            EXPECT_EQ(s.pageinsertCode, PageInsertMode::Off);
        }
    }
}

// A print dialog's custom job name, notice and account ID are the job's own:
// they win over the settings file, for every user; "off", "Default" and an
// empty custom value leave the settings file's (local accounts). A value the
// device cannot take whole is left out with a warning.
TEST_F(PsOverrides, JobsOwnValuesWinOverTheSettingsFile)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    orv::test::TempDir root("orvps-root");
    const std::string stored = "CustomJobName=Stored\nEMailNotification=stored@example.org\nCustomAccountID=9999\n";
    const std::string local = s_account->name();
    // notice and account are nullopt where the header must carry no notice and the job no account
    // ID. warning defaults to empty, meaning nothing may be logged.
    struct Case {
        std::string user, options, cfg;
        std::string title;
        std::optional<std::string> notice, account;
        std::string warning = {};
    } cases[] = {
        {local, "JobName=Custom.Quarterly Email=Custom.me@example.com OmManagment=Custom.1234", stored, "Quarterly",
         "me@example.com", "1234"},
        {"orv-no-such-user", "JobName=Custom.Quarterly Email=Custom.me@example.com OmManagment=Custom.1234", stored,
         "Quarterly", "me@example.com", "1234"},
        {local, "JobName=off Email=off OmManagment=Default", stored, "Stored", "stored@example.org", "9999"},
        {local, "JobName=Custom. Email=Custom. OmManagment=Custom.", stored, "Stored", "stored@example.org", "9999"},
        {local, "JobName=Custom. Email=Custom. OmManagment=Custom.", "", "Report", std::nullopt, std::nullopt},
        {"orv-no-such-user", "JobName=off Email=off OmManagment=Default", stored, "Report", std::nullopt,
         std::nullopt},
        {local, "OmManagment=Custom.12ab", stored, "Stored", "stored@example.org", "9999",
         "WARNING: Account ID \"12ab\" left out: the printer takes 1 to 8 digits\n"},
        {local, "Email=Custom.a\\\"b@example.com", "", "Report", std::nullopt, std::nullopt,
         "WARNING: E-mail notice to \"a\"b@example.com\" left out: a PJL value cannot carry the address whole\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + " " + c.options + " / " + c.cfg);
        orv::test::UserFiles files(root.str(), c.user);
        const std::string path = files.write("Office.cfg", c.cfg);
        JobArguments args{"1", c.user, "Report", c.options, root.str()};
        StringLogger log;
        const JobOptions options = JobOptions::parse(c.options);
        JobChoices s = parseJobOptions(options, args, log);
        // The same settings feed both the overrides and buildJobHeader.
        const UserSettings settings(SettingsFile(path), isLocalAccount(c.user));
        applyOptionFileOverrides(s, settings);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.accountId, c.account);
        const std::string header = buildJobHeader(s, options, settings);
        const std::size_t at = header.find("@PJL SET OJOBFINISHNOTICE=\"");
        // 27 is the length of "@PJL SET OJOBFINISHNOTICE=\"". The notice runs from there to the
        // next double quote, and it is nullopt when the line is absent.
        EXPECT_EQ(at == std::string::npos ? std::nullopt
                                          : std::optional(header.substr(at + 27, header.find('"', at + 27) - at - 27)),
                  c.notice);
        // The log must match the warning exactly, so any extra line fails the case.
        EXPECT_EQ(log.text(), c.warning);
    }
}

TEST_F(PsOverrides, RawWatermarkOptionCountsOnlyWhenCustom)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    for (auto [options, expected] : {std::pair{"Wtxt=Custom.My\\ Mark", "My Mark"}, std::pair{"Wtxt=Draft", ""}}) {
        JobArguments args{"1", s_account->name(), "Report", options, "/nonexistent"};
        StringLogger log;
        JobChoices s = parseJobOptions(JobOptions::parse(options), args, log);
        // There is no settings file at all, only the local flag, so only the option can set the
        // text.
        applyOptionFileOverrides(s, UserSettings(std::nullopt, true));
        EXPECT_EQ(s.watermarkCustomText, expected) << options;
    }
}

} // namespace
} // namespace orv::ps
