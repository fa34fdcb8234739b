// The built privileged writer against a private scheduler: valid pairs become
// the defaults of the queue's PPD (lpoptions shows them); anything wrong is
// refused whole with the PPD unchanged; the output contract either way; the
// caller's environment steers nothing. The writer's test build keeps the
// caller's CUPS_SERVER (so the private scheduler is reached), nothing else.

#include "ppdwriter/PpdWriter.h"

#include "tests/settings/support/QueuePpds.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace orv::ppdwriter {
namespace {

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The line of `lpoptions -l` for an option.
std::string optionLine(const std::string& listing, const std::string& keyword)
{
    for (std::size_t at = 0; at < listing.size();) {
        const std::size_t end = std::min(listing.find('\n', at), listing.size());
        const std::string line = listing.substr(at, end - at);
        if (line.starts_with(keyword + "/"))
            return line;
        at = end + 1;
    }
    return {};
}

class WriterUnderScheduler : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        s_cupsd = test::Cupsd::start({}, &why).release();
        s_why = why;
        if (!s_cupsd)
            return;
        // In-process runs read both once, at the first call into libcups.
        setenv("CUPS_SERVER", s_cupsd->socketPath().c_str(), 1);
        setenv("CUPS_SERVERROOT", serverRoot().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete s_cupsd;
        s_cupsd = nullptr;
    }

    void SetUp() override
    {
        if (!s_cupsd)
            GTEST_SKIP() << s_why;
        m_queue = std::string("orvw_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(m_queue.begin(), m_queue.end(), '/', '_');
        test::QueuePpdSpec spec;
        spec.installable = true;
        ASSERT_TRUE(s_cupsd->addQueue(m_queue, m_ppds.write("q.ppd", test::queuePpdText(spec))))
            << s_cupsd->lastError();
    }

    static std::string serverRoot() { return (s_cupsd->dir().path() / "conf").string(); }
    static std::map<std::string, std::string> env() { return s_cupsd->clientEnv({{"CUPS_SERVERROOT", serverRoot()}}); }

    // The built writer, as sudo or su would start it.
    static test::ProcessResult write(std::vector<std::string> args,
                                     const std::map<std::string, std::string>& environment = env(),
                                     const char* program = ORV_PPD_WRITER_PROGRAM)
    {
        test::ProcessSpec spec;
        spec.program = program;
        spec.argv = {"orvPPDWrite_E"};
        spec.argv.insert(spec.argv.end(), args.begin(), args.end());
        spec.env = environment;
        return test::runProcess(spec);
    }

    std::string listing() const { return s_cupsd->client("lpoptions", {"-p", m_queue, "-l"}, env()).out; }
    std::string serverPpd() const { return test::readFile(serverRoot() + "/ppd/" + m_queue + ".ppd"); }

    static inline test::Cupsd* s_cupsd = nullptr;
    static inline std::string s_why;
    test::TempDir m_ppds{"orvwriterppd"};
    std::string m_queue;
};

TEST_F(WriterUnderScheduler, ValidPairsBecomeThePpdsDefaults)
{
    const test::ProcessResult r = write({m_queue, "Option17=True", "Option18=HardDisk", "Option19=Fin1"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(lineCount(r.out), 1u) << r.out;
    EXPECT_TRUE(r.out.ends_with("\n"));

    const std::string listed = listing();
    EXPECT_EQ(optionLine(listed, "Option17"), "Option17/Duplex Unit: *True False") << listed;
    EXPECT_EQ(optionLine(listed, "Option18"), "Option18/Storage: None SSDrive *HardDisk") << listed;
    EXPECT_EQ(optionLine(listed, "Option19"), "Option19/Finisher: None *Fin1") << listed;
    // The job options stay as they were.
    EXPECT_EQ(optionLine(listed, "Duplex"), "Duplex/Two-Sided: *None DuplexNoTumble DuplexTumble") << listed;

    // And back: the writer is told every installable option each time.
    const test::ProcessResult back = write({m_queue, "Option17=False", "Option18=None", "Option19=None"});
    EXPECT_EQ(back.exitStatus, 0) << back.err;
    EXPECT_EQ(optionLine(listing(), "Option17"), "Option17/Duplex Unit: True *False");
}

TEST_F(WriterUnderScheduler, AnythingWrongIsRefusedWholeWithThePpdUnchanged)
{
    const std::string before = serverPpd();
    const std::string listedBefore = listing();
    const std::vector<std::vector<std::string>> requests = {
        {"orvw_no_such_queue", "Option17=True"},
        {m_queue, "Option17=True", "Duplex=DuplexTumble"},
        {m_queue, "Option17=True", "Option18=Tape"},
        {m_queue, "Option17=True", "Option18"},
        {m_queue},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.back());
        const test::ProcessResult r = write(request);
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_TRUE(r.err.starts_with("orvPPDWrite_E: ")) << r.err;
    }
    EXPECT_EQ(serverPpd(), before);
    EXPECT_EQ(listing(), listedBefore);
}

// lpadmin that cannot be started or fails: one line, the PPD unchanged.
TEST_F(WriterUnderScheduler, FailingLpadminIsAFailure)
{
    const std::string before = serverPpd();
    const WriterOutcome missing = runPpdWriter({m_queue, "Option17=True"}, "/nonexistent/lpadmin");
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "orvPPDWrite_E: /nonexistent/lpadmin cannot be started\n");
    const WriterOutcome failed = runPpdWriter({m_queue, "Option17=True"}, "/bin/false");
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "orvPPDWrite_E: lpadmin failed for queue \"" + m_queue + "\"\n");
    EXPECT_EQ(serverPpd(), before);
}

// A caller's server root holding its own ppd/<queue>.ppd, which a local
// libcups client takes for the queue's PPD and lpadmin would upload whole, and
// variables that steer libcups and the shell: the served PPD takes the
// requested default and nothing of the planted file, and the status is true.
TEST_F(WriterUnderScheduler, CallersEnvironmentSteersNothing)
{
    test::TempDir decoy{"orvdecoyroot"};
    test::QueuePpdSpec spec;
    spec.installable = true;
    decoy.write("ppd/" + m_queue + ".ppd", test::queuePpdText(spec) + "*OrvPlanted: \"by the caller\"\n");
    std::map<std::string, std::string> hostile = env();
    hostile["CUPS_SERVERROOT"] = decoy.str();
    hostile["CUPS_DATADIR"] = decoy.str();
    hostile["TMPDIR"] = decoy.str();
    hostile["BASH_ENV"] = decoy.str() + "/env.sh";
    hostile["PATH"] = decoy.str();

    const test::ProcessResult r = write({m_queue, "Option17=True"}, hostile);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(optionLine(listing(), "Option17"), "Option17/Duplex Unit: *True False");
    EXPECT_EQ(serverPpd().find("OrvPlanted"), std::string::npos);

    // The installed writer reaches no scheduler but the system's, whatever
    // the caller names: the private one keeps its PPD, and the status says so.
    const std::string before = serverPpd();
    const test::ProcessResult installed = write({m_queue, "Option17=False"}, hostile, ORV_PPD_WRITER_INSTALLED);
    EXPECT_EQ(installed.exitStatus, 1) << installed.out;
    EXPECT_EQ(serverPpd(), before);
}

} // namespace
} // namespace orv::ppdwriter
