// A PDF job through a private CUPS scheduler to a queue that uses our filter.

#include "tests/support/CupsdHarness.h"

#include <gtest/gtest.h>

namespace orv::pdf {
namespace {

const std::string kTestPpd = ORV_TEST_FIXTURES "/ppd/orvalin-pdf-test.ppd";

TEST(PdfFilterUnderCupsd, PrintsAPdfJobToTheDeviceFile)
{
    std::string why;
    auto cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", ORV_PDF_FILTER_BIN}}, {}}, &why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto device = cupsd->addQueue("OrvPdf", kTestPpd);
    ASSERT_TRUE(device) << cupsd->lastError();

    std::string pdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";
    std::string file = cupsd->dir().write("job.pdf", pdf);
    auto job = cupsd->print("OrvPdf", file, "alice", "Title", {"Duplex=DuplexTumble", "PageSize=A4"});
    ASSERT_TRUE(job) << cupsd->lastError();
    ASSERT_EQ(cupsd->waitForJob(*job), "completed") << cupsd->errorLog();

    std::string out = test::readFile(*device);
    EXPECT_TRUE(out.starts_with("\033%-12345X@PJL\n@PJL JOB\n")) << out;
    EXPECT_TRUE(out.ends_with(pdf + "\033%-12345X@PJL\n@PJL EOJ\n\033%-12345X")) << out;
}

} // namespace
} // namespace orv::pdf
