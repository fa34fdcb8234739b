// Hostile jobs for the PostScript filter: each ends with its defined exit
// status, a clear "ERROR:" line where it failed, no line of its own in the PJL
// header that is not PJL, no secret on standard error and nothing left in TMPDIR.

#include "common/Cipher.h"
#include "tests/filters/postscript/PsRun.h"
#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/support/BadJob.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <set>

namespace orv::ps {
namespace {

const std::string kFilter = ORV_PS_FILTER_BIN;

// Up to the language switch, every line the filter wrote itself is PJL; the
// other lines are the job's own, copied (the PPD's job-control lines).
void expectCleanHeader(const std::string& out, const std::string& job)
{
    // The output starts with a newline and the 9-byte UEL, which is why the header is cut 10 bytes
    // in at 633, running from the first "@PJL" through the newline before the language switch.
    ASSERT_TRUE(out.starts_with("\n\033%-12345X@PJL")) << out.substr(0, 200);
    std::size_t end = out.find("\n@PJL ENTER LANGUAGE=POSTSCRIPT\n");
    ASSERT_NE(end, std::string::npos);
    // Each line of the input job is accepted, since the filter copies the job's own job-control
    // lines into the header.
    std::set<std::string> jobLines;
    std::size_t pos = 0;
    while (pos < job.size()) {
        std::size_t nl = job.find('\n', pos);
        jobLines.insert(job.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        pos = nl == std::string::npos ? job.size() : nl + 1;
    }
    std::string header = out.substr(10, end + 1 - 10);
    pos = 0;
    while (pos < header.size()) {
        std::size_t nl = header.find('\n', pos);
        // The header always ends in a newline, so nl is never npos inside this loop.
        std::string line = header.substr(pos, nl - pos);
        EXPECT_TRUE(line.starts_with("@PJL") || jobLines.count(line)) << "line: " << line;
        pos = nl + 1;
    }
}

using orv::test::BadJob;

std::vector<BadJob> badJobs(const std::string& secrets)
{
    const std::string job = test::pstopsJob(test::psDocument(3), "Duplex=DuplexNoTumble");
    // A two-page job in which a page carries a 4000-byte comment, the raw material for huge.
    const std::string big = test::pstopsJob(test::psDocument(2, "", "% " + std::string(4000, 'p') + "\n"), "");
    std::string huge;
    // 8000-byte slices starting at the first page are repeated until the body reaches 8 MiB, then
    // the document head is put back in front; StdoutClosedEarly feeds this input.
    while (huge.size() < (8u << 20))
        huge += big.substr(big.find("%%Page: 1 1"), 8000);
    huge = big.substr(0, big.find("%%Page: 1 1")) + huge;
    const std::vector<std::string> plain{"1", "{user}", "Report", "1", ""};
    // ppd replaces the test PPD with the given bytes, ppdMissing removes it, tmpdir points TMPDIR
    // at a directory that does not exist, and closeStdout closes the filter's output while it is
    // still writing.
    return {
        {.name = "EmptyInput", .args = plain, .input = "", .settings = secrets, .exitStatus = 1, .errorLine = true},
        {.name = "RandomBytes", .args = plain, .input = orv::test::randomBytes(200000, 7), .settings = secrets, .exitStatus = 1,
         .errorLine = true},
        {.name = "PjlWithoutPostScript", .args = plain, .input = "\033%-12345X@PJL\n@PJL SET X=1\nhello\n",
         .settings = secrets, .exitStatus = 1, .errorLine = true},
        {.name = "TruncatedJob", .args = plain, .input = job.substr(0, job.size() / 2), .settings = secrets},
        {.name = "LargestTitleTheKernelPasses", .args = {"1", "{user}", std::string(120000, 'T'), "1", ""},
         .input = job, .settings = secrets},
        {.name = "HugeOptionsString",
         .args = {"1", "{user}", "Report", "1", std::string(100000, 'o') + "=" + std::string(20000, 'v')},
         .input = job, .settings = secrets},
        {.name = "ValuesWithQuotesAndControls",
         .args = {"1", "{user}", "Q3 \"final\"\r\n@PJL ENTER LANGUAGE=PCL\x1b", "1",
                  "Wtxt=Custom.a)b(c\\ JobName=\"x\r\ny\" OmCoverModeValue=\x01"},
         .input = job, .settings = secrets + "EMailNotification=a@b\r\n@PJL SET X=1\r\nCustomJobName=n\x1bm\"e\n"},
        {.name = "SettingsWithLongLinesAndBinary", .args = plain, .input = job,
         .settings = std::string(300000, 'k') + "\r\n" + orv::test::randomBytes(20000, 8) + "\n" + secrets +
                     "OmPageinsertNums=" + std::string(10000, '9') + "\nPins=On\nOmPageinsertValue=3\n"},
        {.name = "PpdThatDoesNotParse", .args = plain, .input = job, .settings = secrets,
         .ppd = std::string(orv::test::kUnparsablePpd)},
        {.name = "PpdOfRandomBytes", .args = plain, .input = job, .settings = secrets,
         .ppd = orv::test::randomBytes(4000, 4), .warning = std::string(orv::test::kPpdNotUsed)},
        {.name = "PpdOfNulBytesWithCrlf", .args = plain, .input = job, .settings = secrets,
         .ppd = orv::test::kNulBytesCrlfPpd, .warning = std::string(orv::test::kPpdNotUsed)},
        {.name = "PpdThatDoesNotExist", .args = plain, .input = job, .settings = secrets, .ppdMissing = true,
         .warning = std::string(orv::test::kPpdNotUsed) + "No such file or directory; printing with built-in defaults\n"},
        {.name = "PpdWithoutAnyOption", .args = plain, .input = job, .settings = secrets,
         .ppd = std::string(orv::test::kBareModelPpd)},
        {.name = "UserNameWithSlash", .args = {"1", "../../etc", "Report", "1", ""}, .input = job, .settings = secrets},
        {.name = "UserNameDotDot", .args = {"1", "..", "Report", "1", ""}, .input = job, .settings = secrets},
        {.name = "SpoolCannotBeMade", .args = plain, .input = job, .settings = secrets,
         .tmpdir = "/nonexistent/orvalin-tmp", .exitStatus = 1, .errorLine = true},
        {.name = "StdoutClosedEarly", .args = plain, .input = huge, .settings = secrets, .closeStdout = true,
         .exitStatus = 1, .errorLine = true},
    };
}

TEST(PsBadJob, EveryHostileJobEndsCleanly)
{
    // The hostile jobs run under a local account; without one the test is skipped with the reason.
    orv::test::LocalAccount account;
    if (!account.available())
        GTEST_SKIP() << account.why();
    // The login name and password go into the settings file in encryptString's form, which is how
    // the filter reads them.
    auto name = encryptString("jdoe");
    auto pass = encryptString("S3cret-pw");
    ASSERT_TRUE(name && pass);
    const std::string secrets = "AccessCode=9876\nPrivatePrint=True\nCustomBox=12\nCustomBoxPassword=boxSecret\n"
                                "UserLoginName=" + *name + "\nUserLoginPass=" + *pass + "\n";
    // CUPS_SERVER points at a socket that does not exist; the last list holds the plain secrets
    // the run checks for.
    const orv::test::BadJobFilter filter{kFilter, test::kTestPpd, {{"CUPS_SERVER", "/nonexistent/cups.sock"}},
                                         {"9876", "boxSecret", "S3cret-pw"}};
    for (const BadJob& job : badJobs(secrets)) {
        SCOPED_TRACE(job.name);
        orv::test::ProcessResult r = runBadJob(filter, job, account.name());
        // Jobs that should print must have a clean header; failing jobs must write nothing, unless
        // stdout was closed, when the output cannot be judged.
        if (job.exitStatus == 0) {
            expectCleanHeader(r.out, job.input);
        } else if (!job.closeStdout) {
            EXPECT_EQ(r.out, "");
        }
    }
}

// The kernel passes at most 128 KiB per argument; the run function takes more.
TEST(PsBadJob, MegabyteTitleInProcess)
{
    test::PsRun run;
    const std::string job = test::psDocument(2);
    // A 1 MiB title passes here, beyond what an argument can carry to a process; the unknown user
    // has no settings file.
    ASSERT_EQ(run.run(job, "orv-no-such-user", "", std::string(1 << 20, 'T')), RunResult::Ok) << run.log.text();
    expectCleanHeader(run.output, job);
}

} // namespace
} // namespace orv::ps
