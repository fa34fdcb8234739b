// The raster filter under a private CUPS scheduler: the device flags read
// through cupsGetPPD, a whole multi-page job from a PDF, and a cancel.

#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/JobImpressions.h"
#include "tests/support/SlowDevice.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <unistd.h>

namespace orv::raster {
namespace {

const std::string kFilter = ORV_RASTER_FILTER_BIN;
const std::string kFixtures = ORV_TEST_FIXTURES "/ppd/";

std::unique_ptr<orv::test::Cupsd> startCupsd()
{
    std::string why;
    auto cupsd = orv::test::Cupsd::start({{{"orvfilter_ras_E", kFilter}}, {}}, &why);
    if (!cupsd)
        ADD_FAILURE() << "no private scheduler: " << why;
    return cupsd;
}

orv::test::ProcessResult runFilter(const std::string& queue, const std::string& ppd, const std::string& raster,
                                   std::map<std::string, std::string> env, const std::string& options = "")
{
    orv::test::ProcessSpec spec;
    spec.program = kFilter;
    spec.argv = {queue, "1", "alice", "Flags", "1", options, raster};
    env["PPD"] = ppd;
    spec.env = orv::test::filterEnv(env);
    return runProcess(spec);
}

TEST(RasterFilterUnderCupsd, DeviceFlagsComeFromTheQueuesPpdAndDefaultOffWithoutAScheduler)
{
    auto cupsd = startCupsd();
    if (!cupsd)
        return;
    auto raster = test::ghostscript(cupsd->dir().str(), "p", "%!PS\n0 0 100 100 rectfill showpage\n", "cups",
                                    {"-dcupsColorSpace=3", "-dcupsBitsPerColor=1", "-r75"});
    if (!raster)
        GTEST_SKIP() << "Ghostscript cannot make the test raster";
    ASSERT_TRUE(cupsd->addQueue("OrvSfp", kFixtures + "orvalin-raster-sfp.ppd")) << cupsd->lastError();
    ASSERT_TRUE(cupsd->addQueue("OrvMono", kFixtures + "orvalin-raster-mono.ppd")) << cupsd->lastError();

    // The filter's PPD is the plain one; only the scheduler's copy carries the flags.
    const std::string plain = kFixtures + "orvalin-raster-test.ppd";
    orv::test::ProcessResult sfp = runFilter("OrvSfp", plain, *raster, cupsd->clientEnv(), "Stpl=Front");
    ASSERT_EQ(sfp.exitStatus, 0) << sfp.err;
    EXPECT_NE(sfp.out.find("!R!OTRY3;EXIT;!R!JOBT;EXIT;!R!STPL1;EXIT;!R!JOBS0,1,2,0;EXIT;"), std::string::npos);
    orv::test::ProcessSpec booklet;
    booklet.program = kFilter;
    booklet.argv = {"OrvSfp", "1", "alice", "Flags", "1", "OCBooklet=Right", *raster};
    booklet.env = orv::test::filterEnv(cupsd->clientEnv({{"PPD", plain}}));
    orv::test::ProcessResult b = runProcess(booklet);
    ASSERT_EQ(b.exitStatus, 0) << b.err;
    EXPECT_NE(b.out.find("@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=SHORTEDGE\r\n"), std::string::npos);
    EXPECT_NE(b.out.find("!R!JOBT;EXIT;!R!BKLT2;EXIT;!R!JOBS0,1,2,0;EXIT;"), std::string::npos);

    orv::test::ProcessResult mono = runFilter("OrvMono", plain, *raster, cupsd->clientEnv());
    ASSERT_EQ(mono.exitStatus, 0) << mono.err;
    EXPECT_EQ(mono.out.find("OCOLORMODE"), std::string::npos);

    // Scheduler unreachable: both flags off, the job still prints.
    orv::test::ProcessSpec away = booklet;
    away.env = orv::test::filterEnv({{"PPD", plain}, {"CUPS_SERVER", "127.0.0.1:9"}});
    orv::test::ProcessResult a = runProcess(away);
    ASSERT_EQ(a.exitStatus, 0) << a.err;
    EXPECT_NE(a.out.find("@PJL SET DUPLEX=OFF\r\n"), std::string::npos);
    EXPECT_NE(a.out.find("!R!BKLT2;EXIT;"), std::string::npos);
    EXPECT_EQ(a.out.find("JOBT"), std::string::npos);
    EXPECT_NE(a.out.find("@PJL SET OCOLORMODE=MONO\r\n"), std::string::npos);
}

// A Coll=True stored with lpoptions (the settings application's choice where
// the PPD defaults otherwise, or the user's own) comes with every job: the
// job's own request for uncollated copies (lp -n 3 -o collate=false, or a
// print dialog's document handling) still wins.
TEST(RasterFilterUnderCupsd, TheJobsOwnCollationBeatsAStoredColl)
{
    auto cupsd = startCupsd();
    if (!cupsd)
        return;
    auto pdf = test::ghostscript(cupsd->dir().str(), "one",
                                 "%!PS\n/Helvetica findfont 40 scalefont setfont 72 700 moveto (One) show showpage\n",
                                 "pdfwrite");
    if (!pdf)
        GTEST_SKIP() << "Ghostscript cannot make the test PDF";
    const std::string ppd =
        orv::test::ppdWithOption(cupsd->dir(), kFixtures + "orvalin-raster-test.ppd", orv::test::collOptionBlock("True"));
    auto device = cupsd->addQueue("OrvColl", ppd);
    ASSERT_TRUE(device) << cupsd->lastError();
    ASSERT_TRUE(cupsd->storeDefaults("OrvColl", {"Coll=True"})) << cupsd->lastError();
    const struct {
        std::vector<std::string> options;
        bool quantity;  // copies as a PJL quantity: collated
    } cases[] = {
        {{"copies=3"}, true},
        {{"copies=3", "collate=false"}, false},
        {{"copies=3", "multiple-document-handling=separate-documents-uncollated-copies"}, false},
        {{"copies=3", "Coll=False"}, false},
    };
    for (const auto& c : cases) {
        auto out = cupsd->printAndRead("OrvColl", *device, *pdf, "alice", c.options);
        ASSERT_TRUE(out) << cupsd->lastError();
        EXPECT_EQ(out->find("@PJL SET QTY=3\n") != std::string::npos, c.quantity) << c.options.back();
    }
}

TEST(RasterFilterUnderCupsd, MultiPageJobFromAPdfPrintsPageByPage)
{
    auto cupsd = startCupsd();
    if (!cupsd)
        return;
    auto pdf = test::ghostscript(cupsd->dir().str(), "three",
                                 "%!PS\n/Helvetica findfont 40 scalefont setfont\n"
                                 "1 1 3 { /n exch def 72 700 moveto (Page ) show n 1 string cvs show\n"
                                 "0 0 1 setrgbcolor 72 100 100 n 100 mul rectfill 0 setgray showpage } for\n",
                                 "pdfwrite");
    if (!pdf)
        GTEST_SKIP() << "Ghostscript cannot make the test PDF";
    auto device = cupsd->addQueue("OrvRas", kFixtures + "orvalin-raster-test.ppd");
    ASSERT_TRUE(device) << cupsd->lastError();

    auto job = cupsd->print("OrvRas", *pdf, "alice", "Three pages",
                            {"ColorModel=RGB", "Duplex=DuplexNoTumble"});
    ASSERT_TRUE(job) << cupsd->lastError();
    ASSERT_EQ(cupsd->waitForJob(*job), "completed") << cupsd->errorLog();

    const std::string out = orv::test::readFile(*device);
    test::DecodedJob decoded = test::decodePcl(out);
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.pages.size(), 3u);
    EXPECT_NE(out.find("@PJL JOB NAME=\"Three pages\"\n"), std::string::npos);
    EXPECT_NE(out.find("@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=LONGEDGE\r\n"), std::string::npos);
    EXPECT_TRUE(out.ends_with("@PJL EOJ NAME=\"Three pages\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n\033%-12345X"));
    EXPECT_EQ(orv::test::pjlJobFramingProblem(out), "");
    // Duplex: front sides end with the back-side command and carry the paper.
    EXPECT_EQ(decoded.pages[0].end, "\033&a0G");
    EXPECT_EQ(decoded.pages[1].end, "\f");
    EXPECT_EQ(decoded.pages[2].end, "\033&a0G");
    for (std::size_t p = 0; p < 3; ++p) {
        const test::DecodedPage& page = decoded.pages[p];
        EXPECT_TRUE(page.color);
        EXPECT_EQ(page.rows.size(), page.height);
        // The blue bar grows by 100 points a page: count the rows that hold blue.
        std::size_t blueRows = 0;
        for (const auto& row : page.rows) {
            for (std::size_t x = 0; x + 2 < row.size(); x += 3)
                if (row[x] < 40 && row[x + 1] < 40 && row[x + 2] > 200) {
                    ++blueRows;
                    break;
                }
        }
        const double expected = 100.0 * double(p + 1) * page.resolution / 72.0;
        EXPECT_NEAR(double(blueRows), expected, 4.0) << "page " << p + 1;
    }
}

// The scheduler counts every page of a raster job with its copies: a page-log
// line per page, and pages times copies as the job's impressions (what page
// quotas and accounting read).
TEST(RasterFilterUnderCupsd, SchedulerCountsEveryPageWithItsCopies)
{
    auto cupsd = startCupsd();
    if (!cupsd)
        return;
    auto pdf = test::ghostscript(cupsd->dir().str(), "three",
                                 "%!PS\n/Helvetica findfont 40 scalefont setfont\n"
                                 "1 1 3 { /n exch def 72 700 moveto (Page ) show n 1 string cvs show showpage } for\n",
                                 "pdfwrite");
    if (!pdf)
        GTEST_SKIP() << "Ghostscript cannot make the test PDF";
    auto device = cupsd->addQueue("OrvRas", kFixtures + "orvalin-raster-test.ppd");
    ASSERT_TRUE(device) << cupsd->lastError();

    auto job = cupsd->print("OrvRas", *pdf, "alice", "Three pages", {"copies=2"});
    ASSERT_TRUE(job) << cupsd->lastError();
    ASSERT_EQ(cupsd->waitForJob(*job), "completed") << cupsd->errorLog();
    // The device makes the copies: three pages, each asked for twice.
    const std::string out = orv::test::readFile(*device);
    test::DecodedJob decoded = test::decodePcl(out);
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.pages.size(), 3u);
    EXPECT_EQ(orv::test::impressionsCompleted(*cupsd, *job), 6);
    EXPECT_EQ(cupsd->loggedPages(*job), 6) << cupsd->pageLog();
}

// The page kinds besides 1- and 8-bit K and 8-bit RGB, as the stock rasteriser
// writes them for a queue whose colour mode asks for them: a black and a red
// bar on white. Mono kinds print dots only in the bars' rows (not a negative),
// full dots in the black bar; colour kinds print white, black and red.
TEST(RasterFilterUnderCupsd, EveryPageKindTheRasteriserWritesPrints)
{
    auto cupsd = startCupsd();
    if (!cupsd)
        return;
    auto pdf = test::ghostscript(cupsd->dir().str(), "bars",
                                 "%!PS\n0 setgray 72 600 144 100 rectfill\n"
                                 "1 0 0 setrgbcolor 300 600 144 100 rectfill showpage\n",
                                 "pdfwrite");
    if (!pdf)
        GTEST_SKIP() << "Ghostscript cannot make the test PDF";
    struct Kind {
        const char* colorModel;
        bool color;
        bool twoBit;
    };
    const Kind kinds[] = {
        {"K2", false, true},      {"W1", false, false}, {"W8", false, false}, {"SGray1", false, false},
        {"SGray8", false, false}, {"CMY", true, false}, {"CMYK", true, false},
    };
    std::vector<std::pair<std::string, int>> jobs;
    for (const Kind& k : kinds) {
        auto device = cupsd->addQueue(std::string("Orv") + k.colorModel, kFixtures + "orvalin-raster-kinds.ppd");
        ASSERT_TRUE(device) << cupsd->lastError();
        auto job = cupsd->print(std::string("Orv") + k.colorModel, *pdf, "alice", k.colorModel,
                                {std::string("ColorModel=") + k.colorModel});
        ASSERT_TRUE(job) << cupsd->lastError();
        jobs.emplace_back(*device, *job);
    }
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const Kind& k = kinds[i];
        SCOPED_TRACE(k.colorModel);
        ASSERT_EQ(cupsd->waitForJob(jobs[i].second), "completed") << cupsd->errorLog();
        const std::string out = orv::test::readFile(jobs[i].first);
        test::DecodedJob decoded = test::decodePcl(out);
        ASSERT_EQ(decoded.error, "");
        ASSERT_EQ(decoded.pages.size(), 1u);
        const test::DecodedPage& page = decoded.pages[0];
        EXPECT_EQ(page.color, k.color);
        const double dots = page.resolution / 72.0;
        const auto top = unsigned((842 - 700) * dots);
        const auto bottom = unsigned((842 - 600) * dots);
        const unsigned middle = (top + bottom) / 2;
        const auto blackX = unsigned(144 * dots); // the middle of each bar
        const auto redX = unsigned(372 * dots);
        const auto whiteX = unsigned(520 * dots);
        if (!k.color) {
            // Rows are sent only where the bars are (the layout may move the
            // page by its 12-point margin).
            const auto margin = unsigned(16 * dots);
            std::size_t sent = 0;
            for (std::size_t y = 0; y < page.rows.size(); ++y)
                if (!page.rows[y].empty()) {
                    ++sent;
                    EXPECT_TRUE(y + margin >= top && y <= bottom + margin) << "row " << y;
                }
            EXPECT_NEAR(double(sent), double(bottom - top), 4.0);
            auto dot = [&](const test::Bytes& plane, unsigned x) { return (plane.at(x / 8) >> (7 - x % 8)) & 1; };
            const test::Bytes& row = page.rows.at(middle);
            ASSERT_FALSE(row.empty());
            EXPECT_EQ(dot(row, blackX), 1);
            EXPECT_EQ(dot(row, whiteX), 0);
            if (k.twoBit) {
                ASSERT_EQ(page.planes.at(middle).size(), 1u);
                EXPECT_EQ(dot(page.planes[middle][0], blackX), 1);
                EXPECT_EQ(dot(page.planes[middle][0], whiteX), 0);
            }
        } else {
            const test::Bytes& row = page.rows.at(middle);
            ASSERT_EQ(row.size(), 3u * page.width);
            auto near = [&](unsigned x, int r, int g, int b) {
                return std::abs(row[3 * x] - r) < 40 && std::abs(row[3 * x + 1] - g) < 40
                    && std::abs(row[3 * x + 2] - b) < 40;
            };
            EXPECT_TRUE(near(blackX, 0, 0, 0));
            EXPECT_TRUE(near(redX, 255, 0, 0));
            EXPECT_TRUE(near(whiteX, 255, 255, 255));
            EXPECT_EQ(page.rows.at(5), test::Bytes(3 * page.width, 0xFF));
        }
    }
}

// A cancel inside a page: the page ends after whole rows, the printer is reset
// and the job still ends with its trailer; the filter exits without an error.
TEST(RasterFilterUnderCupsd, CancelledJobEndsWithTheTrailer)
{
    auto cupsd = startCupsd();
    if (!cupsd)
        return;
    auto device = cupsd->addQueue("OrvRas", kFixtures + "orvalin-raster-test.ppd");
    ASSERT_TRUE(device) << cupsd->lastError();
    orv::test::SlowDevice printer(*device);
    ASSERT_TRUE(printer.ok());
    // Pages far larger than the pipe, so the filter waits inside page 1.
    cups_page_header2_t rgb = test::makeHeader(CUPS_CSPACE_RGB, 8, 1200, 1700, 300);
    test::TestPage page{rgb, {}};
    for (unsigned y = 0; y < rgb.cupsHeight; ++y)
        page.rows.push_back(test::randomRow(rgb.cupsBytesPerLine, y));
    const std::string file = cupsd->dir().write("big.ras", test::writeRaster({page, page}));

    ASSERT_EQ(orv::test::printAndCancel(*cupsd, printer, "OrvRas", file, "alice", "Big"), "canceled");

    const std::string& out = printer.data();
    test::DecodedJob decoded = test::decodePcl(out);
    EXPECT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.pages.size(), 1u);
    EXPECT_TRUE(decoded.pages[0].rasterEnded);
    EXPECT_LT(decoded.pages[0].rows.size(), rgb.cupsHeight);
    EXPECT_TRUE(out.ends_with("\033*rC\f\033E\033%-12345X@PJL EOJ NAME=\"Big\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n"
                              "\033%-12345X"));
    EXPECT_EQ(orv::test::pjlJobFramingProblem(out), "");
    EXPECT_NE(cupsd->errorLog().find("orvfilter_ras_E) exited with no errors"), std::string::npos)
        << cupsd->errorLog();
}

} // namespace
} // namespace orv::raster
