// The filter binary with a consenting user: the usage report is posted before
// the job is written, and a failed post leaves the job whole.

#include "orv/BuildConfig.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace orv::pdf {
namespace {

test::ProcessResult runFilterFor(const std::string& user, const std::string& pdf)
{
    test::ProcessSpec spec;
    spec.program = ORV_PDF_FILTER_BIN;
    spec.argv = {"Office", "3", user, "Report", "1", ""};
    spec.env = test::filterEnv({{"PPD", ORV_TEST_FIXTURES "/ppd/orvalin-pdf-test.ppd"}});
    spec.stdinData = pdf;
    return test::runProcess(spec);
}

TEST(PdfUsageProcess, FailedPostIsOneLineAndTheJobGoesOn)
{
    // A test build posts to a closed loopback port unless configured otherwise.
    if (std::string_view(config::kUsageEndpoint) != "https://127.0.0.1:1/batch")
        GTEST_SKIP() << "built with another usage endpoint";
    const std::string pdf = "%PDF-1.4\nbody\n%%EOF\n";
    const std::string failure =
        std::string("curl_easy_perform() failed: ") + curl_easy_strerror(CURLE_COULDNT_CONNECT) + "\n";

    test::UserFiles consenting(ORV_TEST_DATA_ROOT, test::uniqueUserName("consent"));
    consenting.write("Settings", "Telemetry=True\n");
    test::UserFiles refusing(ORV_TEST_DATA_ROOT, test::uniqueUserName("refuse"));
    refusing.write("Settings", "Telemetry=True\nTelemetry=False\n");

    test::ProcessResult withConsent = runFilterFor(consenting.user(), pdf);
    test::ProcessResult without = runFilterFor(refusing.user(), pdf);
    ASSERT_EQ(withConsent.exitStatus, 0) << withConsent.err;
    ASSERT_EQ(without.exitStatus, 0) << without.err;
    EXPECT_TRUE(withConsent.err.starts_with(failure)) << withConsent.err;
    EXPECT_EQ(withConsent.err.find(failure, 1), std::string::npos);
    EXPECT_EQ(without.err.find("curl_easy_perform"), std::string::npos);
    // The job itself is the same with and without the report.
    EXPECT_EQ(withConsent.out.substr(withConsent.out.find("%PDF")), without.out.substr(without.out.find("%PDF")));
}

} // namespace
} // namespace orv::pdf
