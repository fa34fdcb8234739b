// Setup features: the device's view (Ghostscript trace) of duplex, hold,
// account and watermark rewrites in real pstops jobs, and the media code that
// covers, inserts and backing sheets take out of the document.

#include "filters/postscript/JobOptions.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/Setup.h"
#include "filters/postscript/Spool.h"
#include "filters/postscript/TextHelpers.h"
#include "filters/postscript/UserSettings.h"
#include "tests/filters/postscript/PsRun.h"
#include "tests/support/LocalAccount.h"

#include <gtest/gtest.h>

namespace orv::ps {
namespace {

using test::PsRun;

std::string setupSection(const std::string& text)
{
    std::size_t from = text.find("%%BeginSetup");
    std::size_t to = text.find("%%EndSetup\n", from);
    return text.substr(from, to + 11 - from);
}

class PsSetup : public test::LocalAccountSuite {
protected:

    // Runs the job for the user with settings, returns the device's trace.
    test::DeviceTrace trace(const std::string& job, const std::string& user, const std::string& cfg,
                            const std::string& options = "")
    {
        PsRun run;
        orv::test::UserFiles files(run.root.str(), user);
        files.write("Office.cfg", cfg);
        EXPECT_EQ(run.run(job, user, options), RunResult::Ok) << run.log.text();
        m_output = run.output;
        return test::renderTrace(run.output);
    }
    std::string m_output;
};

TEST_F(PsSetup, DuplexBlockFollowsTheJobsMode)
{
    struct Case {
        std::string option;
        std::vector<std::string> calls;
    } cases[] = {
        {"Duplex=DuplexTumble", {"setduplexmode true", "settumble true"}},
        {"Duplex=DuplexNoTumble", {"setduplexmode true", "settumble false"}},
        {"Duplex=None", {"setduplexmode false", "settumble false"}},
    };
    // The document's own feature code says otherwise: the job's mode wins.
    std::string job = test::pstopsJob(test::psDocument(2), "Duplex=DuplexNoTumble");
    for (const auto& c : cases) {
        auto t = trace(job, "orv-no-such-user", "", c.option);
        std::vector<std::string> calls = t.matching("setduplexmode");
        auto tumble = t.matching("settumble");
        calls.insert(calls.end(), tumble.begin(), tumble.end());
        EXPECT_EQ(calls, c.calls) << c.option << t.errors;
        EXPECT_EQ(t.pages(), 2);
    }
}

TEST_F(PsSetup, PrivatePrintUserBoxAndAccountNumber)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    const std::string local = s_account->name();
    std::string job = test::pstopsJob(test::psDocument(2), "");
    struct Case {
        std::string user, cfg, options;
        std::string collate;  // the device's hold settings, "" for the PPD's own block
        std::string account;
    } cases[] = {
        {local, "PrivatePrint=True\nAccessCode=1234\n", "", "collate 1 1234 ", "setmanagementnumber (0)"},
        {local, "PrivatePrint=True\n", "AccessCodeValue=1", "collate 1 7261 ", "setmanagementnumber (0)"},
        {local, "CustomBox=0012\nCustomBoxPassword=p(w)\n", "", "collate 4 p(w) [12]", "setmanagementnumber (0)"},
        {local, "CustomBox=0007\n", "", "collate 4 [7]", "setmanagementnumber (0)"},
        {local, "CustomBox=12;x\n", "", "", "setmanagementnumber (0)"},  // not a number: the PPD's code stays
        {local, "CustomAccountID=4711\n", "", "", "setmanagementnumber (4711)"},
        {local, "CustomAccountID=47)11\n", "", "", "setmanagementnumber (0)"},
        // Not a local account: no private print, no account number; the user box is for everyone.
        {"orv-no-such-user", "PrivatePrint=True\nCustomAccountID=4711\n", "AccessCodeValue=1", "", "setmanagementnumber (0)"},
        {"orv-no-such-user", "CustomBox=0012\n", "AccessCodeValue=1", "collate 4 [12]", "setmanagementnumber (0)"},
    };
    for (const auto& c : cases) {
        auto t = trace(job, c.user, c.cfg, c.options);
        auto collate = t.matching("collate");
        EXPECT_EQ(collate.empty() ? "" : collate[0], c.collate) << c.cfg << t.errors;
        EXPECT_EQ(t.matching("setmanagementnumber"), std::vector<std::string>{c.account}) << c.cfg;
        EXPECT_EQ(t.pages(), 2) << c.cfg;
    }
}

// The account ID a print dialog sends ("Custom." and the digits, pstops
// writing the custom feature) or the settings application stores with
// lpoptions (the bare ID, pstops writing the PPD's "Default") reaches the
// device once, whoever prints, over the settings file's; one that is empty or
// no number of 1 to 8 digits leaves the settings file's, never a part of it.
TEST_F(PsSetup, JobsOwnAccountIdReachesTheDeviceOnce)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    const std::string local = s_account->name();
    struct Case {
        std::string options; // the job's, also given to pstops
        std::string user, cfg;
        std::string account;
        bool warned = false;
    } cases[] = {
        {"OmManagment=Custom.1234", local, "", "setmanagementnumber (1234)"},
        {"OmManagment=Custom.1234", local, "CustomAccountID=9999\n", "setmanagementnumber (1234)"},
        {"OmManagment=Custom.1234", "orv-no-such-user", "", "setmanagementnumber (1234)"},
        {"OmManagment=Custom.MG0042", local, "", "setmanagementnumber (0042)"},
        {"OmManagment=4711", local, "", "setmanagementnumber (4711)"},
        {"ommanagment=Custom.77", local, "", "setmanagementnumber (77)"},
        {"OmManagment=Custom.", local, "CustomAccountID=9999\n", "setmanagementnumber (9999)"},
        {"OmManagment=Default", local, "CustomAccountID=9999\n", "setmanagementnumber (9999)"},
        {"OmManagment=Custom.12ab", local, "CustomAccountID=9999\n", "setmanagementnumber (9999)", true},
        {"OmManagment=Custom.12ab", local, "", "setmanagementnumber (0)", true},
        {"OmManagment=Custom.999999999999", local, "", "setmanagementnumber (0)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options + " " + c.cfg);
        const std::string job = test::pstopsJob(test::psDocument(2), c.options);
        PsRun run;
        orv::test::UserFiles files(run.root.str(), c.user);
        files.write("Office.cfg", c.cfg);
        ASSERT_EQ(run.run(job, c.user, c.options), RunResult::Ok) << run.log.text();
        const auto t = test::renderTrace(run.output);
        EXPECT_EQ(t.matching("setmanagementnumber"), std::vector<std::string>{c.account}) << t.errors;
        EXPECT_EQ(t.pages(), 2) << t.errors;
        EXPECT_EQ(run.log.text().find("WARNING: Account ID") != std::string::npos, c.warned) << run.log.text();
    }
}

TEST_F(PsSetup, WatermarkTextWithParenthesesAndBackslashRenders)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    std::string job = test::pstopsJob(test::psDocument(2), "Wren=True Wsize=S36");
    auto t = trace(job, s_account->name(), "CustomWatermarkSet=a(b)c\\d)\n", "Wren=True");
    EXPECT_EQ(t.exitStatus, 0) << t.errors;
    EXPECT_EQ(t.pages(), 2);
    EXPECT_NE(m_output.find("/WMTEXT (a\\(b\\)c\\\\d\\)) def\n"), std::string::npos);
    EXPECT_EQ(m_output.find("(Draft)"), std::string::npos);
    auto pages = test::renderGray(m_output);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages)
        EXPECT_GT(page.dark(), 100);
}

// writeSetup alone over the setup section of a job.
struct SetupRun {
    std::string output;
    SheetMedia media;

    SetupRun(const std::string& job, const JobChoices& choices, int pageCount,
             const std::string& user = "orv-no-such-user", std::optional<std::string> cfgPath = std::nullopt)
    {
        orv::test::TempDir dir;
        std::string error;
        auto spool = Spool::create(dir.str(), error);
        std::istringstream in(job);
        spool->fill(in, error);
        spool->rewind();
        std::string_view line;
        while (spool->nextLine(line) && !startsWith(line, "%%BeginSetup")) {
        }
        spool->unreadLine();
        std::ostringstream out;
        UserSettings settings(std::move(cfgPath), isLocalAccount(user));
        DocumentFacts document;
        document.pageCount = pageCount;
        media = writeSetup(*spool, out, choices, document, settings, RunFlags{}, "");
        output = out.str();
        // What follows the section is left for the pages.
        std::string rest;
        char block[4096];
        while (std::size_t n = spool->readBlock(block, sizeof block))
            rest.append(block, n);
        output += "<REST>" + rest;
    }
};

TEST(PsSetupCapture, CoverInsertAndBackingMediaLeaveTheDocument)
{
    // Two-line cover code, one-line insert and backing code.
    std::string job = test::pstopsJob(test::psDocument(4), "CvrM=Tray2 Pmed=Tray4 Tmed=Tray6 InputSlot=Tray1");
    JobChoices s;
    s.covermodeCode = kFrontOutside | kBackOutside;
    s.transparencyinterleavingCode = InterleaveMode::BlankBacking;
    s.pageinsertCode = PageInsertMode::BlankSheet;
    s.inputSlot = "Tray1";
    SetupRun r(job, s, 4);
    const SheetMedia& st = r.media;

    const std::string guardOpen = "\nmark{\n\n<</ManualFeed false /MediaType (None) /DeferredMediaSelection true >> setpagedevice\n";
    EXPECT_EQ(st.frontCoverStr, guardOpen + "%front cover\nuserdict /OrvCover 2 put\n\n"
                                            "<</ManualFeed false /MediaPosition 2>> setpagedevice\n\n}stopped cleartomark\n");
    EXPECT_EQ(st.backCoverStr, guardOpen + "%back cover\nuserdict /OrvCover 2 put\n\n"
                                           "<</ManualFeed false /MediaPosition 2>> setpagedevice\n\n}stopped cleartomark\n"
                                           "showpage\n\n");
    EXPECT_EQ(st.pimediaStr, guardOpen + "<</ManualFeed false /MediaPosition 4>> setpagedevice\n\n\n}stopped cleartomark\n\n");
    EXPECT_EQ(st.timediaStr, guardOpen + "<</ManualFeed false /MediaPosition 6>> setpagedevice\n\n\n}stopped cleartomark\n\n");
    EXPECT_EQ(st.inputTrayStr, "<</ManualFeed false /MediaPosition 1>> setpagedevice\n");
    // The MediaType feature comes after the InputSlot one in this job: its capture wins.
    EXPECT_EQ(st.mediaTypeStr, "<</MediaType (Plain)>> setpagedevice\n");
    EXPECT_EQ(st.cvmediaStr, " ");

    std::string section = setupSection(r.output);
    EXPECT_EQ(section.find("MediaPosition 2"), std::string::npos);
    EXPECT_EQ(section.find("MediaPosition 4"), std::string::npos);
    EXPECT_EQ(section.find("MediaPosition 6"), std::string::npos);
    EXPECT_NE(section.find("%%BeginFeature: *InputSlot Tray1\n<</ManualFeed false /MediaPosition 1>> setpagedevice\n"),
              std::string::npos);
    EXPECT_NE(r.output.find("%%EndSetup\n<REST>%%Page: 1 1\n"), std::string::npos);
}

TEST(PsSetupCapture, FeaturesOfFunctionsThatAreOffAreEmptied)
{
    std::string job = test::pstopsJob(test::psDocument(2), "CvrM=Tray2");
    SetupRun r(job, JobChoices{}, 2);
    std::string section = setupSection(r.output);
    EXPECT_NE(section.find("[{\n%%BeginFeature:\n%%EndFeature\n} stopped cleartomark\n"), std::string::npos);
    EXPECT_EQ(section.find("*CvrM"), std::string::npos);
    EXPECT_EQ(section.find("OrvCover"), std::string::npos);  // its second code line goes too
    EXPECT_EQ(section.find("*Pmed"), std::string::npos);
    EXPECT_EQ(section.find("*Tmed"), std::string::npos);
}

TEST(PsSetupCapture, OnePageAndTwoPageCoverAdjustments)
{
    JobChoices s;
    DocumentFacts onePage;
    onePage.pageCount = 1;
    for (auto [before, after] : {std::pair{kFrontOutside | kBackOutside, kFrontOutside},
                                 std::pair{kFrontOutside | kFrontInside, kFrontOutside},
                                 std::pair{kBackOutside | kBackInside, kBackInside},
                                 std::pair{kFrontInside | kBackInside, kFrontInside}}) {
        s.covermodeCode = before;
        EXPECT_EQ(coverModeFor(s, onePage), after) << before;
    }
    // Two pages both on the front cover with a back cover: the back cover text ejects what is left.
    std::string job = test::pstopsJob(test::psDocument(2), "CvrM=Tray1");
    JobChoices two;
    two.covermodeCode = kFrontOutside | kFrontInside | kBackOutside;
    SetupRun r(job, two, 2);
    EXPECT_TRUE(r.media.backCoverStr.starts_with("\nsetpagedevice\n\nmark{\n")) << r.media.backCoverStr;
    EXPECT_TRUE(r.media.backCoverStr.ends_with("\nshowpage\n"));
    EXPECT_TRUE(r.media.frontCoverStr.ends_with("}stopped cleartomark\n"));  // front pages printed on it: no page end
}

// Colour adjustment keeps the scan going past the first "%%EndSetup", for a
// second setup section that comes before the pages; the scan and the copy of
// the rest of the section stop at the first page comment, which is left with
// the pages, and no second "%%EndSetup" is written.
TEST(PsSetupCapture, ScanPastTheFirstEndSetupStopsAtThePages)
{
    JobChoices colour;
    colour.colorJob = true;
    colour.hueMaster = 5;
    const std::string job = test::pstopsJob(test::psDocument(3), "");
    const std::string pages = job.substr(job.find("%%Page: 1 1\n"));
    auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };

    // The watermark variables the setup left on top of the dictionary stack go to userdict.
    const std::string toUserdict = "[/WMTEXT /WMFONT /WMSIZE /WMANGLE /WMCOLOR /WMTYPE /WMTRANSPARENT /WMFLAG "
                                   "/WMINTENSITY]{dup where{1 index get userdict 3 1 roll put}{pop}ifelse}forall\n";

    // A task that never clears (the watermark text) and one whose feature is
    // missing (a job without a MediaType feature).
    for (const char* missing : {"", "%%BeginFeature: *MediaType"}) {
        std::string input = job;
        if (*missing)
            input.replace(input.find(missing), std::string_view(missing).size(), "%%BeginFeature: *Other");
        JobChoices s = colour;
        s.watermarkCustomText = "Mine";
        s.watermarkOn = true;
        s.orientationFlag = true;
        s.covermodeCode = kFrontOutside;
        SetupRun r(input, s, 3);
        EXPECT_EQ(count(r.output, "%%EndSetup"), 1) << missing;
        // The watermark's turn still ends the section.
        EXPECT_TRUE(r.output.ends_with("%%EndSetup\n/WMANGLE WMANGLE 90 sub def\n" + toUserdict + "<REST>" + pages)) << missing;
        EXPECT_NE(r.media.frontCoverStr.find("MediaPosition 2"), std::string::npos) << missing;
    }

    // A second setup section still has its features scanned and rewritten.
    {
        const std::string cover = "[{\n%%BeginFeature: *CvrM Tray2\nuserdict /OrvCover 2 put\n"
                                  "<</ManualFeed false /MediaPosition 2>> setpagedevice\n%%EndFeature\n} stopped cleartomark\n";
        std::string input = job;
        input.erase(input.find(cover), cover.size());
        input.insert(input.find("%%Page: 1 1\n"), "%%BeginSetup\n" + cover + "%%EndSetup\n");
        JobChoices s = colour;
        s.covermodeCode = kFrontOutside;
        SetupRun r(input, s, 3);
        EXPECT_NE(r.media.frontCoverStr.find("MediaPosition 2"), std::string::npos);
        EXPECT_EQ(count(r.output, "MediaPosition 2"), 0);
        EXPECT_EQ(count(r.output, "%%EndSetup"), 2);
        EXPECT_TRUE(r.output.ends_with("%%EndSetup\n<REST>" + pages));
    }

    // Every task done between the first "%%EndSetup" and the pages: the rest is
    // copied up to the first page comment (a page end right before it gets
    // the watermark as the section's rules give it).
    for (const char* pageEnd : {"", "showpage\n"}) {
        const std::string duplex = "[{\n%%BeginFeature: *Duplex None\nstatusdict begin false setduplexmode end\n"
                                   "%%EndFeature\n} stopped cleartomark\n";
        std::string input = job;
        input.erase(input.find(duplex), duplex.size());
        input.insert(input.find("%%Page: 1 1\n"), duplex + "% after the tasks\n" + pageEnd);
        JobChoices s = colour;
        s.duplexNum = DuplexMode::Tumble;
        s.watermarkOn = true;
        SetupRun r(input, s, 3);
        EXPECT_EQ(count(r.output, "%%EndSetup"), 1);
        EXPECT_NE(r.output.find("%%EndSetup\n[{\n%%BeginFeature: *Duplex DuplexTumble\n"), std::string::npos);
        const std::string drawn = *pageEnd ? "WMTRANSPARENT {DrawWatermark}{DrawOverlay}ifelse \nshowpage\n" : "";
        EXPECT_TRUE(r.output.ends_with("% after the tasks\n" + drawn + toUserdict + "<REST>" + pages)) << pageEnd;
    }
}

TEST_F(PsSetup, FeatureBlockWithoutEndLeavesTheJobIntact)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    const std::string setup = "%%BeginSetup\n[{\n%%BeginFeature: *OmManagment Default\n"
                              "(0) statusdict /setmanagementnumber get exec\n} stopped cleartomark\n%%EndSetup\n";
    std::string doc = test::psDocument(2);
    doc.replace(doc.find("%%BeginSetup\n%%EndSetup\n"), 24, setup);
    PsRun run;
    orv::test::UserFiles files(run.root.str(), s_account->name());
    files.write("Office.cfg", "CustomAccountID=4711\n");
    ASSERT_EQ(run.run(doc, s_account->name(), "ColorModel=CMYK"), RunResult::Ok);
    EXPECT_EQ(setupSection(run.output), setup);
    EXPECT_NE(run.output.find("%%EndSetup\n%%Page: 1 1\n"), std::string::npos);
    EXPECT_EQ(test::renderTrace(run.output).pages(), 2);
}

} // namespace
} // namespace orv::ps
