// The filter binary run as CUPS runs it, and behind CUPS's own filters.

#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace orv::raster {
namespace {

const std::string kFilter = ORV_RASTER_FILTER_BIN;
const std::string kTestPpd = ORV_TEST_FIXTURES "/ppd/orvalin-raster-test.ppd";
const std::string kTrailer = "\033%-12345X@PJL EOJ NAME=\"\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n\033%-12345X";

orv::test::ProcessSpec filterSpec(std::vector<std::string> args)
{
    orv::test::ProcessSpec spec;
    spec.program = kFilter;
    spec.argv = std::move(args);
    // No scheduler on this port: the device flags stay off.
    spec.env = orv::test::filterEnv({{"PPD", kTestPpd}, {"CUPS_SERVER", "127.0.0.1:9"}});
    return spec;
}

TEST(RasterFilterProcess, ExitStatusesOfArgumentErrorsMissingFileAndEmptyInput)
{
    for (std::size_t count : {5u, 8u}) {
        std::vector<std::string> args{"Office", "1", "alice", "t", "1", "", "f", "x"};
        args.resize(count);
        orv::test::ProcessResult r = runProcess(filterSpec(args));
        EXPECT_EQ(r.exitStatus, 1) << count;
        EXPECT_EQ(r.out, "") << count;
        EXPECT_TRUE(r.err.ends_with("ERROR: rastertopcl job-id user title copies options [file]\n")) << r.err;
    }

    orv::test::ProcessResult missing = runProcess(filterSpec({"Office", "1", "alice", "t", "1", "", "/nonexistent"}));
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(missing.err.ends_with("ERROR: Unable to open raster file - : No such file or directory\n"));

    orv::test::ProcessSpec empty = filterSpec({"Office", "1", "alice", "t", "1", ""});
    empty.stdinData = "";
    orv::test::ProcessResult r = runProcess(empty);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, kTrailer);
    EXPECT_TRUE(r.err.ends_with("ERROR: No pages found!\n"));
    EXPECT_NE(r.err.find("arg7 (null)\n"), std::string::npos);
}

TEST(RasterFilterProcess, MalformedHeaderFailsCleanly)
{
    cups_page_header2_t h = test::makeHeader(CUPS_CSPACE_K, 8, 32, 4);
    h.cupsBytesPerLine = 2000000000u;
    orv::test::ProcessSpec spec = filterSpec({"Office", "1", "alice", "t", "1", ""});
    spec.stdinData = test::writeRaster({test::TestPage{h, {}}});
    orv::test::ProcessResult r = runProcess(spec);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, kTrailer);
    EXPECT_NE(r.err.find("ERROR: Page 1 cannot be printed: bytes per line 2000000000"), std::string::npos) << r.err;
}

// SIGTERM arrives while an RGB page is being written: the stream still
// parses to its end, with whole row transfers, the page end, ESC E and the
// job's trailer.
TEST(RasterFilterProcess, SigtermInTheMiddleOfAnRgbPage)
{
    cups_page_header2_t h = test::makeHeader(CUPS_CSPACE_RGB, 8, 1500, 1500);
    test::TestPage page{h, {}};
    for (unsigned y = 0; y < h.cupsHeight; ++y)
        page.rows.push_back(test::randomRow(h.cupsBytesPerLine, y));
    orv::test::TempDir dir("orvrastersig");
    std::string file = dir.write("job.ras", test::writeRaster({page}));
    orv::test::ProcessSpec spec = filterSpec({"Office", "1", "alice", "t", "1", "", file});
    spec.killAfterOutputBytes = 600000;
    orv::test::ProcessResult r = runProcess(spec);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    test::DecodedJob job = test::decodePcl(r.out);
    ASSERT_EQ(job.error, "");
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_GT(job.pages[0].rows.size(), 0u);
    EXPECT_LT(job.pages[0].rows.size(), 1500u);
    for (const auto& row : job.pages[0].rows)
        ASSERT_EQ(row.size(), h.cupsBytesPerLine);
    EXPECT_TRUE(r.out.ends_with("\033*rC\f\033E\033%-12345X@PJL EOJ NAME=\"t\"\r\n@PJL RDYMSG DISPLAY=\"\"\r\n"
                                "\033%-12345X"));
}

// The scheduler's cancel comes while the filter waits for the rows of a page
// whose header it read: that page is closed and never ejected, so the
// scheduler counts only the page that reached the paper.
TEST(RasterFilterProcess, SigtermBeforeAPagesFirstRowCountsOnlyTheEjectedPages)
{
    const cups_page_header2_t h = test::makeHeader(CUPS_CSPACE_K, 1, 64, 20, 300, 2);
    test::TestPage page{h, {}};
    for (unsigned y = 0; y < h.cupsHeight; ++y)
        page.rows.push_back(test::randomRow(h.cupsBytesPerLine, y));
    const std::string both = test::writeRaster({page, page});
    orv::test::ProcessSpec spec = filterSpec({"Office", "1", "alice", "t", "1", ""});
    // The first page whole and the second one's header; the input stays open.
    spec.stdinData = both.substr(0, both.size() - std::size_t(h.cupsBytesPerLine) * h.cupsHeight);
    orv::test::RunningProcess filter(spec);
    const auto waitsForRows = [&] { return filter.err().find("INFO: Printing page 2, 0% complete...\n") != std::string::npos; };
    ASSERT_TRUE(filter.pumpUntil(waitsForRows, true)) << filter.err();
    filter.signal(SIGTERM);
    // The previous filter of the chain ends as well.
    filter.closeInput();
    orv::test::ProcessResult r = filter.finish();

    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    test::DecodedJob job = test::decodePcl(r.out);
    ASSERT_EQ(job.error, "");
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].end, "\f");
    EXPECT_TRUE(r.out.ends_with("\033*r1A\033*b2M\033*rC\033E\033%-12345X@PJL EOJ NAME=\"t\"\r\n"
                                "@PJL RDYMSG DISPLAY=\"\"\r\n\033%-12345X"));
    EXPECT_NE(r.err.find("PAGE: 1 1\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("PAGE:"), r.err.rfind("PAGE:")) << r.err;
}

// A PDF made by Ghostscript goes through CUPS's own filters to raster and on
// through ours, as a queue with the test PPD prints it.
TEST(RasterFilterProcess, RealRasterFromAPdfThroughCupsfilter)
{
    if (access("/usr/sbin/cupsfilter", X_OK) != 0 || access("/usr/bin/gs", X_OK) != 0)
        GTEST_SKIP() << "cupsfilter or Ghostscript is not installed";
    orv::test::TempDir dir("orvrastercups");
    auto pdf = test::ghostscript(dir.str(), "two",
                                 "%!PS\n/Helvetica findfont 48 scalefont setfont\n"
                                 "72 700 moveto (Page one) show 0.5 setgray 72 200 300 300 rectfill showpage\n"
                                 "/Helvetica findfont 48 scalefont setfont\n"
                                 "72 700 moveto (Page two) show 1 0 0 setrgbcolor 100 100 200 200 rectfill showpage\n",
                                 "pdfwrite");
    ASSERT_TRUE(pdf);

    // A ServerBin holding CUPS's filters and ours under its PPD name.
    std::filesystem::create_directories(dir.path() / "sb/filter");
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/cups/filter"))
        std::filesystem::create_symlink(entry.path(), dir.path() / "sb/filter" / entry.path().filename());
    std::filesystem::create_symlink(kFilter, dir.path() / "sb/filter/orvfilter_ras_E");
    std::string conf = dir.write("cups-files.conf", "ServerBin " + dir.str() + "/sb\n");

    for (std::string model : {"Gray", "RGB", "Mono"}) {
        orv::test::ProcessSpec spec;
        spec.program = "/usr/sbin/cupsfilter";
        spec.argv = {"cupsfilter", "-c", conf, "-p", kTestPpd, "-m", "printer/foo", "-e",
                     "-o", "ColorModel=" + model, *pdf};
        spec.env = orv::test::filterEnv();
        orv::test::ProcessResult r = runProcess(spec);
        ASSERT_EQ(r.exitStatus, 0) << r.err;
        test::DecodedJob job = test::decodePcl(r.out);
        ASSERT_EQ(job.error, "") << model;
        ASSERT_EQ(job.pages.size(), 2u) << model;
        EXPECT_NE(std::find(job.pjl.begin(), job.pjl.end(),
                            model == "RGB" ? "@PJL SET OCOLORMODE=COLOR\r\n" : "@PJL SET OCOLORMODE=MONO\r\n"),
                  job.pjl.end())
            << model;
        for (const test::DecodedPage& page : job.pages) {
            EXPECT_EQ(page.resolution, 150u);
            EXPECT_EQ(page.width, 1190u); // A4 imageable width at 150 dpi
            EXPECT_EQ(page.color, model == "RGB");
            // Both pages carry ink: the text and the filled square.
            std::size_t inked = 0;
            for (const auto& row : page.rows)
                inked += std::any_of(row.begin(), row.end(), [&](std::uint8_t b) {
                    return model == "RGB" ? b != 0xFF : b != 0;
                });
            EXPECT_GT(inked, 300u) << model;
        }
        EXPECT_NE(r.err.find("INFO: Ready to print."), std::string::npos);
    }
}

} // namespace
} // namespace orv::raster
