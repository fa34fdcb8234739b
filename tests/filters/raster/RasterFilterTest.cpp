// The raster filter's road driven in process: raster streams written by
// libcupsimage go in, the printer stream comes out and is decoded back.

#include "common/Cipher.h"
#include "common/Clock.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/raster/Dithering.h"
#include "filters/raster/PageHeaderCheck.h"
#include "filters/raster/RasterFilter.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/support/CancelAfter.h"
#include "tests/support/RecordingUsageReporter.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <sys/stat.h>

namespace orv::raster {
namespace {

using test::makeHeader;
using test::makePage;
using test::Row;
using test::TestPage;
using test::writeRaster;

// The PJL universal exit sequence; trailer() puts it before and after the end-of-job lines, so
// each expected job ending in these tests is built from it.
const std::string kUelText = "\033%-12345X";
// The fixture PPD used together with DeviceFlags::sfpDevice; PpdDefaultsSettingsFileAndUsageReport
// expects its staple default and its page offset in the output.
const std::string kSfpPpd = ORV_TEST_FIXTURES "/ppd/orvalin-raster-sfp.ppd";

// Builds the exact bytes the filter ends a job with, whether it printed, failed or was cancelled.
// The name is the job name from the PJL JOB line; tests expect it empty when no page was read
// (empty input, a bad first header, a stream that is not raster), so trailer("") is only the exit
// sequence, two PJL lines and the exit sequence again.
std::string trailer(const std::string& name)
{
    return kUelText + "@PJL EOJ NAME=\"" + name + "\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n" + kUelText;
}

using orv::test::CancelAfter;

// The inputs of one in-process run. The six default arguments stand for queue, job id, user,
// title, copies and options; runJob adds the seventh, the raster file, only when exactly six are
// present, so a test that resizes to 5 or 8 or pushes its own path keeps its count.
struct JobSpec {
    std::vector<std::string> args{"Office", "42", "alice", "Report", "1", ""};
    // Left empty, the filter runs without a PPD; tests that need one fill it with a fixture path.
    std::optional<std::string> ppd;
    std::optional<std::string> userEnv;
    // Returned by the flag lookup in the context for any queue name, standing in for the
    // scheduler's answer.
    DeviceFlags flags;
    // Null means runJob passes its own NoCancel.
    CancelSignal* cancel = nullptr;
    // 1 GiB by default, far above any test page; PageBuffersBeyondTheLimitFailTheJob lowers it to
    // 1000 bytes.
    std::size_t memoryLimit = std::size_t(1) << 30;
    // When set, the filter writes here and Outcome::out, taken from runJob's own stream, stays
    // empty.
    std::ostream* out = nullptr;
};

// What a run leaves behind: the filter's result, the raw device bytes, the log text (the filter's
// standard-error lines), those bytes decoded back to pages and PJL, and the usage reports the
// recorder kept.
struct Outcome {
    RasterResult result;
    std::string out;
    std::string log;
    test::DecodedJob decoded;
    std::vector<UsageReport> reports;
};

// Runs the filter in this process against a StringLogger, a clock fixed at a zeroed time and a
// recording usage reporter; consent is handed to the reporter and only the reports it sent come
// back, so the default false expects none.
Outcome runJob(const std::string& raster, JobSpec spec = {}, bool consent = false)
{
    // The raster file lives in this directory, which is removed when runJob returns, after the
    // filter has finished with it.
    orv::test::TempDir dir("orvraster");
    if (spec.args.size() == 6)
        spec.args.push_back(dir.write("job.ras", raster));
    StringLogger log;
    FixedClock clock(std::tm{});
    orv::test::RecordingUsageReporter usage;
    usage.consent = consent;
    NoCancel noCancel;
    // The aggregate is filled in declaration order: the job's common context (arguments, PPD, user
    // from the environment, data root, logger, clock, usage reporter), then the device-flag lookup
    // that ignores its queue argument, then the cancel signal, two members left at their defaults,
    // and the memory limit last.
    RasterFilterContext ctx{
        {spec.args, spec.ppd, spec.userEnv, ORV_TEST_DATA_ROOT, log, clock, usage},
        [&](const std::string&) { return spec.flags; },
        spec.cancel ? *spec.cancel : noCancel,
        {},
        {},
        spec.memoryLimit,
    };
    std::ostringstream out;
    Outcome o;
    // With spec.out set, output goes there, so only the log and result carry information;
    // FailedWriteIsAnError uses this.
    o.result = runRasterFilter(ctx, -1, spec.out ? *spec.out : out);
    o.out = out.str();
    o.log = log.text();
    // Decoding runs on each output, failed and cancelled ones included, so tests can check that
    // even a stopped job parses and how many pages it held.
    o.decoded = test::decodePcl(o.out);
    o.reports = usage.sent;
    return o;
}

// A fixed byte pattern of x and y, so a page can be built again for comparison; the arithmetic is
// unsigned and wraps, and the shift keeps the top byte of the 32-bit product. noise(0, 0) is 0.
std::uint8_t noise(unsigned x, unsigned y)
{
    return static_cast<std::uint8_t>((x * 131 + y * 71 + (x * y) % 17) * 2654435761u >> 24);
}

// Every third row blank, and the last rows too.
std::uint8_t sparse(unsigned x, unsigned y)
{
    // For a 50-row page rows 1, 4, 7 and so on are zero, and rows 40 to 49; the round-trip tests
    // rely on those trailing ten rows being dropped.
    return y % 3 == 1 || y >= 40 ? 0 : noise(x, y);
}

TEST(RasterFilter, EmptyStreamWritesOnlyTheTrailer)
{
    // No header is ever read, so the result is NoPages and the trailer carries an empty name, but
    // it is still written.
    Outcome o = runJob("");
    EXPECT_EQ(o.result, RasterResult::NoPages);
    EXPECT_EQ(o.out, trailer(""));
    EXPECT_TRUE(o.log.ends_with("ERROR: No pages found!\n")) << o.log;
}

TEST(RasterFilter, ArgumentCountsAndTheSecretFreeTrace)
{
    // Five arguments are too few and eight too many; resize keeps the first count of the eight
    // listed.
    for (std::size_t count : {5u, 8u}) {
        JobSpec spec;
        spec.args = {"Office", "42", "alice", "Report", "1", "AccessCodeValue=1234", "f", "x"};
        spec.args.resize(count);
        // No raster is written because runJob only adds a file when six arguments are given.
        Outcome o = runJob("", spec);
        EXPECT_EQ(o.result, RasterResult::BadArguments);
        EXPECT_EQ(o.out, "");
        std::string expected = "Starting orvfilter_pcl\narg1 Office\narg2 42\narg3 alice\narg4 Report\narg5 1\n";
        // With five arguments the trace names the missing sixth and seventh as (null); with eight
        // it stops at the seventh. The access code's value is masked as *** while its name stays.
        expected += count == 5 ? "arg6 (null)\narg7 (null)\n" : "arg6 AccessCodeValue=***\narg7 f\n";
        expected += "ERROR: rastertopcl job-id user title copies options [file]\n";
        EXPECT_EQ(o.log, expected) << count;
    }

    JobSpec spec;
    // Both login options are masked by name and Coll keeps its value; the next check looks for a
    // prefix of the masked login ID anywhere in the log.
    spec.args[5] = "OmUserLoginIDValue=cc986076dcfd304d OmUserLoginPasswordValue=5bf93913a6009b0a Coll=True";
    Outcome o = runJob("", spec);
    EXPECT_NE(o.log.find("arg6 OmUserLoginIDValue=*** OmUserLoginPasswordValue=*** Coll=True\n"), std::string::npos);
    EXPECT_EQ(o.log.find("cc98"), std::string::npos);

    // A title or user cannot put a line of its own before the scheduler.
    spec.args[2] = "eve\nPPD: DefaultStpl=Front";
    spec.args[3] = "Report\r\nATTR: printer-info=x";
    o = runJob("", spec);
    EXPECT_NE(o.log.find("arg3 eve?PPD: DefaultStpl=Front\narg4 Report??ATTR: printer-info=x\n"), std::string::npos)
        << o.log;
    EXPECT_EQ(o.log.find("\nPPD:"), std::string::npos);
    EXPECT_EQ(o.log.find("\nATTR:"), std::string::npos);
}

// Each option is read by its whole name and its own value, as
// cupsParseOptions splits the options text (quotes and backslashes taken
// away), never from a piece of another option's name or value; Rotate turns
// the pages only when it is switched on.
TEST(RasterFilter, JobOptionsAreReadByTheirWholeNames)
{
    // One option text for arg6, whether the page should come out rotated, the job name expected in
    // the PJL JOB line, and strings that must or must not appear in the output.
    struct Case {
        std::string options;
        bool rotated;
        std::string jobName;
        std::vector<std::string> present = {};
        std::vector<std::string> absent = {};
    };
    // Rotate is off for Off and False and on for On, True, a lower-case name with YES, and a bare
    // name. A value holding the word Rotate, quoted or with an escaped space, turns nothing on;
    // "Custom.Rotate pages" comes out as "Rotate pages". JobName=off falls back to the title, a
    // CustomJobName among the options notwithstanding. Options prefixed Old and a JobName whose
    // value looks like CaHr=5 must not set the option they resemble.
    const Case cases[] = {
        {"Coll=True Rotate=Off", false, "Report"},
        {"Coll=True Rotate=False", false, "Report"},
        {"Rotate=On", true, "Report"},
        {"Rotate=True", true, "Report"},
        {"Coll=True rotate=YES", true, "Report"},
        {"Coll=True Rotate", true, "Report"}, // a bare name is true
        {"Coll=True JobName=Custom.Rotate\\ pages", false, "Rotate pages"},
        {"Coll=True JobName=Quarterly\\ Rotate", false, "Quarterly Rotate"},
        {"JobName=\"My report\" number-up=1", false, "My report"},
        {"CustomJobName=abc JobName=off", false, "Report"},
        {"OldOmManagment=5 OmManagment=MG77", false, "Report", {"@PJL SET OJOBMANAGERCODE=77\r\n"}},
        {"CaColorSpace=1 OldCaCR=9 CaCR=2", false, "Report", {"@PJL SET ORGBLEVELR=2.000000\n"},
         {"ORGBLEVELR=9"}},
        {"CaColorSpace=0 CaHueMaster=0 JobName=CaHr=5", false, "CaHr=5", {}, {"@PJL SET OHUER"}},
    };
    // One small 1-bit page shared by all cases; only the options text changes between runs.
    const cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 64, 8, 300);
    const std::string raster = writeRaster({makePage(h, noise)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        JobSpec spec;
        spec.args[5] = c.options;
        Outcome o = runJob(raster, spec);
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        ASSERT_EQ(o.decoded.pages.size(), 1u) << o.decoded.error;
        const std::vector<std::string>& commands = o.decoded.pages[0].commands;
        // The page's orientation command, looked for among its decoded commands: 2 when rotated, 0
        // otherwise.
        const std::string orientation = c.rotated ? "&l2O" : "&l0O";
        EXPECT_NE(std::find(commands.begin(), commands.end(), orientation), commands.end())
            << ::testing::PrintToString(commands);
        // The JOB line ends with a bare LF, unlike the SET lines written with CR LF elsewhere.
        EXPECT_NE(o.out.find("@PJL JOB NAME=\"" + c.jobName + "\"\n"), std::string::npos) << o.out.substr(0, 600);
        for (const std::string& line : c.present)
            EXPECT_NE(o.out.find(line), std::string::npos) << line << "\n" << o.out.substr(0, 600);
        for (const std::string& text : c.absent)
            EXPECT_EQ(o.out.find(text), std::string::npos) << text;
    }
}

// The filter reads its secret options by any spelling of their names
// (cupsGetOption ignores case): whatever reaches the device must never be
// on standard error, however the option was written.
TEST(RasterFilter, TraceNeverHoldsASecretTheDeviceGets)
{
    // The login values are given ciphered and the device lines carry them deciphered, so the trace
    // must hold neither form; the access code reaches the device unchanged.
    const std::string accessCode = "4711";
    const std::string loginId = "cc986076dcfd304d";       // "alice"
    const std::string loginPassword = "5bf93913a6009b0a"; // "Secret99"
    struct Case {
        std::string options;
        std::vector<std::string> deviceLines;
        std::vector<std::string> secrets;
    };
    // Builds a private-print case with the access code under one spelling of its name; before lets
    // a case put a space ahead of the equals sign, and the device must still get the code.
    auto hold = [&](const std::string& name, const std::string& before = "=") {
        return Case{"OCCollate1=PrivatePrint " + name + before + accessCode,
                    {"@PJL SET HOLDKEY=\"" + accessCode + "\"\r\n"},
                    {accessCode}};
    };
    // Builds a login case from two name spellings; its secrets are both ciphered values and the
    // deciphered password.
    auto login = [&](const std::string& id, const std::string& password) {
        return Case{id + "=" + loginId + " " + password + "=" + loginPassword,
                    {"@PJL SET OLOGINID=\"alice\"\r\n", "@PJL SET OLOGINPWD=\"Secret99\"\r\n"},
                    {loginId, loginPassword, "Secret99"}};
    };
    // Four spellings of the access-code name, the spaced separator, the options wrapped in braces
    // (only HOLDKEY with its value is looked for there), and four spellings of the login names,
    // the last mixing case inside Id and PassWord.
    const Case cases[] = {
        hold("AccessCodeValue"),
        hold("accesscodevalue"),
        hold("ACCESSCODEVALUE"),
        hold("aCcEsScOdEvAlUe"),
        hold("AccessCodeValue", " ="),
        {"{OCCollate1=PrivatePrint accesscodevalue=" + accessCode + "}", {"HOLDKEY=\"4711\""}, {accessCode}},
        login("OmUserLoginIDValue", "OmUserLoginPasswordValue"),
        login("omuserloginidvalue", "omuserloginpasswordvalue"),
        login("OMUSERLOGINIDVALUE", "OMUSERLOGINPASSWORDVALUE"),
        login("OmUserLoginIdValue", "OmUserLoginPassWordValue"),
    };
    const cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 64, 8, 300);
    const std::string raster = writeRaster({makePage(h, noise)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        JobSpec spec;
        spec.args[5] = c.options;
        Outcome o = runJob(raster, spec);
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        for (const std::string& line : c.deviceLines)
            EXPECT_NE(o.out.find(line), std::string::npos) << line;
        for (const std::string& secret : c.secrets)
            EXPECT_EQ(o.log.find(secret), std::string::npos) << secret << " in\n" << o.log;
    }
}

// The settings file is made a FIFO, which a read would wait on with no writer; the filter refuses
// it as not a regular file, warns once and takes the title as job name, since JobName=off leaves
// the name to the settings file.
TEST(RasterFilter, RefusedSettingsFileIsNamedOncePerJob)
{
    // A per-user directory under the test data root; the filter looks for
    // <root>/<user>/<queue>.cfg, as the lpoptions file lines show.
    orv::test::UserFiles user(ORV_TEST_DATA_ROOT, orv::test::uniqueUserName("rasfifo"));
    ASSERT_EQ(mkfifo((user.dir() + "/Office.cfg").c_str(), 0644), 0);
    JobSpec spec;
    spec.args[2] = user.user();
    spec.args[5] = "JobName=off";
    const cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 64, 8, 300);
    Outcome o = runJob(writeRaster({makePage(h, noise)}), spec);
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    EXPECT_NE(o.out.find("@PJL JOB NAME=\"Report\""), std::string::npos);
    const std::string warning =
        "WARNING: Cannot read settings file \"" + user.dir() + "/Office.cfg\": it is not a regular file\n";
    EXPECT_NE(o.log.find(warning), std::string::npos) << o.log;
    // The first and last match coincide, so the warning appears exactly once.
    EXPECT_EQ(o.log.find(warning), o.log.rfind(warning));
    // Every lookup still names the path it reads: the one warning covers several.
    std::size_t lookups = 0;
    // Counts the lookup lines by searching on from one past each hit.
    for (std::size_t at = o.log.find("lpoptions file: "); at != std::string::npos; at = o.log.find("lpoptions file: ", at + 1))
        ++lookups;
    EXPECT_GE(lookups, 2u);
}

// However many keys the job looks up, its settings file is read once (its
// path still named at every lookup); over the size limit it is no file: one
// warning, not a byte of it read, and the job prints without it.
TEST(RasterFilter, SettingsFileReadOncePerJobAndNotAtAllOverTheLimit)
{
    // One file exactly at kSettingsFileLimit, which is still used, and one of 1 GiB, which is not.
    for (const long long size : {kSettingsFileLimit, 1LL << 30}) {
        SCOPED_TRACE(size);
        const bool used = size <= kSettingsFileLimit;
        orv::test::UserFiles user(ORV_TEST_DATA_ROOT, orv::test::uniqueUserName("rasbig"));
        const std::string path = user.write("Office.cfg", "CustomJobName=Quarterly\n");
        // The first line still names the job; if the file is read, the job name is Quarterly.
        orv::test::makeSparse(path, static_cast<std::uint64_t>(size));
        JobSpec spec;
        spec.args[2] = user.user();
        spec.args[5] = "JobName=off";
        const std::string raster = writeRaster({makePage(makeHeader(CUPS_CSPACE_K, 1, 8, 2), noise)});
        const std::uint64_t before = orv::test::bytesReadSoFar();
        Outcome o = runJob(raster, spec, true);
        // Bytes read during the run may exceed the file's size by at most 1 MiB of slack, or only
        // the slack when the file is over the limit; reading a used file twice would pass the
        // bound once it is larger than the slack.
        EXPECT_LE(orv::test::bytesReadSoFar() - before, static_cast<std::uint64_t>(used ? size : 0) + (1u << 20));
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        // JobName=off lets the settings file name the job; an ignored file leaves the title
        // Report.
        EXPECT_NE(o.out.find(std::string("@PJL JOB NAME=\"") + (used ? "Quarterly" : "Report") + "\""), std::string::npos);
        EXPECT_EQ(orv::test::occurrences(o.log, "WARNING: Ignoring settings file \"" + path + "\": larger than 16 MiB\n"),
                  used ? 0u : 1u)
            << o.log;
        // Three or more lookups each name the path, though the file's bytes are read at most once.
        EXPECT_GE(orv::test::occurrences(o.log, "lpoptions file: " + path + "\n"), 3u);
    }
}

TEST(RasterFilter, UnopenableFileIsReported)
{
    JobSpec spec;
    // With a seventh argument given, runJob writes no raster file; the path does not exist.
    spec.args.push_back("/nonexistent/job.ras");
    Outcome o = runJob("", spec);
    EXPECT_EQ(o.result, RasterResult::InputUnopenable);
    // Unlike empty input, a file that cannot be opened gives no output at all, not even the
    // trailer.
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(o.log.ends_with("ERROR: Unable to open raster file - : No such file or directory\n")) << o.log;
}

TEST(RasterFilter, TwoPageJobHasOneHeaderTwoPagesAndTheTrailer)
{
    // The same two pages written both uncompressed and with libcupsimage's compressed writing.
    for (cups_mode_t mode : {CUPS_RASTER_WRITE, CUPS_RASTER_WRITE_COMPRESSED}) {
        cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 64, 300, 300);
        // Two copies in each page header, the count expected on the copies command and the PAGE
        // lines.
        h.NumCopies = 2;
        Outcome o = runJob(writeRaster({makePage(h, noise), makePage(h, sparse)}, mode));
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        ASSERT_EQ(o.decoded.error, "") << mode;
        ASSERT_EQ(o.decoded.pages.size(), 2u);
        // The version comment is written once per job, not per page.
        EXPECT_EQ(std::count(o.decoded.pjl.begin(), o.decoded.pjl.end(), "@PJL COMMENT Version 1.0\r\n"), 1);
        EXPECT_TRUE(o.out.ends_with(trailer("Report")));
        // The copies command on the first page only; a PAGE line for every
        // page with its copies, once the page is out, so the scheduler counts
        // them all.
        EXPECT_EQ(o.decoded.pages[0].commands[0], "&l2X");
        EXPECT_NE(o.decoded.pages[1].commands[0], "&l2X");
        // The first PAGE line is page 1 with two copies.
        EXPECT_EQ(o.log.find("PAGE: 1 2\n"), o.log.find("PAGE:"));
        // Page 2's progress lines fall between the two PAGE lines, so page 1 is counted before
        // page 2 is printed.
        EXPECT_NE(o.log.find("PAGE: 1 2\nINFO: Printing page 2, 0% complete...\nINFO: Printing page 2, 42% complete...\n"
                             "INFO: Printing page 2, 85% complete...\nPAGE: 2 2\n"),
                  std::string::npos) << o.log;
        EXPECT_EQ(o.log.rfind("PAGE:"), o.log.find("PAGE: 2 2\n"));
        EXPECT_TRUE(o.log.ends_with("INFO: Ready to print.\n"));
    }
}

// Collation: the job's own request (the standard collate option, as
// "collate=..." or the scheduler's "nocollate", or multiple-document-handling)
// over Coll in any case, then any PPD default.
TEST(RasterFilter, CollationFromTheJobsRequestThenColl)
{
    // One collation case; the fields below carry their meaning in their comments.
    struct Case {
        const char* options;
        const char* ppdDefault; // the test PPD's Coll default, or none without a PPD
        bool quantity;          // copies as a PJL quantity, not as the page's copy count
    };
    // Traced through the table: the job's collate or nocollate or multiple-document-handling wins
    // over Coll, Coll wins over the PPD default, an unreadable collate value such as maybe leaves
    // the PPD default True in force, and with no options and no PPD the copies go uncollated.
    const Case cases[] = {
        {"Coll=true", nullptr, true},
        {"Coll=TRUE", nullptr, true},
        {"Coll=False", "True", false},
        {"Coll=fAlSe", "True", false},
        {"collate=false", "True", false},
        {"nocollate", "True", false},
        {"collate=true", nullptr, true},
        {"collate=True", "False", true},
        // A stored Coll comes with every job: the job's own request wins over it.
        {"collate=True Coll=false", nullptr, true},
        {"Coll=True nocollate", nullptr, false},
        {"Coll=True multiple-document-handling=separate-documents-uncollated-copies", "True", false},
        {"Coll=False multiple-document-handling=separate-documents-collated-copies", nullptr, true},
        {"collate=maybe", "True", true},
        {"", "True", true},
        {"", nullptr, false},
    };
    // Holds each case's copy of the test PPD with a Coll option block of the given default.
    orv::test::TempDir dir("orvrastercoll");
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 16, 4);
    // With three copies, collated means PJL QTY=3 and a page copy count of 1; uncollated means no
    // QTY line and &l3X.
    h.NumCopies = 3;
    const std::string raster = writeRaster({makePage(h, noise)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + " / PPD default " + (c.ppdDefault ? c.ppdDefault : "none"));
        JobSpec spec;
        spec.args[5] = c.options;
        // Without a default the case runs with no PPD.
        if (c.ppdDefault)
            spec.ppd = orv::test::ppdWithOption(dir, ORV_TEST_FIXTURES "/ppd/orvalin-raster-test.ppd",
                                                orv::test::collOptionBlock(c.ppdDefault));
        Outcome o = runJob(raster, spec);
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        ASSERT_EQ(o.decoded.pages.size(), 1u);
        // QTY and HOLD=OFF are expected as adjacent lines ending in a bare LF.
        EXPECT_EQ(o.out.find("@PJL SET QTY=3\n@PJL SET HOLD=OFF\n") != std::string::npos, c.quantity);
        EXPECT_EQ(o.decoded.pages[0].commands[0], c.quantity ? "&l1X" : "&l3X");
    }
}

TEST(RasterFilter, OneBitPagesRoundTripInEveryCompression)
{
    // The last makeHeader argument is the compression the page asks for; the decoded page must use
    // the same one.
    for (unsigned compression : {0u, 1u, 2u}) {
        // 203 one-bit dots need 26 bytes a row, the last holding three dots and five padding bits.
        cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 203, 50, 300, compression);
        TestPage page = makePage(h, sparse);
        // The stream is written compressed in each case; only the header's compression value
        // changes.
        Outcome o = runJob(writeRaster({page}, CUPS_RASTER_WRITE_COMPRESSED));
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        ASSERT_EQ(o.decoded.error, "");
        ASSERT_EQ(o.decoded.pages.size(), 1u);
        const test::DecodedPage& p = o.decoded.pages[0];
        EXPECT_EQ(p.compression, compression == 0 ? 0 : int(compression));
        EXPECT_LT(p.rows.size(), 50u); // the blank rows at the end are dropped
        // Each of the 50 input rows, the dropped blank ones included, must read back equal through
        // p.row at the input's line width.
        for (unsigned y = 0; y < 50; ++y)
            ASSERT_EQ(p.row(y, h.cupsBytesPerLine), page.rows[y]) << "compression " << compression << " row " << y;
    }
}

TEST(RasterFilter, RgbPagesRoundTripExactly)
{
    // 97 RGB dots at 8 bits, 291 bytes a row, 20 rows.
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_RGB, 8, 97, 20, 300, 2);
    TestPage page = makePage(h, noise);
    page.rows[3] = Row(h.cupsBytesPerLine, 0); // colour rows are sent even when blank
    Outcome o = runJob(writeRaster({page}));
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    ASSERT_EQ(o.decoded.error, "");
    const test::DecodedPage& p = o.decoded.pages.at(0);
    EXPECT_TRUE(p.color);
    // All 20 rows are sent, none dropped as blank, unlike the black pages.
    ASSERT_EQ(p.rows.size(), 20u);
    for (unsigned y = 0; y < 20; ++y)
        EXPECT_EQ(p.rows[y], page.rows[y]) << y;
    EXPECT_NE(o.out.find("@PJL SET OCOLORMODE=COLOR\r\n"), std::string::npos);
}

// 2-bit black: a row with dots goes as its low bit plane (V), then its high
// one (W), eight pixels a byte, first pixel in bit 7; the odd last byte of a
// row fills the high half of the planes' last byte. Blank rows are skipped.
TEST(RasterFilter, TwoBitBlackRowsGoAsTwoBitPlanes)
{
    // The same 2-bit page under each of the three compressions.
    for (unsigned compression : {0u, 1u, 2u}) {
        SCOPED_TRACE(compression);
        // 203 dots: 51 bytes a row (204 pixels), planes of 26 bytes.
        cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 2, 203, 50, 300, compression);
        ASSERT_EQ(h.cupsBytesPerLine, 51u);
        TestPage page = makePage(h, sparse);
        Outcome o = runJob(writeRaster({page}, CUPS_RASTER_WRITE_COMPRESSED));
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        ASSERT_EQ(o.decoded.error, "");
        ASSERT_EQ(o.decoded.pages.size(), 1u);
        const test::DecodedPage& p = o.decoded.pages[0];
        EXPECT_FALSE(p.color);
        EXPECT_NE(o.out.find("@PJL SET OCOLORMODE=MONO\r\n"), std::string::npos);
        // Rows 40 to 49 are blank and dropped, leaving rows 0 to 39.
        EXPECT_EQ(p.rows.size(), 40u); // the blank rows at the end are dropped
        for (unsigned y = 0; y < p.rows.size(); ++y) {
            const Row& in = page.rows[y];
            // Rows where sparse gives zeros must have neither plane sent.
            if (std::all_of(in.begin(), in.end(), [](std::uint8_t b) { return b == 0; })) {
                EXPECT_TRUE(p.rows[y].empty() && p.planes[y].empty()) << "blank row " << y << " was sent";
                continue;
            }
            // Builds the expected planes: pixel x sits in byte x / 4, first pixel in the top two
            // bits. For input byte 0xB4 the pixels are 2, 3, 1, 0, so the low plane gets bits 0110
            // and the high plane 1100 at its top.
            test::Bytes low(26, 0), high(26, 0);
            // 4 * 51 = 204 pixels, the padding pixel included; x / 8 reaches 25 at most, inside
            // the 26-byte planes.
            for (unsigned x = 0; x < 4 * in.size(); ++x) {
                const int pixel = in[x / 4] >> (6 - 2 * (x % 4)) & 3;
                low[x / 8] = static_cast<std::uint8_t>(low[x / 8] | (pixel & 1) << (7 - x % 8));
                high[x / 8] = static_cast<std::uint8_t>(high[x / 8] | (pixel >> 1) << (7 - x % 8));
            }
            // planes holds the planes sent before a row's final transfer, here the low one; rows
            // holds the final, high plane.
            ASSERT_EQ(p.planes[y].size(), 1u) << y;
            ASSERT_EQ(p.planes[y][0], low) << "row " << y;
            ASSERT_EQ(p.rows[y], high) << "row " << y;
            // Joining the two planes at 51 bytes must give back the input row.
            ASSERT_EQ(test::joinBitPlanes(p.planes[y][0], p.rows[y], in.size()), in) << "row " << y;
        }
    }
}

// W and sGray, where 0 is black: the device gets exactly what the K page of
// the inverted values gives (the padding bits after the last pixel white).
TEST(RasterFilter, WhiteIsZeroPagesPrintAsTheKPageOfTheirInverse)
{
    // Both white-is-zero spaces at each supported depth.
    for (unsigned space : {unsigned(CUPS_CSPACE_W), unsigned(CUPS_CSPACE_SW)}) {
        for (unsigned bits : {1u, 2u, 8u}) {
            SCOPED_TRACE("colour space " + std::to_string(space) + ", " + std::to_string(bits) + " bits");
            cups_page_header2_t h = makeHeader(space, bits, 203, 40, 300, 2);
            // The inverse of sparse, so its blank rows become 0xFF, which is white in these
            // spaces.
            TestPage page = makePage(h, [](unsigned x, unsigned y) { return std::uint8_t(~sparse(x, y)); });
            TestPage black{makeHeader(CUPS_CSPACE_K, bits, 203, 40, 300, 2), {}};
            // Bits used in a row's last byte: 203 % 8 = 3 at 1 bit, 406 % 8 = 6 at 2 bits, none at
            // 8 bits.
            const unsigned usedBits = (203 * bits) % 8;
            // Each row is taken by value, so the W page's own rows stay as they are.
            for (Row row : page.rows) {
                for (std::uint8_t& b : row)
                    b = static_cast<std::uint8_t>(~b);
                // Clears the padding after the last pixel; at 1 bit, 0xFF << 5 keeps 0xE0.
                if (usedBits)
                    row.back() &= static_cast<std::uint8_t>(0xFF << (8 - usedBits));
                black.rows.push_back(row);
            }
            Outcome o = runJob(writeRaster({page}));
            ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
            ASSERT_EQ(o.decoded.error, "");
            // The two outputs are compared byte for byte.
            EXPECT_EQ(o.out, runJob(writeRaster({black})).out);
            ASSERT_EQ(o.decoded.pages.size(), 1u);
            // White rows stay blank (dithered ones may take error from above).
            if (bits != 8) {
                EXPECT_TRUE(o.decoded.pages[0].rows.at(1).empty());
            }
        }
    }
}

// CMY is printed as the RGB page of the inverted values.
TEST(RasterFilter, CmyPagesPrintAsTheRgbPageOfTheirInverse)
{
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_CMY, 8, 97, 20, 300, 2);
    TestPage page = makePage(h, noise);
    // Zero in CMY is no ink, which comes out as a white RGB row of 0xFF bytes.
    page.rows[3] = Row(h.cupsBytesPerLine, 0); // no ink
    TestPage rgb{makeHeader(CUPS_CSPACE_RGB, 8, 97, 20, 300, 2), {}};
    for (Row row : page.rows) {
        for (std::uint8_t& b : row)
            b = static_cast<std::uint8_t>(255 - b);
        rgb.rows.push_back(row);
    }
    Outcome o = runJob(writeRaster({page}));
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    ASSERT_EQ(o.decoded.error, "");
    EXPECT_EQ(o.out, runJob(writeRaster({rgb})).out);
    const test::DecodedPage& p = o.decoded.pages.at(0);
    EXPECT_TRUE(p.color);
    EXPECT_EQ(p.rows.at(3), test::Bytes(3 * 97, 0xFF));
}

// CMYK is converted to RGB, R = 255 - min(255, C + K) and likewise G and B,
// and printed as that RGB page: no ink white, black toner black.
TEST(RasterFilter, CmykPagesPrintAsRgbByTheConversionRule)
{
    const unsigned width = 61;
    // Fills index the row's bytes, four to a dot, so x % 4 == 3 is the K byte.
    auto cmykPage = [&](std::uint8_t (*fill)(unsigned, unsigned)) {
        return makePage(makeHeader(CUPS_CSPACE_CMYK, 8, width, 6, 300, 2), fill);
    };
    struct Case {
        const char* name;
        TestPage page;
        std::optional<std::uint8_t> level; // every RGB byte, where the page is one colour
    };
    // For the third case a dot has C 200 and K 100: R = 255 - min(255, 300) = 0, while G and B are
    // 255 - 100 = 155.
    const Case cases[] = {
        {"no ink", cmykPage([](unsigned, unsigned) { return std::uint8_t(0); }), 255},
        {"black toner", cmykPage([](unsigned x, unsigned) { return std::uint8_t(x % 4 == 3 ? 255 : 0); }), 0},
        {"grey toner and cyan past full", cmykPage([](unsigned x, unsigned) {
             return std::uint8_t(x % 4 == 3 ? 100 : x % 4 == 0 ? 200 : 0); }), std::nullopt},
        {"colour", cmykPage(noise), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPage rgb{makeHeader(CUPS_CSPACE_RGB, 8, width, 6, 300, 2), {}};
        for (const Row& in : c.page.rows) {
            Row out;
            for (unsigned x = 0; x < width; ++x)
                for (unsigned i = 0; i < 3; ++i)
                    out.push_back(static_cast<std::uint8_t>(255 - std::min(255, in[4 * x + i] + in[4 * x + 3])));
            rgb.rows.push_back(out);
        }
        Outcome o = runJob(writeRaster({c.page}));
        ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
        ASSERT_EQ(o.decoded.error, "");
        const test::DecodedPage& p = o.decoded.pages.at(0);
        EXPECT_TRUE(p.color);
        ASSERT_EQ(p.rows.size(), 6u);
        for (unsigned y = 0; y < 6; ++y) {
            EXPECT_EQ(p.rows[y], rgb.rows[y]) << y;
            if (c.level) {
                EXPECT_EQ(p.rows[y], test::Bytes(3 * width, *c.level)) << y;
            }
        }
        // Beyond the row data, the whole output must equal that of the RGB page built here.
        EXPECT_EQ(o.out, runJob(writeRaster({rgb})).out);
    }
}

// Bands of one level each, dithered: the dot coverage of each band follows
// the tone of its level.
TEST(RasterFilter, DitheredRampCoverageFollowsTheTone)
{
    // Nine bands of 64 rows each, 256 dots wide, printed at 600 dpi with compression 1.
    const unsigned levels[] = {0, 16, 48, 96, 128, 160, 208, 240, 255};
    const unsigned band = 64;
    const unsigned width = 256;
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 8, width, band * std::size(levels), 600, 1);
    TestPage page{h, {}};
    for (unsigned level : levels)
        for (unsigned y = 0; y < band; ++y)
            page.rows.push_back(Row(width, static_cast<std::uint8_t>(level)));
    Outcome o = runJob(writeRaster({page}));
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    ASSERT_EQ(o.decoded.error, "");
    const test::DecodedPage& p = o.decoded.pages.at(0);
    // The expected share of dots for a level is its entry in this table over 32767, within one
    // percent.
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    for (std::size_t b = 0; b < std::size(levels); ++b) {
        std::size_t dots = 0;
        for (unsigned y = unsigned(b) * band; y < (unsigned(b) + 1) * band; ++y)
            for (std::uint8_t byte : p.row(y, width / 8))
                dots += std::size_t(__builtin_popcount(byte));
        // Each band has 256 * 64 = 16384 dots.
        const double coverage = double(dots) / double(width * band);
        EXPECT_NEAR(coverage, tone[levels[b]] / 32767.0, 0.01) << "level " << levels[b];
    }
}

// At a resolution without a listed curve an 8-bit page still gets its tone
// curve, so black prints black.
TEST(RasterFilter, EightBitPagesPrintAtAnyResolution)
{
    // 1200 dpi, 40 dots, four rows, each byte 255, which is full black in K.
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 8, 40, 4, 1200);
    Outcome o = runJob(writeRaster({makePage(h, [](unsigned, unsigned) -> std::uint8_t { return 255; })}));
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    const test::DecodedPage& p = o.decoded.pages.at(0);
    ASSERT_EQ(p.rows.size(), 4u);
    // Each output row is 40 / 8 = 5 bytes, all dots set.
    for (const auto& row : p.rows)
        EXPECT_EQ(row, test::Bytes(5, 0xFF));
}

TEST(RasterFilter, UnknownCompressionSendsRowsAsTheyAre)
{
    // Compression 3 is not one the filter knows; each 16-dot row is two bytes of 0x81.
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 16, 2, 300, 3);
    Outcome o = runJob(writeRaster({makePage(h, [](unsigned, unsigned) -> std::uint8_t { return 0x81; })}));
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    EXPECT_EQ(o.out.find("\033*b3M"), std::string::npos);
    // No compression-mode command is sent, and the two rows go as plain two-byte transfers between
    // raster start and end, followed by a form feed.
    EXPECT_NE(o.out.find("\033*r1A\033*b2W\x81\x81\033*b2W\x81\x81\033*rC\f"), std::string::npos);
}

TEST(RasterFilter, BadPageHeadersStopTheJobWithTheTrailer)
{
    // A header the filter accepts; some cases change just one field of it.
    auto k8 = [] { return makeHeader(CUPS_CSPACE_K, 8, 32, 4); };
    struct Case {
        const char* name;
        cups_page_header2_t header;
        const char* message;
    };
    cups_page_header2_t sixteenBit = makeHeader(CUPS_CSPACE_K, 16, 32, 4);
    cups_page_header2_t cmyk2 = makeHeader(CUPS_CSPACE_CMYK, 2, 32, 4);
    cups_page_header2_t rgbw = makeHeader(CUPS_CSPACE_RGBW, 8, 32, 4);
    cups_page_header2_t fourBit = makeHeader(CUPS_CSPACE_SW, 4, 32, 4);
    cups_page_header2_t wrongBpl = k8();
    wrongBpl.cupsBytesPerLine = 40;
    cups_page_header2_t banded = makeHeader(CUPS_CSPACE_RGB, 8, 32, 4);
    banded.cupsColorOrder = CUPS_ORDER_BANDED;
    cups_page_header2_t noResolution = k8();
    noResolution.HWResolution[1] = 0;
    // One row over the height limit and eight dots, one byte at 1 bit, over the width limit.
    cups_page_header2_t tall = makeHeader(CUPS_CSPACE_K, 1, 8, kMaxHeightRows + 1);
    cups_page_header2_t wide = makeHeader(CUPS_CSPACE_K, 1, kMaxWidthDots + 8, 1);
    const Case cases[] = {
        {"16-bit black", sixteenBit, "unsupported color space K (3) with 16 bits per color and 16 bits per pixel "
                                     "(1-, 2- or 8-bit K, W and sGray and 8-bit RGB, CMY and CMYK are supported)"},
        {"2-bit CMYK", cmyk2, "unsupported color space CMYK (6) with 2 bits per color"},
        {"RGBW", rgbw, "unsupported color space RGBW (17)"},
        {"4-bit sGray", fourBit, "unsupported color space sGray (18) with 4 bits per color"},
        {"bytes per line", wrongBpl, "bytes per line 40 do not match a width of 32 dots"},
        {"banded", banded, "unsupported color order 1"},
        {"resolution", noResolution, "resolution of 0 dpi is out of range"},
        {"height", tall, "height of 1000001 rows is out of range"},
        {"width", wide, "width of 100008 dots is out of range"},
    };
    for (const Case& c : cases) {
        TestPage page{c.header, {}};
        // Rows are written only where they are small; the check comes first.
        if (c.header.cupsHeight < 10)
            for (unsigned y = 0; y < c.header.cupsHeight; ++y)
                page.rows.push_back(Row(c.header.cupsBytesPerLine, 0x55));
        Outcome o = runJob(writeRaster({page}));
        EXPECT_EQ(o.result, RasterResult::Failed) << c.name;
        EXPECT_NE(o.log.find(std::string("ERROR: Page 1 cannot be printed: ") + c.message), std::string::npos)
            << c.name << "\n" << o.log;
        // The header check fails before a page starts, so only the trailer with an empty name is
        // written.
        EXPECT_EQ(o.out, trailer("")) << c.name;
    }
}

TEST(RasterFilter, LaterPageInAnotherColourSpaceIsRefused)
{
    cups_page_header2_t k = makeHeader(CUPS_CSPACE_K, 8, 16, 2);
    cups_page_header2_t rgb = makeHeader(CUPS_CSPACE_RGB, 8, 16, 2);
    // Page 1 prints in K; page 2 in RGB is refused.
    Outcome o = runJob(writeRaster({makePage(k, noise), makePage(rgb, noise)}));
    EXPECT_EQ(o.result, RasterResult::Failed);
    EXPECT_NE(o.log.find("ERROR: Page 2 cannot be printed: color space RGB (1) differs"), std::string::npos) << o.log;
    ASSERT_EQ(o.decoded.error, "");
    EXPECT_EQ(o.decoded.pages.size(), 1u);
    // The trailer carries the job name because page 1 was read.
    EXPECT_TRUE(o.out.ends_with(trailer("Report")));
}

TEST(RasterFilter, DamagedOrTruncatedStreamsFailAfterEndingThePage)
{
    // 64 one-bit dots are 8 bytes a row, 320 bytes for 40 rows.
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 64, 40);
    const std::string whole = writeRaster({makePage(h, noise), makePage(h, noise)});
    // The offsets below count from after the stream's 4-byte sync word.
    const std::size_t pageBytes = sizeof(cups_page_header2_t) + 40 * 8;
    // Pages larger than the input is read ahead by: the end falls after a refill.
    cups_page_header2_t bigHeader = makeHeader(CUPS_CSPACE_RGB, 8, 400, 300, 300, 2);
    // 400 RGB dots are 1200 bytes a row, 360000 per page.
    const std::string big = writeRaster({makePage(bigHeader, noise), makePage(bigHeader, noise)});
    const std::size_t bigPageBytes = sizeof(cups_page_header2_t) + 300 * 1200;
    // Cutting 5000 bytes leaves 355000 of page 2's data, 295 whole rows.
    const std::string bigRowCut = "ERROR: Raster data ends inside page 2 (row " + std::to_string((300 * 1200 - 5000) / 1200) + ")";
    struct Case {
        const char* name;
        std::string stream;
        const char* message;
        std::size_t pages;
    } cases[] = {
        {"inside rows", whole.substr(0, whole.size() - 100), "ERROR: Raster data ends inside page 2 (row 27)", 2},
        {"inside a header", whole.substr(0, 4 + pageBytes + 500), "ERROR: Raster data ends inside the header of page 2", 1},
        {"inside a later header", big.substr(0, 4 + bigPageBytes + 700), "ERROR: Raster data ends inside the header of page 2", 1},
        {"inside later rows", big.substr(0, big.size() - 5000), bigRowCut.c_str(), 2},
        {"not raster", "PK\x03\x04 not a raster stream", "ERROR: Unable to read raster data: the input is not a CUPS raster stream", 0},
    };
    // A header libcupsimage itself refuses (no bits per pixel) with data after it.
    std::string refused = whole;
    // The bits-per-pixel field of page 2's header: sync word, all of page 1, then its offset in
    // the header.
    const std::size_t bitsPerPixelOffset = 4 + pageBytes + offsetof(cups_page_header2_t, cupsBitsPerPixel);
    refused.replace(bitsPerPixelOffset, 4, std::string(4, '\0'));
    for (const Case& c : cases) {
        Outcome o = runJob(c.stream);
        EXPECT_EQ(o.result, RasterResult::Failed) << c.name;
        EXPECT_NE(o.log.find(c.message), std::string::npos) << c.name << "\n" << o.log;
        // No failed run may report the job as ready.
        EXPECT_EQ(o.log.find("Ready to print"), std::string::npos) << c.name;
        ASSERT_EQ(o.decoded.error, "") << c.name;
        EXPECT_EQ(o.decoded.pages.size(), c.pages) << c.name;
        // Pages already read keep the job name Report in the trailer; the stream that is not
        // raster has none.
        EXPECT_TRUE(o.out.ends_with(trailer(c.pages ? "Report" : ""))) << c.name;
    }
    Outcome o = runJob(refused);
    EXPECT_EQ(o.result, RasterResult::Failed);
    EXPECT_NE(o.log.find("ERROR: Page 2 has a damaged page header"), std::string::npos) << o.log;
    // Whole, the large stream ends cleanly.
    o = runJob(big);
    EXPECT_EQ(o.result, RasterResult::Printed) << o.log;
    EXPECT_EQ(o.decoded.pages.size(), 2u);
}

TEST(RasterFilter, CancelEndsTheRgbPageAfterWholeRowsResetsThePrinterAndEndsTheJob)
{
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_RGB, 8, 50, 30, 300, 2);
    // Cancel is reported after 12 checks; the row loop checks once a row, so 12 rows go out.
    CancelAfter cancel(12);
    JobSpec spec;
    spec.cancel = &cancel;
    Outcome o = runJob(writeRaster({makePage(h, noise), makePage(h, noise)}), spec);
    EXPECT_EQ(o.result, RasterResult::Cancelled);
    ASSERT_EQ(o.decoded.error, "");
    ASSERT_EQ(o.decoded.pages.size(), 1u);
    EXPECT_EQ(o.decoded.pages[0].rows.size(), 12u);
    EXPECT_TRUE(o.decoded.pages[0].rasterEnded);
    // The raster ends after whole rows, the page is ejected with a form feed, ESC E resets the
    // printer, then the trailer follows.
    EXPECT_TRUE(o.out.ends_with("\033*rC\f\033E" + trailer("Report")));
    // A cancel is not reported as an error.
    EXPECT_EQ(o.log.find("ERROR"), std::string::npos) << o.log;
    // The page cut short was ejected: it counts.
    EXPECT_NE(o.log.find("PAGE: 1 1\n"), std::string::npos) << o.log;
    EXPECT_EQ(o.log.find("PAGE:"), o.log.rfind("PAGE:")) << o.log;
}

// A cancel before a page has a row to print closes its raster without
// ejecting it: no blank sheet, and no page line for it; the reset and the
// trailer still follow.
TEST(RasterFilter, CancelledPageWithoutARowIsNotEjected)
{
    // 64 one-bit dots, 20 rows; the duplex copy differs only in its Duplex field.
    cups_page_header2_t mono = makeHeader(CUPS_CSPACE_K, 1, 64, 20);
    cups_page_header2_t duplex = mono;
    duplex.Duplex = CUPS_TRUE;
    struct Case {
        const char* name;
        cups_page_header2_t header;
        std::uint8_t (*fill)(unsigned, unsigned);
        int checksBeforeCancel; // the row loop asks once a row and once after the page's rows
        std::size_t sheets;
    };
    // With 0 checks the cancel comes before row 0; with 5 it comes after five blank, unsent rows;
    // with 21, page 1's 20 row checks and its end check pass, so the cancel meets the back side's
    // first row and only the front is ejected.
    const Case cases[] = {
        {"before the first row", mono, noise, 0, 0},
        {"after blank rows only", mono, [](unsigned x, unsigned y) { return y < 5 ? std::uint8_t(0) : noise(x, y); },
         5, 0},
        {"back side before its first row", duplex, noise, 21, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancelAfter cancel(c.checksBeforeCancel);
        JobSpec spec;
        spec.cancel = &cancel;
        Outcome o = runJob(writeRaster({makePage(c.header, c.fill), makePage(c.header, c.fill)}), spec);
        EXPECT_EQ(o.result, RasterResult::Cancelled);
        ASSERT_EQ(o.decoded.error, "");
        EXPECT_EQ(o.decoded.pages.size(), c.sheets);
        // The cancelled page's raster starts and ends with no rows and no form feed before the
        // reset.
        EXPECT_TRUE(o.out.ends_with("\033*r1A\033*rC\033E" + trailer("Report")));
        // A PAGE line for page 1 appears only when its sheet was ejected.
        EXPECT_EQ(o.log.find("PAGE: 1 1\n") != std::string::npos, c.sheets == 1) << o.log;
        EXPECT_EQ(o.log.find("PAGE: 2"), std::string::npos) << o.log;
    }
}

TEST(RasterFilter, PageBuffersBeyondTheLimitFailTheJob)
{
    // An 8-bit page 1000 dots wide needs more buffer than the 1000-byte limit allows.
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 8, 1000, 2);
    JobSpec spec;
    spec.memoryLimit = 1000;
    Outcome o = runJob(writeRaster({makePage(h, noise)}), spec);
    EXPECT_EQ(o.result, RasterResult::Failed);
    EXPECT_NE(o.log.find("ERROR: Unable to allocate memory for page 1\n"), std::string::npos);
    ASSERT_EQ(o.decoded.error, "");
    // The raster begun is ended with a form feed before the trailer.
    EXPECT_TRUE(o.out.ends_with("\033*rC\f" + trailer("Report")));
}

TEST(RasterFilter, FailedWriteIsAnError)
{
    // A stream buffer on which each write fails: overflow returns end of file and xsputn stores
    // nothing, so the stream goes bad.
    struct Failing : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } failing;
    std::ostream out(&failing);
    JobSpec spec;
    spec.out = &out;
    Outcome o = runJob(writeRaster({makePage(makeHeader(CUPS_CSPACE_K, 1, 8, 2), noise)}), spec);
    EXPECT_EQ(o.result, RasterResult::Failed);
    EXPECT_NE(o.log.find("ERROR: Unable to write print data"), std::string::npos) << o.log;
    // A failed write is never followed by the ready message.
    EXPECT_EQ(o.log.find("Ready to print"), std::string::npos);
}

TEST(RasterFilter, PpdDefaultsSettingsFileAndUsageReport)
{
    orv::test::UserFiles user(ORV_TEST_DATA_ROOT, orv::test::uniqueUserName("raster"));
    // The settings file gives an account ID and a job name, which JobName=off lets it supply.
    user.write("Office.cfg", "CustomAccountID=1234\nCustomJobName=Monthly\n");
    JobSpec spec;
    spec.args[2] = user.user();
    spec.args[5] = "JobName=off";
    spec.ppd = kSfpPpd;
    // The flag the scheduler lookup would give for this queue's device.
    spec.flags.sfpDevice = true;
    Outcome o = runJob(writeRaster({makePage(makeHeader(CUPS_CSPACE_K, 1, 8, 2), noise)}), spec, true);
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    // The PPD's default staple choice counts as a finishing request.
    EXPECT_NE(o.out.find("!R!OTRY3;EXIT;!R!JOBT;EXIT;!R!STPL1;EXIT;!R!JOBS0,1,2,0;EXIT;"), std::string::npos);
    EXPECT_NE(o.out.find("@PJL JOB NAME=\"Monthly\"\n"), std::string::npos);
    // The offset 120 comes from the SFP PPD;
    // HandRunTakesUserFromTheEnvironmentAndQueueFromThePpdName expects 0 without one.
    EXPECT_NE(o.out.find("\033&a120V"), std::string::npos);
    // The finishing job command is written again after the pages, ahead of the trailer named from
    // the settings file.
    EXPECT_TRUE(o.out.ends_with("!R!JOBT;EXIT;" + trailer("Monthly")));
    EXPECT_NE(o.log.find("lpoptions file: " ORV_TEST_DATA_ROOT "/" + user.user() + "/Office.cfg\n"), std::string::npos);

    // With consent one report is sent; its numeric fields are compared as the report stores them.
    ASSERT_EQ(o.reports.size(), 1u);
    const UsageReport& r = o.reports[0];
    EXPECT_EQ(r.userName, user.user());
    EXPECT_EQ(r.printerModel, "Orvalin TestLaser R310 SFP");
    EXPECT_EQ(r.duplexMode, 0);
    EXPECT_EQ(r.colorMode, 1);
    EXPECT_EQ(r.tonerSave, 0);
    EXPECT_EQ(r.pdl, 1);
    EXPECT_EQ(r.staple, 1);
    EXPECT_EQ(r.punch, 0);
    EXPECT_EQ(r.jobAccounting, 1);
    EXPECT_EQ(r.userLogin, 0);

    // Without consent nothing is sent.
    EXPECT_TRUE(runJob(writeRaster({makePage(makeHeader(CUPS_CSPACE_K, 1, 8, 2), noise)}), spec).reports.empty());
}

// Stored-password fields of the settings file are deciphered with the
// package cipher; one that does not decipher gives no line.
TEST(RasterFilter, StoredLoginFromTheSettingsFile)
{
    // encryptString returns an optional; both values must encrypt before they are written.
    auto name = encryptString("bob");
    auto password = encryptString("pa\"ss");
    ASSERT_TRUE(name && password);
    orv::test::UserFiles user(ORV_TEST_DATA_ROOT, orv::test::uniqueUserName("rasterlogin"));
    user.write("Office.cfg", "UserLoginName=" + *name + "\nUserLoginPass=" + *password + "\n");
    JobSpec spec;
    spec.args[2] = user.user();
    Outcome o = runJob(writeRaster({makePage(makeHeader(CUPS_CSPACE_K, 1, 8, 2), noise)}), spec);
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    // The quote in the password is dropped: pa"ss reaches the device as pass.
    EXPECT_NE(o.out.find("@PJL SET OLOGINID=\"bob\"\r\n@PJL SET OLOGINPWD=\"pass\"\r\n"), std::string::npos);
    EXPECT_EQ(o.log.find("bob"), std::string::npos);

    // A value that does not decipher gives no login line, and the job still runs.
    user.write("Office.cfg", "UserLoginName=00112233445566778899aabbccddeeff\n");
    o = runJob(writeRaster({makePage(makeHeader(CUPS_CSPACE_K, 1, 8, 2), noise)}), spec);
    EXPECT_EQ(o.out.find("OLOGINID"), std::string::npos);
}

TEST(RasterFilter, HandRunTakesUserFromTheEnvironmentAndQueueFromThePpdName)
{
    orv::test::UserFiles user(ORV_TEST_DATA_ROOT, orv::test::uniqueUserName("rasterhand"));
    user.write("Office.cfg", "CustomJobName=By hand\n");
    JobSpec spec;
    // A program path in place of a queue name, as when the filter is run by hand.
    spec.args[0] = "./orvfilter_pcl";
    // A user argument that must not be used: the settings file is looked up for the user in
    // userEnv.
    spec.args[2] = "someoneelse";
    spec.args[5] = "JobName=off";
    spec.userEnv = user.user();
    // The PPD does not exist, but its file name gives the queue Office and so Office.cfg.
    spec.ppd = "/nonexistent/dir/Office.ppd";
    Outcome o = runJob(writeRaster({makePage(makeHeader(CUPS_CSPACE_K, 1, 8, 2), noise)}), spec);
    ASSERT_EQ(o.result, RasterResult::Printed) << o.log;
    EXPECT_NE(o.out.find("@PJL JOB NAME=\"By hand\"\n"), std::string::npos);
    EXPECT_NE(o.log.find("PPD: /nonexistent/dir/Office.ppd\nlpoptions file: " ORV_TEST_DATA_ROOT "/" + user.user()
                         + "/Office.cfg\n"),
              std::string::npos)
        << o.log;
    EXPECT_NE(o.out.find("\033&a0V"), std::string::npos); // no PPD: no offset
}

// The kernel passes at most 128 KiB per argument; the run function takes more.
TEST(RasterBadJob, MegabyteTitleInProcess)
{
    JobSpec spec;
    // A 1 MiB title; the run only has to print its one page.
    spec.args[3] = std::string(1 << 20, 'T');
    cups_page_header2_t h = makeHeader(CUPS_CSPACE_K, 1, 64, 8);
    Outcome o = runJob(writeRaster({makePage(h, noise)}), spec);
    EXPECT_EQ(o.result, RasterResult::Printed) << o.log;
    EXPECT_EQ(o.decoded.error, "");
    EXPECT_EQ(o.decoded.pages.size(), 1u);
}

} // namespace
} // namespace orv::raster
