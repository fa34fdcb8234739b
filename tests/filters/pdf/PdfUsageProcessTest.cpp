// The filter binary with a consenting user: the usage report is posted before
// the job is written, and a failed post leaves the job whole.

#include "common/CancelSignal.h"
#include "common/Clock.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/pdf/PdfFilter.h"
#include "orv/BuildConfig.h"
#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/LoopbackUsage.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <sstream>

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace orv::pdf {
namespace {

// Runs the built filter binary on pdf for one user, with the title "Report", one copy and an empty
// options string as arguments, the test PPD named through the PPD variable and the PDF on standard
// input; the result carries the exit status, standard output and standard error.
test::ProcessResult runFilterFor(const std::string& user, const std::string& pdf)
{
    test::ProcessSpec spec;
    spec.program = ORV_PDF_FILTER_BIN;
    spec.argv = {"Office", "3", user, "Report", "1", ""};
    spec.env = test::filterEnv({{"PPD", kTestPpd}});
    spec.stdinData = pdf;
    return test::runProcess(spec);
}

TEST(PdfUsageProcess, FailedPostIsOneLineAndTheJobGoesOn)
{
    // A test build posts to a closed loopback port unless configured otherwise.
    if (std::string_view(config::kUsageEndpoint) != "https://127.0.0.1:1/batch")
        GTEST_SKIP() << "built with another usage endpoint";
    const std::string pdf = "%PDF-1.4\nbody\n%%EOF\n";
    // The one stderr line expected when the post cannot connect, built from libcurl's own text for
    // CURLE_COULDNT_CONNECT so it matches whatever wording the linked library uses.
    const std::string failure =
        std::string("curl_easy_perform() failed: ") + curl_easy_strerror(CURLE_COULDNT_CONNECT) + "\n";

    test::UserFiles consenting(ORV_TEST_DATA_ROOT, test::uniqueUserName("consent"));
    consenting.write("Settings", "Telemetry=True\n");
    // The later Telemetry=False must override the earlier True; the check at 114 that this user's
    // run never reaches curl depends on the last line winning.
    test::UserFiles refusing(ORV_TEST_DATA_ROOT, test::uniqueUserName("refuse"));
    refusing.write("Settings", "Telemetry=True\nTelemetry=False\n");

    test::ProcessResult withConsent = runFilterFor(consenting.user(), pdf);
    test::ProcessResult without = runFilterFor(refusing.user(), pdf);
    // Both runs must exit 0, so the failed post must not fail the job.
    ASSERT_EQ(withConsent.exitStatus, 0) << withConsent.err;
    ASSERT_EQ(without.exitStatus, 0) << without.err;
    // starts_with together with a search from offset 1 proves the failure line comes first and
    // appears exactly once.
    EXPECT_TRUE(withConsent.err.starts_with(failure)) << withConsent.err;
    EXPECT_EQ(withConsent.err.find(failure, 1), std::string::npos);
    EXPECT_EQ(without.err.find("curl_easy_perform"), std::string::npos);
    // The job itself is the same with and without the report.
    EXPECT_EQ(withConsent.out.substr(withConsent.out.find("%PDF")), without.out.substr(without.out.find("%PDF")));
}

} // namespace
} // namespace orv::pdf

namespace orv::pdf {
namespace {

// Records how many requests the server had received when the first byte of
// printer data was written.
class FirstByteWatch : public std::streambuf {
public:
    // Keeps a reference only, so the server must outlive the watch.
    explicit FirstByteWatch(const test::LoopbackHttpsServer& server) : m_server(server) {}
    // Empty until the first write, then fixed at the server's request count at that moment.
    std::optional<std::size_t> requestsAtFirstByte;
    // Every byte written, kept so the output's tail can be checked afterwards.
    std::string data;

protected:
    // The streambuf has no put area, so every write from the ostream lands here or in overflow;
    // note runs before the bytes are stored.
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        note();
        data.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int_type overflow(int_type ch) override
    {
        note();
        data += traits_type::to_char_type(ch);
        return ch;
    }

private:
    void note()
    {
        // Only the first write records a count; later writes leave it unchanged.
        if (!requestsAtFirstByte)
            requestsAtFirstByte = m_server.requests().size();
    }
    const test::LoopbackHttpsServer& m_server;
};

TEST(PdfUsageReport, BatchReachesTheServerBeforeAnyPrinterData)
{
    StringLogger log;
    test::LoopbackUsage usage(log);
    usage.consent("alice");
    SystemClock clock;
    NoCancel cancel;
    // Duplex=DuplexTumble and Stpl=Front are the options that should show up in the batch body as
    // the duplex and staple fields checked below; usage.root is the data root where consent was
    // written.
    PdfFilterContext ctx{{{"Office", "5", "alice", "Report", "1", "Duplex=DuplexTumble Stpl=Front"}, kTestPpd,
                          std::nullopt, usage.root.str(), log, clock, usage.reporter},
                         cancel};
    std::istringstream in("%PDF-1.4\n");
    FirstByteWatch watch(usage.server);
    std::ostream out(&watch);
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok) << log.text();

    // A count of 1 means the whole batch had reached the server before the filter wrote its first
    // output byte.
    ASSERT_EQ(watch.requestsAtFirstByte, 1u);
    std::vector<test::ReceivedRequest> requests = usage.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/batch");
    const std::string& body = requests[0].body;
    // The body is URL-encoded: %3A is a colon and %20 a space, so each field is matched in its
    // encoded form.
    EXPECT_NE(body.find("&el=PDL%3APDF"), std::string::npos) << body;
    EXPECT_NE(body.find("&el=Duplex%3ATWOSIDEDSHORTEDGE"), std::string::npos) << body;
    EXPECT_NE(body.find("&el=Staple%3AON"), std::string::npos) << body;
    EXPECT_NE(body.find("&el=Orvalin%20TestJet%20P400"), std::string::npos) << body;
    EXPECT_EQ(log.text().find("curl_easy_perform"), std::string::npos);
    // The input is copied through unchanged and followed directly by the PJL trailer, the same
    // bytes as kTrailer.
    EXPECT_TRUE(watch.data.ends_with("%PDF-1.4\n\033%-12345X@PJL\n@PJL EOJ\n@PJL EOJ\n\033%-12345X"));
}

TEST(PdfUsageReport, NoConsentFileSendsNothing)
{
    StringLogger log;
    test::LoopbackUsage usage(log);
    SystemClock clock;
    NoCancel cancel;
    // No consent call here, so the user has no settings file; the PPD is also absent.
    PdfFilterContext ctx{
        {{"Office", "5", "alice", "Report", "1", ""}, std::nullopt, std::nullopt, usage.root.str(), log, clock,
         usage.reporter},
        cancel};
    std::istringstream in("%PDF-1.4\n");
    std::ostringstream out;
    ASSERT_EQ(runPdfFilter(ctx, in, out), RunResult::Ok);
    EXPECT_TRUE(usage.server.requests().empty());
}

} // namespace
} // namespace orv::pdf
