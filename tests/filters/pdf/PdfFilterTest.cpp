#include "common/CancelSignal.h"
#include "common/Clock.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/pdf/PdfFilter.h"
#include "filters/pdf/PdfJob.h"
#include "filters/pdf/PjlHeader.h"
#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/CancelAfter.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace orv::pdf {
namespace {

std::tm fixedTime()
{
    return orv::test::localTime(2026, 12, 14, 9, 5, 7);
}

struct FilterRun {
    test::TempDir root{"orvpdf"};
    StringLogger log;
    FixedClock clock{fixedTime()};
    NoUsageReporter usage;
    NoCancel noCancel;
    CancelSignal* cancel = &noCancel;

    PdfFilterContext context(std::vector<std::string> args, std::optional<std::string> ppd = std::nullopt)
    {
        return PdfFilterContext{{std::move(args), std::move(ppd), std::nullopt, root.str(), log, clock, usage}, *cancel};
    }
};

// Binary content with NUL, CR and 0xFF, of a size that is no multiple of any chunk.
std::string binaryPdf(std::size_t size)
{
    std::string s = "%PDF-1.7\n";
    for (std::size_t i = 0; s.size() < size; ++i)
        s += static_cast<char>((i * 131 + 7) % 256);
    s[20] = '\0';
    s[21] = '\r';
    s[22] = '\xff';
    return s;
}

TEST(PdfFilterRoad, PassesThePdfThroughUnchanged)
{
    FilterRun run;
    std::string pdf = binaryPdf(1024 * 700 + 13);
    std::istringstream in(pdf);
    std::ostringstream out;
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    std::string output = out.str();
    ASSERT_TRUE(output.starts_with(kHeaderStart));
    ASSERT_TRUE(output.ends_with(kTrailer));
    std::string header = buildPjlHeader(newPdfJob("Report", "alice", 1, "", nullptr, std::nullopt), run.clock, run.log);
    EXPECT_EQ(output, header + pdf + kTrailer);
}

TEST(PdfFilterRoad, EmptyInputGivesHeaderAndTrailer)
{
    FilterRun run;
    std::istringstream in("");
    std::ostringstream out;
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    EXPECT_TRUE(out.str().starts_with(kHeaderStart));
    EXPECT_TRUE(out.str().ends_with(kTrailer));
}

// Gives some bytes, then fails as a broken device or file system would.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string data) : m_data(std::move(data))
    {
        setg(m_data.data(), m_data.data(), m_data.data() + m_data.size());
    }

protected:
    // Like the filter's own descriptor buffer: hand over what is there, fail on the next read.
    std::streamsize xsgetn(char* s, std::streamsize n) override
    {
        std::streamsize avail = egptr() - gptr();
        if (avail == 0)
            throw std::system_error(EIO, std::generic_category(), "read");
        std::streamsize take = std::min(avail, n);
        std::copy(gptr(), gptr() + take, s);
        gbump(static_cast<int>(take));
        return take;
    }
    int_type underflow() override { throw std::system_error(EIO, std::generic_category(), "read"); }

private:
    std::string m_data;
};

TEST(PdfFilterRoad, ReadErrorIsReportedAndTrailerStillWritten)
{
    FilterRun run;
    FailingInput buf("%PDF-1.4 partial");
    std::istream in(&buf);
    std::ostringstream out;
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    EXPECT_EQ(runPdfFilter(ctx, in, out), RunResult::ReadFailed);
    EXPECT_TRUE(out.str().ends_with("%PDF-1.4 partial" + kTrailer));
    EXPECT_NE(run.log.text().find("ERROR: Unable to read print data"), std::string::npos);
}

// Accepts a few bytes, then refuses everything.
class FullOutput : public std::streambuf {
protected:
    int_type overflow(int_type ch) override
    {
        if (m_written >= 10)
            return traits_type::eof();
        ++m_written;
        return ch;
    }

private:
    int m_written = 0;
};

TEST(PdfFilterRoad, WriteFailureIsAFailure)
{
    FilterRun run;
    std::istringstream in(binaryPdf(5000));
    FullOutput buf;
    std::ostream out(&buf);
    auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
    EXPECT_EQ(runPdfFilter(ctx, in, out), RunResult::WriteFailed);
    EXPECT_NE(run.log.text().find("ERROR: Unable to write print data"), std::string::npos);
}

// A cancel stops the copy at a chunk boundary and the trailer still ends the
// job, also when it comes before the first chunk.
TEST(PdfFilterRoad, CancelStopsAtAChunkBoundaryAndEndsTheJob)
{
    const std::size_t chunk = 256 * 1024;
    const std::string pdf = binaryPdf(5 * chunk + 13);
    for (int chunksBeforeCancel : {0, 2}) {
        SCOPED_TRACE(chunksBeforeCancel);
        FilterRun run;
        test::CancelAfter cancel(chunksBeforeCancel);
        run.cancel = &cancel;
        std::istringstream in(pdf);
        std::ostringstream out;
        auto ctx = run.context({"Office", "42", "alice", "Report", "1", ""});
        EXPECT_EQ(runPdfFilter(ctx, in, out), RunResult::Cancelled);
        std::string header = buildPjlHeader(newPdfJob("Report", "alice", 1, "", nullptr, std::nullopt), run.clock,
                                            run.log);
        EXPECT_EQ(out.str(), header + pdf.substr(0, std::size_t(chunksBeforeCancel) * chunk) + kTrailer);
        EXPECT_EQ(run.log.text().find("ERROR"), std::string::npos) << run.log.text();
    }
}

TEST(PdfSettingsFile, LoadersOverrideOptionsAndPpd)
{
    test::TempDir root;
    std::string path = root.write("alice/Office.cfg",
                                  "OCCollate1=Custom1\n"
                                  "AccessCode=4711\n"
                                  "CustomAccountID=5550001\n"
                                  "CustomJobName=Quarterly\n"
                                  "EMailNotification=off\n"
                                  "CustomBox=0012\n");
    PdfJob job = newPdfJob("Title", "alice", 3, "OCCollate1=QuickCopy OmManagment=MG777 JobName=off", nullptr, SettingsFile(path));
    EXPECT_EQ(job.holdCode, 6);
    EXPECT_EQ(job.accessCode, "4711");
    EXPECT_EQ(job.managementCode, "5550001");
    EXPECT_EQ(job.jobName, "Quarterly");
    EXPECT_EQ(job.customJobName, 1);
    EXPECT_EQ(job.emailNotification, "off");
    EXPECT_EQ(job.userBoxNumber, 12);
    EXPECT_EQ(job.userBoxPassword, "");
    EXPECT_EQ(job.loginName, "");
}

TEST(PdfSettingsFile, UserBoxAndOtherHoldValues)
{
    test::TempDir root;
    std::string path = root.write("bob/Q.cfg", "OCCollate1=Custom2\nCustomBoxPassword=s3cret\nOCCollate1=Custom1\n");
    PdfJob job = newPdfJob("T", "bob", 1, "", nullptr, SettingsFile(path));
    EXPECT_EQ(job.holdCode, 7);
    EXPECT_EQ(job.userBoxPassword, "s3cret");

    std::string other = root.write("bob/R.cfg", "OCCollate1=JobStorage\n");
    EXPECT_EQ(newPdfJob("T", "bob", 1, "OCCollate1=ProofHold", nullptr, SettingsFile(other)).holdCode, 4);
}

// A hand run reads the settings of the queue the PPD's name gives, once
// saying which PPD.
TEST(PdfSettingsFile, HandRunReadsTheQueueOfThePpdName)
{
    FilterRun run;
    run.root.write("alice/Office.cfg", "CustomJobName=Quarterly\n");
    std::istringstream in("%PDF");
    std::ostringstream out;
    auto ctx = run.context({"./orvfilter_pcl", "1", "alice", "t", "1", ""}, "/etc/cups/ppd/Office.ppd");
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    EXPECT_NE(out.str().find("Quarterly"), std::string::npos) << out.str();
    EXPECT_TRUE(run.log.text().starts_with("PPD: /etc/cups/ppd/Office.ppd\n")) << run.log.text();
    EXPECT_EQ(run.log.text().find("PPD:", 1), std::string::npos);
}

} // namespace
} // namespace orv::pdf
