// Hostile jobs for the PDF filter: each ends with its defined exit status, a
// clear "ERROR:" line where it failed, nothing on standard output the device
// could misread, no secret on standard error and nothing left in TMPDIR.

#include "common/CancelSignal.h"
#include "common/Clock.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/pdf/PdfFilter.h"
#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/BadJob.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::pdf {
namespace {

const std::string kFilter = ORV_PDF_FILTER_BIN;
// The access code has digits no date stamp on the log can hold (a job name
// stamped at 22:47:11 holds "4711").
const std::string kSecretSettings = "AccessCode=9876\nOCCollate1=Custom1\nCustomBoxPassword=boxSecret\n";

// The header is everything up to "@PJL ENTER LANGUAGE=PDF\n"; each of its lines must be PJL.
void expectCleanDeviceStream(const std::string& out)
{
    if (out.empty())
        return;
    ASSERT_TRUE(out.starts_with(kUel + "@PJL\n"));
    std::size_t end = out.find("@PJL ENTER LANGUAGE=PDF\n");
    ASSERT_NE(end, std::string::npos);
    std::string header = out.substr(kUel.size(), end - kUel.size());
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("@PJL")) << "line: " << line;
}

using test::BadJob;

std::vector<BadJob> badJobs()
{
    std::vector<BadJob> jobs = {
        {.name = "EmptyInput", .args = {"1", "{user}", "t", "1", ""}, .input = ""},
        {.name = "RandomBytes", .args = {"1", "{user}", "t", "1", ""}, .input = test::randomBytes(300000, 1)},
        {.name = "TruncatedPdf", .args = {"1", "{user}", "t", "1", ""},
         .input = "%PDF-1.7\n1 0 obj <</Length 9999>> stream\nabc"},
        {.name = "LargestTitleTheKernelPasses", .args = {"1", "{user}", std::string(120000, 'T'), "1", ""}, .input = "%PDF"},
        {.name = "HugeOptionsString",
         .args = {"1", "{user}", "t", "1", std::string(100000, 'x') + "=" + std::string(20000, 'y')},
         .input = "%PDF"},
        {.name = "OptionValuesWithQuotesAndControls",
         .args = {"1", "{user}", "t\"\r\n@PJL ENTER LANGUAGE=PCL", "1",
                  "JobName=\"a\r\nb\" OmManagment=MG1\x1b" "E2 JobName=x\x01y JobDate=\"True\""},
         .input = "%PDF"},
        {.name = "SettingsWithLongLinesBinaryAndCrlf", .args = {"1", "{user}", "t", "1", ""}, .input = "%PDF",
         .settings = std::string(200000, 'k') + "\r\nCustomJobName=" + test::randomBytes(5000, 2) + "\r\n" + kSecretSettings +
                     "EMailNotification=a\r\n@PJL SET X\r\n"},
        {.name = "PpdThatDoesNotParse", .args = {"1", "{user}", "t", "1", "Duplex=DuplexTumble"}, .input = "%PDF",
         .ppd = std::string(test::kUnparsablePpd)},
        {.name = "PpdOfRandomBytes", .args = {"1", "{user}", "t", "1", ""}, .input = "%PDF",
         .ppd = test::randomBytes(4000, 4), .warning = std::string(test::kPpdNotUsed)},
        {.name = "PpdOfNulBytesWithCrlf", .args = {"1", "{user}", "t", "1", ""}, .input = "%PDF",
         .ppd = test::kNulBytesCrlfPpd, .warning = std::string(test::kPpdNotUsed)},
        {.name = "PpdThatDoesNotExist", .args = {"1", "{user}", "t", "1", ""}, .input = "%PDF", .ppdMissing = true,
         .warning = std::string(test::kPpdNotUsed) + "No such file or directory; printing with built-in defaults\n"},
        {.name = "PpdWithoutAnyOption", .args = {"1", "{user}", "t", "1", ""}, .input = "%PDF",
         .ppd = std::string(test::kBareModelPpd)},
        {.name = "UserNameWithSlash", .args = {"1", "../../etc", "t", "1", ""}, .input = "%PDF"},
        {.name = "UserNameDotDot", .args = {"1", "..", "t", "1", ""}, .input = "%PDF"},
        {.name = "CopiesOverflow", .args = {"1", "{user}", "t", "99999999999999999999999", ""}, .input = "%PDF"},
        {.name = "BinaryFileArgument", .args = {"1", "{user}", "t", "1", ""}, .input = test::randomBytes(70000, 3),
         .asFile = true},
        {.name = "StdoutClosedEarly", .args = {"1", "{user}", "t", "1", ""}, .input = std::string(8 << 20, 'p'),
         .closeStdout = true, .exitStatus = 1, .errorLine = true},
    };
    // A job without settings of its own gets the secrets the log must never show.
    for (BadJob& job : jobs)
        if (job.settings.empty())
            job.settings = kSecretSettings;
    return jobs;
}

class PdfBadJob : public ::testing::TestWithParam<BadJob> {};

TEST_P(PdfBadJob, EndsCleanly)
{
    const BadJob& job = GetParam();
    const test::BadJobFilter filter{kFilter, kTestPpd, {}, {"9876", "boxSecret"}};
    test::ProcessResult r = runBadJob(filter, job, test::uniqueUserName("pdfbad"));
    expectCleanDeviceStream(r.out);
    if (!job.closeStdout && job.exitStatus == 0) {
        EXPECT_TRUE(r.out.ends_with(job.input + kTrailer));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PdfBadJob, ::testing::ValuesIn(badJobs()),
                         [](const auto& info) { return std::string(info.param.name); });

// The kernel passes at most 128 KiB per argument; the run function takes more.
TEST(PdfBadJob, MegabyteTitleInProcess)
{
    test::TempDir root;
    StringLogger log;
    SystemClock clock;
    NoUsageReporter usage;
    NoCancel cancel;
    PdfFilterContext ctx{
        {{"Office", "1", "alice", std::string(1 << 20, 'T'), "1", ""}, std::nullopt, std::nullopt, root.str(), log,
         clock, usage},
        cancel};
    std::istringstream in("%PDF");
    std::ostringstream out;
    EXPECT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    expectCleanDeviceStream(out.str());
}

} // namespace
} // namespace orv::pdf
