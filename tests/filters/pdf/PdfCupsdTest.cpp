// A PDF job through a private CUPS scheduler to a queue that uses our filter.

#include "common/Cipher.h"
#include "tests/filters/pdf/PdfTestData.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/SlowDevice.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <regex>
#include <sys/stat.h>

namespace orv::pdf {
namespace {

// A real one-page PDF, made by Ghostscript from a hand-written page.
std::optional<std::string> makePdf(const test::TempDir& dir)
{
    std::string ps = dir.write("page.ps", "%!PS\n/Helvetica findfont 24 scalefont setfont\n"
                                          "72 700 moveto (Orvalin test page) show\nshowpage\n");
    std::string pdf = dir.str() + "/page.pdf";
    test::ProcessSpec gs;
    gs.program = "/usr/bin/gs";
    gs.argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf, ps};
    gs.env = test::filterEnv();
    if (access(gs.program.c_str(), X_OK) != 0 || test::runProcess(gs).exitStatus != 0)
        return std::nullopt;
    return test::readFile(pdf);
}

// A private scheduler with the queue OrvPdf on our filter, and a real PDF job
// file in its directory. skip says why the test cannot run here.
struct PdfQueue {
    std::unique_ptr<test::Cupsd> cupsd;
    std::optional<std::string> device; // the queue's device file
    std::string pdf;                   // the job's bytes
    std::string file;                  // the job file
    std::string skip;
};

PdfQueue startPdfQueue()
{
    PdfQueue q;
    q.cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", ORV_PDF_FILTER_BIN}}, {}}, &q.skip);
    if (!q.cupsd)
        return q;
    auto pdf = makePdf(q.cupsd->dir());
    if (!pdf) {
        q.skip = "Ghostscript cannot make the test PDF";
        return q;
    }
    q.pdf = *pdf;
    q.file = q.cupsd->dir().write("job.pdf", q.pdf);
    q.device = q.cupsd->addQueue("OrvPdf", kTestPpd);
    return q;
}

// The settings application stores Coll=True with lpoptions, and stored
// defaults come with every job: the job's own request for uncollated copies
// (lp -n 3 -o collate=false, or a print dialog's document handling) still wins.
TEST(PdfFilterUnderCupsd, TheJobsOwnCollationBeatsAStoredColl)
{
    PdfQueue q = startPdfQueue();
    if (!q.skip.empty())
        GTEST_SKIP() << q.skip;
    auto& cupsd = q.cupsd;
    const std::string ppd = test::ppdWithOption(cupsd->dir(), kTestPpd, test::collOptionBlock("True"));
    auto device = cupsd->addQueue("OrvColl", ppd);
    ASSERT_TRUE(device) << cupsd->lastError();
    ASSERT_TRUE(cupsd->storeDefaults("OrvColl", {"Coll=True"})) << cupsd->lastError();
    const struct {
        std::vector<std::string> options;
        const char* copies;
    } cases[] = {
        {{"copies=3"}, "@PJL SET QTY=3\n"},
        {{"copies=3", "collate=false"}, "@PJL SET COPIES=3\n"},
        {{"copies=3", "multiple-document-handling=separate-documents-uncollated-copies"}, "@PJL SET COPIES=3\n"},
        {{"copies=3", "Coll=False"}, "@PJL SET COPIES=3\n"},
    };
    for (const auto& c : cases) {
        auto out = cupsd->printAndRead("OrvColl", *device, q.file, "alice", c.options);
        ASSERT_TRUE(out) << cupsd->lastError();
        EXPECT_NE(out->find(c.copies), std::string::npos) << c.options.back() << "\n" << out->substr(0, 600);
    }
}

TEST(PdfFilterUnderCupsd, PrintsAPdfJobWithTheUsersSettings)
{
    PdfQueue q = startPdfQueue();
    if (!q.skip.empty())
        GTEST_SKIP() << q.skip;
    ASSERT_TRUE(q.device) << q.cupsd->lastError();
    auto& cupsd = q.cupsd;

    test::UserFiles user(ORV_TEST_DATA_ROOT, test::uniqueUserName("pdfe2e"));
    auto loginName = encryptString("jdoe");
    auto loginPass = encryptString("S3cret-pw");
    ASSERT_TRUE(loginName && loginPass);
    user.write("OrvPdf.cfg", "CustomJobName=Quarterly report\nEMailNotification=ops@example.org\n"
                             "UserLogin=True\nUserLoginName=" + *loginName + "\nUserLoginPass=" + *loginPass + "\n");
    auto job = cupsd->print("OrvPdf", q.file, user.user(), "Title", {"Duplex=DuplexTumble", "PageSize=A4"});
    ASSERT_TRUE(job) << cupsd->lastError();
    ASSERT_EQ(cupsd->waitForJob(*job), "completed") << cupsd->errorLog();

    std::string out = test::readFile(*q.device);
    ASSERT_TRUE(out.ends_with(q.pdf + kTrailer));
    // Both jobs the header opens are closed.
    EXPECT_EQ(test::pjlJobFramingProblem(out), "");
    std::string header = out.substr(0, out.size() - q.pdf.size() - kTrailer.size());
    // The PPD's defaults, the job's options and the settings file, in header order.
    std::string expected = "\033%-12345X@PJL\n@PJL JOB\n"
                           "@PJL JOB NAME=\"Quarterly report \\d{6} \\d{6}\"\n"
                           "@PJL SET USERNAME=\"" + user.user() + "\"\n"
                           "@PJL SET QTY=1\n@PJL SET RESOLUTION=600\n@PJL SET OCOLORMODE=COLOR\n"
                           "@PJL SET PAPER=A4\n@PJL SET MEDIATYPE=PLAIN\n"
                           "@PJL SET DUPLEX=ON\n@PJL SET BINDING=SHORTEDGE\n@PJL SET OINTRAYSELECT=INTRAY1\n"
                           "@PJL SET OLOGINID=\"jdoe\"\n@PJL SET OLOGINPWD=\"S3cret-pw\"\n"
                           "@PJL SET OJOBFINISHNOTICE=\"ops@example.org\"\n"
                           "@PJL SET FINISH=STAPLE\n@PJL SET STAPLEOPTION=ONEOPPOSED\n"
                           "@PJL SET JOBOFFSET=ON\n@PJL SET LPARM:PDF OMULTIPAGE=ONE\n"
                           "@PJL ENTER LANGUAGE=PDF\n";
    EXPECT_TRUE(std::regex_match(header, std::regex(expected))) << header;
    // The scheduler logs the filter's standard error: the password is not there.
    EXPECT_NE(cupsd->errorLog().find("@PJL SET OLOGINPWD=\\\"\\\""), std::string::npos); // quotes logged escaped
    EXPECT_EQ(cupsd->errorLog().find("S3cret-pw"), std::string::npos);
}

// A cancel while the PDF goes through: the filter stops at a chunk boundary
// and ends the job with its trailer, and exits without an error.
TEST(PdfFilterUnderCupsd, CancelledJobEndsWithTheTrailer)
{
    std::string why;
    auto cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", ORV_PDF_FILTER_BIN}}, {}}, &why);
    if (!cupsd)
        GTEST_SKIP() << why;
    auto device = cupsd->addQueue("OrvPdf", kTestPpd);
    ASSERT_TRUE(device) << cupsd->lastError();
    test::SlowDevice printer(*device);
    ASSERT_TRUE(printer.ok());
    // The filter never looks inside: a PDF start and many chunks of bytes,
    // far more than the pipe holds.
    std::string pdf = "%PDF-1.4\n" + test::randomBytes(8 << 20, 7) + "\n%%EOF\n";
    std::string file = cupsd->dir().write("big.pdf", pdf);

    ASSERT_EQ(test::printAndCancel(*cupsd, printer, "OrvPdf", file, "alice", "Big"), "canceled");

    const std::string& out = printer.data();
    const std::string enter = "@PJL ENTER LANGUAGE=PDF\n";
    std::size_t body = out.find(enter);
    ASSERT_NE(body, std::string::npos);
    body += enter.size();
    ASSERT_TRUE(out.ends_with(kTrailer)) << out.size() << " bytes";
    EXPECT_EQ(test::pjlJobFramingProblem(out), "");
    const std::size_t copied = out.size() - body - kTrailer.size();
    EXPECT_LT(copied, pdf.size());
    EXPECT_EQ(copied % (256 * 1024), 0u) << copied;
    EXPECT_EQ(out.compare(body, copied, pdf, 0, copied), 0);
    EXPECT_NE(cupsd->errorLog().find("orvfilter_pdf_E) exited with no errors"), std::string::npos)
        << cupsd->errorLog();
}

// The filters run as the scheduler's filter user (lp): a settings file its
// owner keeps to itself is named on the log, the job prints without it; the
// setup the README gives (group lp, 640 in a directory of 750) is read.
TEST(PdfFilterUnderCupsd, SettingsFileTheFilterUserCannotReadIsNamedOnTheLog)
{
    test::LocalAccount account;
    if (!account.available())
        GTEST_SKIP() << account.why();
    const group* lp = getgrnam("lp");
    const passwd* owner = getpwnam(account.name().c_str());
    if (!lp || !owner)
        GTEST_SKIP() << "no lp group or no account entry";
    PdfQueue q = startPdfQueue();
    if (!q.skip.empty())
        GTEST_SKIP() << q.skip;
    ASSERT_TRUE(q.device) << q.cupsd->lastError();
    auto& cupsd = q.cupsd;

    test::UserFiles user(ORV_TEST_DATA_ROOT, account.name());
    const std::string cfg = user.write("OrvPdf.cfg", "CustomJobName=Private name\n");
    auto protect = [&](gid_t group, mode_t dirMode, mode_t fileMode) {
        ASSERT_EQ(chown(user.dir().c_str(), owner->pw_uid, group), 0);
        ASSERT_EQ(chown(cfg.c_str(), owner->pw_uid, group), 0);
        ASSERT_EQ(chmod(user.dir().c_str(), dirMode), 0);
        ASSERT_EQ(chmod(cfg.c_str(), fileMode), 0);
    };
    int jobId = 0;
    auto printed = [&]() -> std::string {
        auto job = cupsd->print("OrvPdf", q.file, account.name(), "Title", {});
        EXPECT_TRUE(job) << cupsd->lastError();
        jobId = job.value_or(0);
        EXPECT_EQ(job ? cupsd->waitForJob(*job) : "", "completed") << cupsd->errorLog();
        return test::readFile(*q.device);
    };
    // The scheduler logs the line with its quotes escaped.
    auto warned = [&] {
        return cupsd->errorLog().find("[Job " + std::to_string(jobId) + "] Cannot read settings file \\\"" + cfg +
                                      "\\\": Permission denied\n") != std::string::npos;
    };

    // Mode 600 as the user's own: the job goes on without the settings, and says why.
    protect(owner->pw_gid, 0755, 0600);
    std::string out = printed();
    EXPECT_NE(out.find("@PJL JOB NAME=\"Title"), std::string::npos) << out.substr(0, 200);
    EXPECT_TRUE(warned()) << cupsd->errorLog();

    // Readable by the filter user's group: the settings apply, nothing more is said.
    protect(lp->gr_gid, 0750, 0640);
    test::writeFile(*q.device, "");
    out = printed();
    EXPECT_NE(out.find("@PJL JOB NAME=\"Private name"), std::string::npos) << out.substr(0, 200);
    EXPECT_FALSE(warned());
}

} // namespace
} // namespace orv::pdf
