// The built privileged writer against a private scheduler: valid pairs become
// the defaults of the queue's PPD (lpoptions shows them); anything wrong is
// refused whole with the PPD unchanged; a queue name the scheduler refuses
// reaches no file and no scheduler; a keyword lpadmin would take for a queue
// attribute changes nothing; the deadline leaves no copy of the PPD behind
// and names what the time went into; the output contract either way; the
// caller's environment steers nothing. The writer's test build keeps the
// caller's CUPS_SERVER (so the private scheduler is reached) and takes a
// shorter deadline from ORV_WRITER_TEST_DEADLINE, nothing else.

#include "ppdwriter/PpdWriter.h"

#include "tests/settings/support/QueuePpds.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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

// Where in the text the needle is found, counted.
std::size_t occurrences(const std::string& text, const std::string& needle)
{
    std::size_t found = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++found;
    return found;
}

// The regular files directly in /tmp or one folder down (where the writer and
// libcups put their copies) whose start holds the marker.
std::vector<std::string> tmpFilesHolding(const std::string& marker)
{
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    const auto check = [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec))
            return;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string head(8192, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
        if (head.find(marker) != std::string::npos)
            found.push_back(entry.path().string());
    };
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/tmp", ec)) {
        std::error_code inner;
        if (entry.is_directory(inner) && !entry.is_symlink(inner)) {
            for (const auto& below : fs::directory_iterator(entry.path(), inner))
                check(below);
        } else {
            check(entry);
        }
    }
    return found;
}

class WriterUnderScheduler : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startScheduler({}); }

    static void startScheduler(const test::Cupsd::Options& options)
    {
        std::string why;
        s_cupsd = test::Cupsd::start(options, &why).release();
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

// A queue name the scheduler refuses is refused before any file or the
// scheduler is reached: a PPD planted where the name leads from the server
// root's ppd folder is never read (no message tells of its options), and the
// scheduler takes no connection.
TEST_F(WriterUnderScheduler, QueueNamesTheSchedulerRefusesReachNothing)
{
    test::TempDir plant{"orvplant"};
    test::QueuePpdSpec spec;
    spec.installable = true;
    plant.write("evil.ppd", test::queuePpdText(spec));
    // Up from <server root>/ppd to the root, then down to the planted file.
    const std::string traversed = "../../../../../../../.." + plant.str() + "/evil";
    const std::string held = " cannot name a queue: it holds a blank, a control character or one of / \\ ? ' \" #\n";
    struct NameCase {
        std::string name;
        std::string err;
    };
    const std::vector<NameCase> cases = {
        {traversed, "orvPPDWrite_E: \"" + traversed + "\"" + held},
        {"..\\..\\evil", "orvPPDWrite_E: \"..\\..\\evil\"" + held},
        {"office#2", "orvPPDWrite_E: \"office#2\"" + held},
        {"office?2", "orvPPDWrite_E: \"office?2\"" + held},
        {"office's", "orvPPDWrite_E: \"office's\"" + held},
        {"office\"2", "orvPPDWrite_E: \"office\"2\"" + held},
        {"office 2", "orvPPDWrite_E: \"office 2\"" + held},
        {"office\t2", "orvPPDWrite_E: \"office?2\"" + held},
        {"office\n2", "orvPPDWrite_E: \"office?2\"" + held},
        {"office\x01", "orvPPDWrite_E: \"office?\"" + held},
        {"office\x7f", "orvPPDWrite_E: \"office?\"" + held},
        {std::string(128, 'q'), "orvPPDWrite_E: no queue is named \"" + std::string(128, 'q') + "\"\n"},
    };
    const std::size_t connections = occurrences(s_cupsd->errorLog(), "Accepted from");
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A choice the planted PPD lacks: reading it would say so.
        const test::ProcessResult r = write({c.name, "Option18=Tape"});
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(occurrences(s_cupsd->errorLog(), "Accepted from"), connections);
}

// Keywords lpadmin would send the scheduler as attributes of the queue, or
// turn into one, are refused even where the queue's PPD has them as
// installable options: sharing, access list, error policy, server-side
// defaults and the PPD stay as they were.
TEST_F(WriterUnderScheduler, KeywordsLpadminTakesForQueueAttributesChangeNothing)
{
    const std::string queue = m_queue + "_attributes";
    test::QueuePpdSpec spec;
    spec.installable = true;
    spec.lines = {"*OpenGroup: InstallableOptions/Installed Options"};
    const std::vector<std::pair<std::string, std::vector<std::string>>> options = {
        {"printer-is-shared", {"true", "false"}},
        {"requesting-user-name-denied", {"none", "mallory"}},
        {"printer-error-policy", {"abort-job", "retry-job"}},
        {"number-up-default", {"1", "4"}},
        {"Protocol", {"None", "TBCP"}},
    };
    for (const auto& [keyword, choices] : options) {
        spec.lines.push_back("*OpenUI *" + keyword + "/" + keyword + ": PickOne");
        spec.lines.push_back("*Default" + keyword + ": " + choices[0]);
        for (const std::string& choice : choices)
            spec.lines.push_back("*" + keyword + " " + choice + "/" + choice + ": \"\"");
        spec.lines.push_back("*CloseUI: *" + keyword);
    }
    spec.lines.push_back("*CloseGroup: InstallableOptions");
    ASSERT_TRUE(s_cupsd->addQueue(queue, m_ppds.write("attributes.ppd", test::queuePpdText(spec))))
        << s_cupsd->lastError();
    const auto attributes = [&] { return s_cupsd->client("lpoptions", {"-p", queue}, env()).out; };
    const auto status = [&] { return s_cupsd->client("lpstat", {"-l", "-p", queue}, env()).out; };
    const std::string attributesBefore = attributes();
    const std::string statusBefore = status();
    const std::string ppdBefore = test::readFile(serverRoot() + "/ppd/" + queue + ".ppd");

    for (const auto& [keyword, choices] : options) {
        SCOPED_TRACE(keyword);
        const test::ProcessResult r = write({queue, "Option17=True", keyword + "=" + choices[1]});
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "orvPPDWrite_E: \"" + keyword +
                             "\" is refused: lpadmin takes it for more than a PPD option's default\n");
    }
    EXPECT_EQ(attributes(), attributesBefore);
    EXPECT_EQ(status(), statusBefore);
    EXPECT_EQ(test::readFile(serverRoot() + "/ppd/" + queue + ".ppd"), ppdBefore);
}

// A scheduler that logs little, so the PPD comes over quickly and the
// deadline strikes while it is parsed.
class WriterDeadline : public WriterUnderScheduler {
protected:
    static void SetUpTestSuite()
    {
        test::Cupsd::Options quiet;
        quiet.extraConf = {"LogLevel warn"};
        startScheduler(quiet);
    }
};

// The queue's PPD, replaced on the scheduler's disk by one with tens of
// thousands of options in one group, takes libcups far longer to parse than
// the test build's short deadline: the writer ends then, says that reading
// the PPD took the time, and leaves no copy of it behind.
TEST_F(WriterDeadline, RemovesTheCopyAndNamesWhatTookTheTime)
{
    const std::string marker = "*% orvdeadline " + m_queue + " " + std::to_string(getpid());
    test::QueuePpdSpec spec;
    spec.installable = true;
    spec.lines = {marker};
    std::string ppd = test::queuePpdText(spec) + "*OpenGroup: Bulk/Bulk\n";
    for (int i = 0; i < 80000; ++i) {
        const std::string keyword = "B" + std::to_string(i);
        ppd += "*OpenUI *" + keyword + ": PickOne\n*" + keyword + " A: \"\"\n*CloseUI: *" + keyword + "\n";
    }
    ppd += "*CloseGroup: Bulk\n";
    test::writeFile(serverRoot() + "/ppd/" + m_queue + ".ppd", ppd);

    std::map<std::string, std::string> environment = env();
    environment["ORV_WRITER_TEST_DEADLINE"] = "3";
    const test::ProcessResult r = write({m_queue, "Option17=True"}, environment);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "orvPPDWrite_E: reading the queue's PPD did not finish in time\n");
    EXPECT_EQ(tmpFilesHolding(marker), std::vector<std::string>{});
}

} // namespace
} // namespace orv::ppdwriter
