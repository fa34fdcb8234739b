// The filter binary run as CUPS runs it, and its output rendered by Ghostscript.

#include "filters/postscript/JobHeader.h"
#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace orv::ps {
namespace {

const std::string kFilter = ORV_PS_FILTER_BIN;

orv::test::ProcessResult runFilter(std::vector<std::string> args, std::optional<std::string> input,
                                   std::map<std::string, std::string> env = {}, bool closeStdout = false)
{
    orv::test::ProcessSpec spec;
    spec.program = kFilter;
    spec.argv = std::move(args);
    // No scheduler answers here: the PPD comes from the environment.
    env.emplace("PPD", test::kTestPpd);
    env.emplace("CUPS_SERVER", "/nonexistent/cups.sock");
    spec.env = orv::test::filterEnv(env);
    spec.stdinData = std::move(input);
    spec.closeStdout = closeStdout;
    return orv::test::runProcess(spec);
}

TEST(PsFilterProcess, ArgumentTable)
{
    const std::string job = test::psDocument(1);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"orvfilter", "--version"}, 0, "Orvfilter 4\n"},
        {{"orvfilter", "--help"}, 1, ""},
        {{"orvfilter"}, 1, ""},
        {{"Office", "1", "alice", "t", "1"}, 1, ""},
        {{"Office", "1", "alice", "t", "1", "", "job.ps", "extra"}, 1, ""},
        {{"Office", "--Version"}, 1, ""},
    };
    for (const auto& c : cases) {
        auto r = runFilter(c.args, job);
        EXPECT_EQ(r.exitStatus, c.status) << c.args.size();
        EXPECT_EQ(r.out, c.out) << c.args.size();
        EXPECT_EQ(r.err, "") << c.args.size();
    }
    auto r = runFilter({"Office", "1", "alice", "t", "1", ""}, job);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("\n\033%-12345X@PJL JOB NAME=\"t\"\n"));
}

// The first filter of a job's chain gets the job as a file, the seventh
// argument (standard input is then not the job); the output is what the
// same job on standard input gives.
TEST(PsFilterProcess, ReadsTheJobFromTheSeventhArgument)
{
    orv::test::TempDir dir("orvps-file");
    const std::string job = test::psDocument(3);
    const std::string file = dir.write("job.ps", job);
    const std::vector<std::string> args{"Office", "4", "alice", "Report", "1", "Duplex=DuplexTumble"};
    auto fromStdin = runFilter(args, job);
    ASSERT_EQ(fromStdin.exitStatus, 0) << fromStdin.err;

    std::vector<std::string> withFile = args;
    withFile.push_back(file);
    auto fromFile = runFilter(withFile, "");
    EXPECT_EQ(fromFile.exitStatus, 0) << fromFile.err;
    EXPECT_EQ(fromFile.err, "PAGE: 1 1\nPAGE: 2 1\nPAGE: 3 1\n");
    EXPECT_EQ(fromFile.err, fromStdin.err);
    EXPECT_TRUE(fromFile.out == fromStdin.out);
    EXPECT_EQ(test::renderTrace(fromFile.out).pages(), 3);

    // A file that cannot be opened is said, and nothing is printed.
    withFile.back() = dir.str() + "/absent.ps";
    auto absent = runFilter(withFile, job);
    EXPECT_EQ(absent.exitStatus, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err, "ERROR: Unable to open input file \"" + withFile.back() + "\": No such file or directory\n");
}

// The scheduler's cancel comes once the whole document has gone out, before
// the filter's last count: every page reached the printer and is counted.
// The filter is held there by its log: the line of the first page, written
// once the document's last bytes are out, waits on a full pipe.
TEST(PsFilterProcess, SigtermAfterTheWholeDocumentCountsEveryPage)
{
    orv::test::TempDir dir("orvps-cancel");
    const std::string document = test::psDocument(2);
    orv::test::ProcessSpec spec;
    spec.program = kFilter;
    spec.argv = {"Office", "5", "alice", "Report", "1", ""};
    spec.env = orv::test::filterEnv({{"PPD", test::kTestPpd}, {"CUPS_SERVER", "/nonexistent/cups.sock"}});
    spec.stdinFile = dir.write("job.ps", document);
    orv::test::RunningProcess filter(spec, true);
    const auto documentOut = [&] { return filter.out().ends_with("%%Trailer\n%%EOF\n"); };
    ASSERT_TRUE(filter.pumpUntil(documentOut, false)) << filter.out();
    filter.signal(SIGTERM);
    orv::test::ProcessResult r = filter.finish();

    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("showpage\n%%Trailer\n%%EOF\n" + std::string(kJobTrailer)));
    EXPECT_EQ(r.err, "PAGE: 1 1\nPAGE: 2 1\n");
}

TEST(PsFilterProcess, GhostscriptPrintsEveryPageOfACupsJob)
{
    // A PDF turned into a CUPS PostScript job by CUPS's own filters, then ours.
    std::string job = test::pdfJob(test::psDocument(4), {"Duplex=DuplexNoTumble"});
    auto r = runFilter({"Office", "3", "orv-no-such-user", "Report", "1", "Duplex=DuplexNoTumble"}, job);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    test::DeviceTrace out = test::renderTrace(r.out);
    EXPECT_EQ(out.exitStatus, 0) << out.errors;
    EXPECT_EQ(out.pages(), 4) << out.errors;
}

TEST(PsFilterProcess, FailuresGiveStatusOneAndAnErrorLine)
{
    const std::string job = test::psDocument(2);
    std::vector<std::string> args{"Office", "3", "alice", "Report", "1", ""};

    auto noSpool = runFilter(args, job, {{"TMPDIR", "/nonexistent/dir"}});
    EXPECT_EQ(noSpool.exitStatus, 1);
    EXPECT_EQ(noSpool.out, "");
    EXPECT_TRUE(noSpool.err.starts_with("ERROR: Unable to create spool file: ")) << noSpool.err;

    auto closed = runFilter(args, job, {}, true);
    EXPECT_EQ(closed.exitStatus, 1);
    EXPECT_TRUE(closed.err.starts_with("ERROR: Unable to write print data: ")) << closed.err;
}

TEST(PsFilterProcess, UnreachableSchedulerDoesNotStopTheJob)
{
    const std::string job = test::psDocument(2);
    for (const char* server : {"127.0.0.1:1", "/nonexistent/cups.sock"}) {
        auto withPpd = runFilter({"Office", "3", "alice", "Report", "1", ""}, job, {{"CUPS_SERVER", server}});
        EXPECT_EQ(withPpd.exitStatus, 0) << server << withPpd.err;
        orv::test::ProcessSpec spec;
        spec.program = kFilter;
        spec.argv = {"Office", "3", "alice", "Report", "1", ""};
        spec.env = orv::test::filterEnv({{"CUPS_SERVER", server}});  // no PPD at all
        spec.stdinData = job;
        auto noPpd = orv::test::runProcess(spec);
        EXPECT_EQ(noPpd.exitStatus, 0) << server << noPpd.err;
        EXPECT_EQ(noPpd.out, withPpd.out);
    }
}

} // namespace
} // namespace orv::ps
