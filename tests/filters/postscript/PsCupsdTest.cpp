// The PostScript filter under a private CUPS scheduler: the queue's PPD comes
// from the scheduler by queue name, and a job goes the whole CUPS way (pstops,
// then our filter) to the device file; a cancelled job still ends.

#include "common/Logger.h"
#include "filters/postscript/JobHeader.h"
#include "filters/postscript/QueuePpd.h"
#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/SlowDevice.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <filesystem>

namespace orv::ps {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<orv::test::Cupsd> startCupsd(std::string& why)
{
    return orv::test::Cupsd::start({{{"orvfilter_E", ORV_PS_FILTER_BIN}}, {}}, &why);
}

TEST(PsFilterUnderCupsd, QueuePpdComesFromTheSchedulerAndItsCopyIsRemoved)
{
    std::string why;
    auto cupsd = startCupsd(why);
    if (!cupsd)
        GTEST_SKIP() << why;
    ASSERT_TRUE(cupsd->addQueue("OrvPs", test::kTestPpd)) << cupsd->lastError();

    orv::test::TempDir tmp("orvps-ppdcopy");
    const char* oldTmp = getenv("TMPDIR");
    std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", tmp.str().c_str(), 1);
    cupsSetServer(cupsd->socketPath().c_str());
    StringLogger log;
    PpdHandle ppd = obtainQueuePpd("OrvPs", nullptr, log);
    PpdHandle unknown = obtainQueuePpd("NoSuchQueue", nullptr, log);
    cupsSetServer(nullptr);
    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");

    ASSERT_TRUE(ppd);
    EXPECT_STREQ(ppd->modelname, "Orvalin TestJet S500");
    EXPECT_FALSE(unknown);
    EXPECT_EQ(log.text(), "");  // no PPD named, none missed
    EXPECT_TRUE(fs::is_empty(tmp.path()));  // no copy is left behind
}

TEST(PsFilterUnderCupsd, PrintsAPostScriptJob)
{
    std::string why;
    auto cupsd = startCupsd(why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto device = cupsd->addQueue("OrvPs", test::kTestPpd);
    ASSERT_TRUE(device) << cupsd->lastError();

    std::string file = cupsd->dir().write("job.ps", test::psDocument(3));
    auto job = cupsd->print("OrvPs", file, "orv-no-such-user", "Quarterly", {"Duplex=DuplexTumble"});
    ASSERT_TRUE(job) << cupsd->lastError();
    ASSERT_EQ(cupsd->waitForJob(*job), "completed") << cupsd->errorLog();

    std::string out = orv::test::readFile(*device);
    EXPECT_TRUE(out.starts_with("\n\033%-12345X@PJL JOB NAME=\"Quarterly\"\n@PJL COMMENT Orvfilter 4\n")) << out.substr(0, 200);
    EXPECT_NE(out.find("@PJL SET USERNAME=\"orv-no-such-user\"\n@PJL ENTER LANGUAGE=POSTSCRIPT\n%!PS-Adobe-3.0\n"),
              std::string::npos);
    test::DeviceTrace trace = test::renderTrace(out);
    EXPECT_EQ(trace.pages(), 3) << trace.errors;
}

// The job the header opens is closed, and the stream ends with the UEL, on a
// queue whose PPD has no job-control code (as the models): pstops ends the
// document with Ctrl-D, the filter's job end follows; and after the job-control
// end of a PPD that has one.
TEST(PsFilterUnderCupsd, EveryJobIsClosed)
{
    std::string why;
    auto cupsd = startCupsd(why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto plain = cupsd->addQueue("OrvPlain", test::ppdWithoutJobControl(cupsd->dir()));
    auto controlled = cupsd->addQueue("OrvJcl", test::kTestPpd);
    ASSERT_TRUE(plain && controlled) << cupsd->lastError();
    const std::string file = cupsd->dir().write("job.ps", test::psDocument(2));

    auto out = cupsd->printAndRead("OrvPlain", *plain, file, "orv-no-such-user", {});
    ASSERT_TRUE(out) << cupsd->lastError();
    EXPECT_TRUE(out->ends_with("%%EOF\n\004" + std::string(kJobTrailer))) << out->substr(out->size() - 100);
    EXPECT_EQ(orv::test::pjlJobFramingProblem(*out), "");

    out = cupsd->printAndRead("OrvJcl", *controlled, file, "orv-no-such-user", {});
    ASSERT_TRUE(out) << cupsd->lastError();
    EXPECT_TRUE(out->ends_with("%%EOF\n\033%-12345X@PJL\n@PJL RDYMSG DISPLAY = \"\"\n@PJL EOJ\n\033%-12345X" +
                               std::string(kJobTrailer)))
        << out->substr(out->size() - 100);
    EXPECT_EQ(orv::test::pjlJobFramingProblem(*out), "");
}

// On the ordinary road (lp, pstops, the filter) the page comments inside
// binary data are data to pstops and to the filter alike: the scheduler
// counts the document's three pages, however many comments the data holds.
TEST(PsFilterUnderCupsd, PageCommentsInsideBinaryDataAreNotCounted)
{
    std::string why;
    auto cupsd = startCupsd(why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto device = cupsd->addQueue("OrvPs", test::kTestPpd);
    ASSERT_TRUE(device) << cupsd->lastError();
    const std::string fakes = test::fakePageComments(25);
    const std::string count = std::to_string(fakes.size());
    const std::string embedded = "%%BeginDocument: a.eps\n%%Page: 1 1\n";
    const struct {
        const char* name;
        std::string section;
    } cases[] = {
        {"binary", "%%BeginBinary: " + count + "\n" + fakes + "%%EndBinary\n"},
        {"binary data", "%%BeginData: " + count + " Binary Bytes\n" + fakes + "%%EndData\n"},
        {"an embedded document's start", "%%BeginBinary: " + std::to_string(embedded.size()) + "\n" + embedded +
                                             "%%EndBinary\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = cupsd->dir().write("sections.ps", test::psDocumentWithSection(c.section));
        auto job = cupsd->print("OrvPs", file, "orv-no-such-user", "Sections", {});
        ASSERT_TRUE(job) << cupsd->lastError();
        ASSERT_EQ(cupsd->waitForJob(*job), "completed") << cupsd->errorLog();
        EXPECT_EQ(cupsd->loggedPages(*job), 3) << cupsd->pageLog();
    }
}

// A figure on page 2 with a page comment, trailer and end of its own, printed
// with covers through lp: the scheduler counts what the device prints, as
// many sides as the same document without the figure, and the figure
// reaches the device whole.
TEST(PsFilterUnderCupsd, CoversOfAJobWithAnEmbeddedFigure)
{
    std::string why;
    auto cupsd = startCupsd(why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto device = cupsd->addQueue("OrvPs", test::kTestPpd);
    ASSERT_TRUE(device) << cupsd->lastError();
    const std::string figure = "save\n" + test::embeddedFigure() + "restore\n";
    const std::string plain = test::psDocument(5);
    std::string withFigure = plain;
    withFigure.insert(withFigure.find("showpage\n%%Page: 3 3\n"), figure);
    const std::vector<std::string> covers{"CvrM=Tray2", "OmCovermodeRadioButtonState=2", "OmCoverModeValue=3"};
    std::optional<int> plainPages;
    const std::string* documents[] = {&plain, &withFigure};
    for (const std::string* document : documents) {
        const bool hasFigure = document == &withFigure;
        SCOPED_TRACE(hasFigure ? "with the figure" : "without");
        const std::string file = cupsd->dir().write("covers.ps", *document);
        fs::resize_file(*device, 0);
        auto job = cupsd->print("OrvPs", file, "orv-no-such-user", "Covers", covers);
        ASSERT_TRUE(job) << cupsd->lastError();
        ASSERT_EQ(cupsd->waitForJob(*job), "completed") << cupsd->errorLog();
        const std::string out = orv::test::readFile(*device);
        const test::DeviceTrace trace = test::renderTrace(out);
        EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
        // Two pages on the front cover, three on the job's paper, the blank back cover.
        EXPECT_EQ(trace.pages(), 6) << trace.errors;
        EXPECT_EQ(cupsd->loggedPages(*job), trace.pages()) << cupsd->pageLog();
        EXPECT_EQ(out.find(figure) != std::string::npos, hasFigure);
        if (!hasFigure)
            plainPages = cupsd->loggedPages(*job);
        else
            EXPECT_EQ(cupsd->loggedPages(*job), plainPages);
    }
}

// A cancel while the document goes out to a slow device: the filter stops and
// still ends the job, and exits without an error. The scheduler counts the
// pages that reached the device whole (a page is whole once the next one's
// comment, or the trailer, has), within one and never more.
TEST(PsFilterUnderCupsd, CancelledJobEndsTheJobAndCountsThePagesSent)
{
    std::string why;
    auto cupsd = startCupsd(why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto device = cupsd->addQueue("OrvPs", test::ppdWithoutJobControl(cupsd->dir()));
    ASSERT_TRUE(device) << cupsd->lastError();
    orv::test::SlowDevice printer(*device);
    ASSERT_TRUE(printer.ok());
    // Far more than the pipes hold, so the filter waits for the device.
    std::string body;
    while (body.size() < 128 * 1024)
        body += "0 0 moveto 1 1 lineto stroke\n";
    const std::string document = test::psDocument(40, "", body);
    const std::string file = cupsd->dir().write("big.ps", document);

    int job = 0;
    ASSERT_EQ(orv::test::printAndCancel(*cupsd, printer, "OrvPs", file, "alice", "Big", &job), "canceled");

    const std::string& out = printer.data();
    EXPECT_NE(out.find("@PJL ENTER LANGUAGE=POSTSCRIPT\n%!PS-Adobe-3.0\n"), std::string::npos);
    ASSERT_TRUE(out.ends_with(kJobTrailer)) << out.size() << " bytes";
    EXPECT_LT(out.size(), document.size());
    EXPECT_EQ(orv::test::pjlJobFramingProblem(out), "");
    EXPECT_NE(cupsd->errorLog().find("orvfilter_E) exited with no errors"), std::string::npos) << cupsd->errorLog();
    int started = 0;
    for (std::size_t at = out.find("\n%%Page: "); at != std::string::npos; at = out.find("\n%%Page: ", at + 1))
        ++started;
    const int whole = std::max(started - 1, 0) + (out.find("\n%%Trailer") != std::string::npos);
    ASSERT_GE(whole, 2) << "the cancel came too early to tell";
    const std::optional<int> counted = cupsd->loggedPages(job);
    ASSERT_TRUE(counted) << cupsd->pageLog();
    EXPECT_LE(*counted, whole) << cupsd->pageLog();
    EXPECT_GE(*counted, whole - 1) << cupsd->pageLog();
}

// A Coll=True stored with lpoptions (the settings application's choice where
// the PPD defaults otherwise, or the user's own) comes with every job: the
// job's own request for uncollated copies (lp -n 3 -o collate=false, or a
// print dialog's document handling) still wins.
TEST(PsFilterUnderCupsd, TheJobsOwnCollationBeatsAStoredColl)
{
    std::string why;
    auto cupsd = startCupsd(why);
    if (!cupsd)
        GTEST_SKIP() << why;
    const std::string ppd = orv::test::ppdWithOption(
        cupsd->dir(), test::kTestPpd,
        "*OpenUI *Coll/Collate: Boolean\n*OrderDependency: 20 AnySetup *Coll\n*DefaultColl: True\n"
        "*Coll True/On: \"<</Collate true>> setpagedevice\"\n*Coll False/Off: \"<</Collate false>> setpagedevice\"\n"
        "*CloseUI: *Coll\n");
    auto device = cupsd->addQueue("OrvColl", ppd);
    ASSERT_TRUE(device) << cupsd->lastError();
    ASSERT_TRUE(cupsd->storeDefaults("OrvColl", {"Coll=True"})) << cupsd->lastError();
    const std::string file = cupsd->dir().write("job.ps", test::psDocument(2));
    const struct {
        std::vector<std::string> options;
        bool collated;
    } cases[] = {
        {{"copies=3"}, true},
        {{"copies=3", "collate=false"}, false},
        {{"copies=3", "multiple-document-handling=separate-documents-uncollated-copies"}, false},
        {{"copies=3", "Coll=False"}, false},
        {{"copies=3", "Coll=False", "collate=true"}, true},
    };
    for (const auto& c : cases) {
        auto out = cupsd->printAndRead("OrvColl", *device, file, "orv-no-such-user", c.options);
        ASSERT_TRUE(out) << cupsd->lastError();
        const std::string setup = out->substr(0, out->find("%%EndSetup"));
        const bool collated = setup.find("%%BeginFeature: *Coll True\n<</Collate true>> setpagedevice\n") != std::string::npos;
        const bool uncollated = setup.find("%%BeginFeature: *Coll False\n<</Collate false>> setpagedevice\n") != std::string::npos;
        EXPECT_EQ(collated, c.collated) << c.options.back();
        EXPECT_EQ(uncollated, !c.collated) << c.options.back();
    }
}

} // namespace
} // namespace orv::ps
