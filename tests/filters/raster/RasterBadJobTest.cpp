// Hostile jobs for the raster filter: each ends with its defined exit status,
// a clear "ERROR:" line where it failed, output that is the job header's PJL
// lines and pages or the trailer alone, no secret on standard error and
// nothing left in TMPDIR.

#include "common/Cipher.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"
#include "tests/support/BadJob.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orv::raster {
namespace {

const std::string kFilter = ORV_RASTER_FILTER_BIN;
const std::string kTestPpd = ORV_TEST_FIXTURES "/ppd/orvalin-raster-test.ppd";
// Every run that keeps standard output open must end with this trailer, whether the job printed or
// failed.
const std::string kTrailerEnd = "@PJL RDYMSG DISPLAY=\"\"\r\n\033%-12345X";

// Pixel value byte * 3 + y, truncated to 8 bits: byte 100 on row 5 gives 305, stored as 49.
std::uint8_t gray(unsigned byte, unsigned y)
{
    return static_cast<std::uint8_t>(byte * 3 + y);
}

// The PJL lines of the job header, up to its first "!R!" command line, are PJL.
void expectCleanJobHeader(const std::string& out)
{
    // A job header opens with a device command, then the universal exit sequence and the first PJL
    // line.
    ASSERT_TRUE(out.starts_with("!R!SEM6;EXIT;\033%-12345X@PJL"));
    std::size_t pos = out.find("@PJL");
    while (pos < out.size() && out.compare(pos, 4, "@PJL") == 0) {
        std::size_t nl = out.find('\n', pos);
        ASSERT_NE(nl, std::string::npos);
        std::string line = out.substr(pos, nl - pos);
        // A carriage return only ends a line.
        std::size_t cr = line.find('\r');
        // A carriage return inside a PJL line would split the line, so one is allowed only just
        // before the '\n'. Titles and options carrying "\r\n" must therefore have been filtered
        // out.
        EXPECT_TRUE(cr == std::string::npos || cr == line.size() - 1) << line;
        pos = nl + 1;
    }
    // After the last PJL line the stream must continue with a device command or an escape, not
    // with leftover text from a value.
    EXPECT_TRUE(out.compare(pos, 3, "!R!") == 0 || out.compare(pos, 1, "\033") == 0) << out.substr(pos, 80);
}

using orv::test::BadJob;

std::vector<BadJob> badJobs(const std::string& secrets)
{
    const cups_page_header2_t k8 = test::makeHeader(CUPS_CSPACE_K, 8, 200, 60, 300);
    // good is two 8-bit gray pages of 200 x 60 pixels. Every case that should print uses it, which
    // is why a successful run must decode to exactly two pages.
    const std::string good = test::writeRaster({test::makePage(k8, gray), test::makePage(k8, gray)});
    cups_page_header2_t bigHeader = test::makeHeader(CUPS_CSPACE_K, 8, 2400, 3000, 300);
    test::TestPage bigPage{bigHeader, {}};
    for (unsigned y = 0; y < bigHeader.cupsHeight; ++y)
        bigPage.rows.push_back(test::randomRow(bigHeader.cupsBytesPerLine, y));
    // big is three pages of 2400 x 3000 random rows and is used only with standard output closed.
    const std::string big = test::writeRaster({bigPage, bigPage, bigPage});
    cups_page_header2_t orientation = k8;
    const unsigned wild = 0x1000000;
    // memcpy stores a raw value outside the named orientations, which an enum assignment would not
    // accept directly.
    std::memcpy(&orientation.Orientation, &wild, sizeof wild);
    const std::string secretOptions = "AccessCodeValue=9876 OmUserLoginIDValue=ccc5c969f910ea63 "
                                      "OmUserLoginPasswordValue=5bf93913a6009b0a";
    // Follows the CUPS filter argument order: job id, user, title, copies and options.
    const std::vector<std::string> plain{"1", "{user}", "Report", "1", secretOptions};
    // Cases with exit status 1 also expect an "ERROR:" line. The PPD cases vary the PPD content or
    // its presence, and some expect a warning naming that the PPD was not used.
    return {
        {.name = "EmptyInput", .args = plain, .input = "", .settings = secrets, .exitStatus = 1, .errorLine = true},
        {.name = "RandomBytes", .args = plain, .input = orv::test::randomBytes(200000, 9), .settings = secrets,
         .exitStatus = 1, .errorLine = true},
        {.name = "TruncatedInsideRows", .args = plain, .input = good.substr(0, good.size() - 3000),
         .settings = secrets, .exitStatus = 1, .errorLine = true},
        {.name = "TruncatedInsideHeader", .args = plain, .input = good.substr(0, 900), .settings = secrets,
         .exitStatus = 1, .errorLine = true},
        {.name = "OrientationOutOfRange", .args = plain, .input = test::writeRaster({test::makePage(orientation, gray)}),
         .settings = secrets, .exitStatus = 1, .errorLine = true},
        {.name = "LargestTitleTheKernelPasses", .args = {"1", "{user}", std::string(120000, 'T'), "1", secretOptions},
         .input = good, .settings = secrets},
        {.name = "HugeOptionsString",
         .args = {"1", "{user}", "Report", "1", secretOptions + " " + std::string(100000, 'o') + "=v"},
         .input = good, .settings = secrets},
        {.name = "ValuesWithQuotesAndControls",
         .args = {"1", "{user}", "Q3 \"final\"\r\n@PJL ENTER LANGUAGE=PCL\x1b", "1",
                  secretOptions + " JobName=\"x\r\ny\" OmManagment=1\r\n2 OCTonsparo=\"On\x1b\""},
         .input = good, .settings = secrets + "CustomJobName=n\x1bm\"e\nOmManagment=7\r\n@PJL X\n"},
        {.name = "SettingsWithLongLinesAndBinary", .args = plain, .input = good,
         .settings = std::string(300000, 'k') + "\r\n" + orv::test::randomBytes(20000, 10) + "\n" + secrets},
        {.name = "PpdThatDoesNotParse", .args = plain, .input = good, .settings = secrets,
         .ppd = std::string(orv::test::kUnparsablePpd)},
        {.name = "PpdOfRandomBytes", .args = plain, .input = good, .settings = secrets,
         .ppd = orv::test::randomBytes(4000, 4), .warning = std::string(orv::test::kPpdNotUsed)},
        {.name = "PpdOfNulBytesWithCrlf", .args = plain, .input = good, .settings = secrets,
         .ppd = orv::test::kNulBytesCrlfPpd, .warning = std::string(orv::test::kPpdNotUsed)},
        {.name = "PpdThatDoesNotExist", .args = plain, .input = good, .settings = secrets, .ppdMissing = true,
         .warning = std::string(orv::test::kPpdNotUsed) + "No such file or directory; printing with built-in defaults\n"},
        {.name = "PpdWithoutAnyOption", .args = plain, .input = good, .settings = secrets,
         .ppd = std::string(orv::test::kBareModelPpd)},
        {.name = "UserNameWithSlash", .args = {"1", "../../etc", "Report", "1", secretOptions}, .input = good,
         .settings = secrets},
        {.name = "UserNameDotDot", .args = {"1", "..", "Report", "1", secretOptions}, .input = good,
         .settings = secrets},
        {.name = "StdoutClosedEarly", .args = plain, .input = big, .settings = secrets, .closeStdout = true,
         .exitStatus = 1, .errorLine = true},
    };
}

TEST(RasterBadJob, EveryHostileJobEndsCleanly)
{
    // The login name and password are stored encrypted in the settings, as the filter reads them,
    // while their plain forms are among the strings handed to the filter runner with the options'
    // values.
    auto name = encryptString("jdoe");
    auto pass = encryptString("S3cret-pw");
    ASSERT_TRUE(name && pass);
    const std::string secrets = "UserLoginName=" + *name + "\nUserLoginPass=" + *pass + "\n";
    const orv::test::BadJobFilter filter{kFilter, kTestPpd, {{"CUPS_SERVER", "127.0.0.1:9"}},
                                         {"9876", "S3cret-pw", "Secret99", "5bf93913a6009b0a", "ccc5c969f910ea63"}};
    for (const BadJob& job : badJobs(secrets)) {
        SCOPED_TRACE(job.name);
        orv::test::ProcessResult r = runBadJob(filter, job, orv::test::uniqueUserName("rasbad"));
        // With standard output closed early there is no output to inspect, so only the exit status
        // and messages are checked.
        if (!job.closeStdout) {
            EXPECT_TRUE(r.out.ends_with(kTrailerEnd));
            // Output either starts with the full job header or, for a job refused before its
            // header, is the trailer alone starting with the "EOJ" line.
            if (r.out.starts_with("!R!")) {
                expectCleanJobHeader(r.out);
            } else {
                EXPECT_TRUE(r.out.starts_with("\033%-12345X@PJL EOJ")) << r.out.substr(0, 80);
            }
        }
        // Only jobs expected to succeed are decoded. They must parse to the end with no error and
        // give the two pages of the input.
        if (job.exitStatus == 0) {
            test::DecodedJob doc = test::decodePcl(r.out);
            EXPECT_TRUE(doc.error.empty()) << doc.error;
            EXPECT_EQ(doc.pages.size(), 2u);
        }
    }
}

} // namespace
} // namespace orv::raster
