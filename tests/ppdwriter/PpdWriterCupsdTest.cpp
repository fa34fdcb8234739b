// The built privileged writer against a private scheduler: valid pairs become
// the defaults of the queue's PPD (lpoptions shows them); anything wrong is
// refused whole with the PPD unchanged; a queue name the scheduler refuses
// reaches no file and no scheduler; a keyword lpadmin would take for a queue
// attribute changes nothing; the deadline leaves no copy of the PPD behind
// and names what the time went into; the output contract either way; the
// caller's environment steers nothing, nor its process state (a file-size
// limit, a full /tmp, blocked or ignored signals): the PPD ends whole, and a
// signal that ends the writer leaves no folder behind; another
// administrator's change made while the writer runs stays. The writer's test build keeps the
// caller's CUPS_SERVER (so the private scheduler is reached) and takes a
// shorter deadline from ORV_WRITER_TEST_DEADLINE, nothing else.

#include "orv/BuildConfig.h"
#include "ppdwriter/PpdWriter.h"
#include "ppdwriter/QueueLock.h"

#include "tests/settings/support/QueuePpds.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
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

// A bash script run in a private mount namespace (mounts made there are seen
// by nothing else), with the arguments as $1...
test::ProcessResult inPrivateMounts(const std::string& script, std::vector<std::string> args,
                                    const std::map<std::string, std::string>& environment)
{
    test::ProcessSpec spec;
    spec.program = "/usr/bin/unshare";
    spec.argv = {"unshare", "--mount", "--propagation", "private", "/bin/bash", "-c", script, "bash"};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = environment;
    return test::runProcess(spec);
}

// Why a test cannot make the mounts it needs in a private mount namespace (the
// superuser only: CI), or the empty text.
std::string privateMountsProblem()
{
    if (geteuid() != 0)
        return "a private mount namespace needs the superuser";
    if (!std::filesystem::is_directory("/etc/cups"))
        return "no /etc/cups to put the private scheduler's server root on";
    const test::ProcessResult r =
        inPrivateMounts("mount --bind /etc/cups /etc/cups && mount -t tmpfs -o size=64k orvprobe /tmp", {}, {});
    return r.exitStatus == 0 ? std::string() : "no mounts in a private mount namespace here: " + r.err;
}

// A scheduler that takes connections and never answers: a listening socket
// on 127.0.0.1 that accepts nothing.
class SilentScheduler {
public:
    SilentScheduler()
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_fd, 16) != 0 || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~SilentScheduler()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    SilentScheduler(const SilentScheduler&) = delete;
    SilentScheduler& operator=(const SilentScheduler&) = delete;

    // For CUPS_SERVER; empty when no socket could be made.
    const std::string& server() const { return m_server; }

private:
    int m_fd = -1;
    std::string m_server;
};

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
    static std::string serverPpdOf(const std::string& queue)
    {
        return test::readFile(serverRoot() + "/ppd/" + queue + ".ppd");
    }

    // A run in private mounts: the writer's status (128 + a signal's), its
    // output, and the writer's folders it left in /tmp.
    struct PrivateRun {
        int status = -1;
        std::string out;
        std::string err;
        std::string left;
    };

    // Runs the writer's test build as the installed one runs, in a private
    // mount namespace: the private scheduler's server root bound on /etc/cups
    // (so lpadmin takes the queue's PPD by a link) and a /tmp of its own,
    // which hides the scheduler's socket, so it is reached by TCP. The setup
    // (bash, stopping at the first failure) runs first, in the process the
    // writer then replaces, so what it sets holds the writer.
    static PrivateRun runPrivately(const std::string& setup, const std::vector<std::string>& args)
    {
        std::map<std::string, std::string> environment = env();
        environment.erase("CUPS_SERVERROOT");
        environment["CUPS_SERVER"] = "localhost:" + s_cupsd->tcpAddress().substr(s_cupsd->tcpAddress().rfind(':') + 1);
        const std::string script = "mount --bind \"$1\" /etc/cups && mount -t tmpfs -o size=8m orvtmp /tmp || exit 97\n"
                                   "writer=$2\nshift 2\n"
                                   // bash's own word on a signal's end stays out of the writer's.
                                   "exec 3>&2 2>/dev/null\n"
                                   "(set -e\n" + setup + "\nexec \"$writer\" \"$@\") 2>&3\n"
                                   "status=$?\nshopt -s nullglob\nleft=(/tmp/orvPPDWrite_E-*)\n"
                                   "echo \"left:${left[*]}\"\nexit $status\n";
        std::vector<std::string> scriptArgs{serverRoot(), ORV_PPD_WRITER_PROGRAM};
        scriptArgs.insert(scriptArgs.end(), args.begin(), args.end());
        const test::ProcessResult r = inPrivateMounts(script, scriptArgs, environment);
        PrivateRun run{r.exitStatus, r.out, r.err, "(no answer from the script)"};
        if (const std::size_t at = r.out.rfind("left:"); at != std::string::npos) {
            run.out = r.out.substr(0, at);
            run.left = r.out.substr(at + 5, r.out.size() - at - 6);
        }
        return run;
    }

    // lpadmin replaced by a stand-in, the script, for runPrivately: it and
    // the real lpadmin (bound on it) are at /etc/cups/orvfake/lpadmin and
    // /etc/cups/orvfake/real there, in the scheduler's server root, where
    // the test finds what the stand-in leaves in that folder. Returns the
    // setup, which binds them.
    static std::string standInLpadmin(const std::string& script)
    {
        namespace fs = std::filesystem;
        const fs::path folder = fs::path(serverRoot()) / "orvfake";
        fs::remove_all(folder);
        fs::create_directories(folder);
        test::writeFile((folder / "lpadmin").string(), script);
        fs::permissions(folder / "lpadmin", fs::perms(0755));
        test::writeFile((folder / "real").string(), "");
        const std::string lpadmin = orv::config::kLpadminPath;
        return "mount --bind " + lpadmin + " /etc/cups/orvfake/real\nmount --bind /etc/cups/orvfake/lpadmin " + lpadmin;
    }

    // The PPD with the given *Default lines replaced, each once.
    static std::string replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& lines)
    {
        for (const auto& [from, to] : lines) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        }
        return text;
    }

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

    // A scheduler that cannot be reached is named, with the cause (it was
    // "no connection" alone).
    std::map<std::string, std::string> nowhere = env();
    {
        // A port of the loopback no one listens on.
        const SilentScheduler closed;
        nowhere["CUPS_SERVER"] = closed.server();
    }
    const test::ProcessResult r = write({m_queue, "Option17=True"}, nowhere);
    EXPECT_EQ(r.exitStatus, 1);
    const std::string named = "orvPPDWrite_E: the scheduler has no PPD of queue \"" + m_queue +
                              "\" (no connection to 127.0.0.1: ";
    EXPECT_TRUE(r.err.starts_with(named) && r.err.ends_with(")\n") && r.err.size() > named.size() + 2) << r.err;
}

// Two runs started at once on one queue, several times: each uploads a PPD
// made from the one it fetched, so without a lock one undid the other's
// change or found "something else" had changed the PPD. One after the other,
// both succeed, each line says what that run set, and the PPD holds whole
// what the one that held the lock last asked: with opposite requests naming
// every option, exactly one of the two; with requests naming one option
// each, both. Which run ended last tells nothing: a run's exit (under the
// sanitizers, its leak check) can outlast the other's whole turn.
// A run kept waiting past its deadline says so.
TEST_F(WriterUnderScheduler, RunsOnOneQueueFollowEachOther)
{
    const std::string original = serverPpd();
    struct PairCase {
        std::string name;
        std::array<std::vector<std::string>, 2> requests;
        std::vector<std::string> holds; // what the PPD may end as
    };
    const PairCase opposite = {
        "opposite requests",
        {{{"Option17=True", "Option18=None", "Option19=Fin1"}, {"Option17=False", "Option18=SSDrive", "Option19=None"}}},
        {replaced(original, {{"*DefaultOption17: False", "*DefaultOption17: True"},
                             {"*DefaultOption19: None", "*DefaultOption19: Fin1"}}),
         replaced(original, {{"*DefaultOption18: None", "*DefaultOption18: SSDrive"}})}};
    const PairCase oneEach = {"one option each",
                              {{{"Option17=True"}, {"Option18=SSDrive"}}},
                              {replaced(original, {{"*DefaultOption17: False", "*DefaultOption17: True"},
                                                   {"*DefaultOption18: None", "*DefaultOption18: SSDrive"}})}};
    for (const PairCase* c : {&opposite, &oneEach, &opposite, &oneEach, &opposite}) {
        SCOPED_TRACE(c->name);
        test::writeFile(serverRoot() + "/ppd/" + m_queue + ".ppd", original);
        std::array<test::ProcessResult, 2> results;
        std::vector<std::thread> runs;
        for (std::size_t i = 0; i < 2; ++i) {
            std::vector<std::string> args = {m_queue};
            args.insert(args.end(), c->requests[i].begin(), c->requests[i].end());
            runs.emplace_back([&results, args, i] { results[i] = write(args); });
        }
        for (std::thread& run : runs)
            run.join();
        for (std::size_t i = 0; i < 2; ++i) {
            std::string set;
            for (const std::string& pair : c->requests[i])
                set += " " + pair;
            EXPECT_EQ(results[i].exitStatus, 0) << results[i].err;
            EXPECT_EQ(results[i].out, "Installable options of queue \"" + m_queue + "\" set:" + set + "\n");
            EXPECT_EQ(results[i].err, "");
        }
        const std::string after = serverPpd();
        EXPECT_EQ(std::count(c->holds.begin(), c->holds.end(), after), 1)
            << "the PPD does not hold whole what the run that held the lock last asked";
    }

    // A run that waits for the lock past its deadline says so and changes
    // nothing.
    const std::string before = serverPpd();
    const QueueLock taken(lockFolderFor(ORV_PPD_WRITER_LOCKS), m_queue);
    ASSERT_TRUE(taken.held()) << taken.problem();
    std::map<std::string, std::string> environment = env();
    environment["ORV_WRITER_TEST_DEADLINE"] = "1";
    const test::ProcessResult waited = write({m_queue, "Option17=True"}, environment);
    EXPECT_EQ(waited.exitStatus, 1);
    EXPECT_EQ(waited.out, "");
    EXPECT_EQ(waited.err, "orvPPDWrite_E: another run on the queue did not finish in time\n");
    EXPECT_TRUE(serverPpd() == before);
}

// lpadmin that cannot be started or fails: one line, the PPD unchanged.
TEST_F(WriterUnderScheduler, FailingLpadminIsAFailure)
{
    const std::string before = serverPpd();
    const std::string locks = m_ppds.str() + "/locks";
    const WriterOutcome missing = runPpdWriter({m_queue, "Option17=True"}, "/nonexistent/lpadmin", locks);
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "orvPPDWrite_E: /nonexistent/lpadmin cannot be started\n");
    const WriterOutcome failed = runPpdWriter({m_queue, "Option17=True"}, "/bin/false", locks);
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "orvPPDWrite_E: lpadmin failed for queue \"" + m_queue + "\"; the PPD was not changed\n");
    EXPECT_EQ(serverPpd(), before);
}

// Another administrator's change that lands while the writer is held after
// its first fetch (lpadmin -o, as the web page's defaults do): the writer
// uploaded the whole PPD made from its first copy, undoing it, and both said
// they succeeded. Now it makes its upload from the copy of right before it,
// checked as the first: both changes stay, or the request that copy no
// longer takes is refused with that PPD left as it is.
TEST_F(WriterUnderScheduler, AnotherAdministratorsChangeWhileTheWriterRunsStays)
{
    const std::string original = serverPpd();
    const std::string locks = m_ppds.str() + "/locks";
    const std::string noDisk = m_ppds.write(
        "nodisk.ppd", replaced(original, {{"*Option18 HardDisk/Hard Disk: \"\"\n", ""},
                                          {"*DefaultDuplex: None", "*DefaultDuplex: DuplexNoTumble"}}));
    struct ChangeCase {
        std::string name;
        std::vector<std::string> lpadmin; // the other administrator's arguments after -p QUEUE
        int status;
        std::string line;
        std::string holds; // the PPD afterwards; empty: as the other administrator left it
    };
    const std::vector<ChangeCase> cases = {
        {"a default of a job option", {"-o", "Duplex=DuplexTumble"}, 0,
         "Installable options of queue \"" + m_queue + "\" set: Option17=True Option18=HardDisk\n",
         replaced(original, {{"*DefaultOption17: False", "*DefaultOption17: True"},
                             {"*DefaultOption18: None", "*DefaultOption18: HardDisk"},
                             {"*DefaultDuplex: None", "*DefaultDuplex: DuplexTumble"}})},
        {"a PPD without the asked choice", {"-P", noDisk}, 1,
         "orvPPDWrite_E: \"HardDisk\" is no choice of \"Option18\"\n", ""},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(serverRoot() + "/ppd/" + m_queue + ".ppd", original);
        std::string left;
        const auto otherAdministrator = [&] {
            std::vector<std::string> args = {"-p", m_queue};
            args.insert(args.end(), c.lpadmin.begin(), c.lpadmin.end());
            const test::ProcessResult r = s_cupsd->client("lpadmin", args, env());
            EXPECT_EQ(r.exitStatus, 0) << r.err;
            left = serverPpd();
            EXPECT_NE(left, original);
        };
        const WriterOutcome r = runPpdWriter({m_queue, "Option17=True", "Option18=HardDisk"},
                                             orv::config::kLpadminPath, locks, otherAdministrator);
        EXPECT_EQ(r.exitStatus, c.status);
        EXPECT_EQ(r.out + r.err, c.line);
        const std::string after = serverPpd();
        EXPECT_TRUE(after == (c.holds.empty() ? left : c.holds)) << "the PPD does not hold both changes";
    }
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

// Keywords libcups's cupsMarkOptions (which lpadmin marks its pairs with)
// takes for other options: refused before anything changes, even where the
// queue's PPD has installable options of these names, in any case. Through
// lpadmin, sides=two-sided-long-edge set *DefaultDuplex and media=Letter the
// page size, and the run then failed.
TEST_F(WriterUnderScheduler, KeywordsLibcupsMapsChangeNothing)
{
    const std::string queue = m_queue + "_mapped";
    ASSERT_TRUE(s_cupsd->addQueue(queue, ORV_TEST_FIXTURES "/ppd/orvalin-mapped-keywords.ppd"))
        << s_cupsd->lastError();
    const std::string ppdPath = serverRoot() + "/ppd/" + queue + ".ppd";
    const std::string before = test::readFile(ppdPath);
    const std::vector<std::string> pairs = {
        "media=Letter",
        "sides=two-sided-long-edge",
        "output-bin=Lower",
        "output-mode=monochrome",
        "print-quality=5",
        "resolution=600dpi",
        "multiple-document-handling=separate-documents-collated-copies",
        "finishings=4",
        "print-color-mode=monochrome",
        "mirror=True",
        "APPrinterPreset=Best",
        "SIDES=two-sided-long-edge",
        "Media=Letter",
    };
    for (const std::string& pair : pairs) {
        SCOPED_TRACE(pair);
        const std::string keyword = pair.substr(0, pair.find('='));
        const test::ProcessResult r = write({queue, pair});
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "orvPPDWrite_E: \"" + keyword + "\" is refused: libcups takes it for other options of the PPD\n");
        EXPECT_TRUE(test::readFile(ppdPath) == before) << "the PPD changed";
    }
}

// The caller's process state, which survives exec, sudo and su: a file-size
// limit with SIGXFSZ ignored, or a nearly full /tmp, cut lpadmin's copy of a
// PPD larger than what is left, and lpadmin uploaded it: the PPD was cut
// short and the writer said it succeeded. Each ends with the whole PPD and
// its new defaults and status 0, or with the PPD as before and status 1, and
// leaves no folder in /tmp.
TEST_F(WriterUnderScheduler, NothingTheCallerLeavesCutsThePpdShort)
{
    if (const std::string problem = privateMountsProblem(); !problem.empty())
        GTEST_SKIP() << problem;
    // Some 125 KB: most of it comment lines after the options.
    test::QueuePpdSpec spec;
    spec.installable = true;
    std::string text = test::queuePpdText(spec);
    for (int i = 0; i < 2000; ++i)
        text += "*% line " + std::to_string(i) + " of the rest of a large PPD, long enough to count\n";
    text += "*% End of the large PPD\n";
    const std::string ppd = m_ppds.write("large.ppd", text);

    struct CallerCase {
        std::string name;
        std::string setup;  // bash, run before the writer
        int status;         // the status it must end with, -1: either
    };
    const std::vector<CallerCase> cases = {
        // Lifted as the superuser, where it may raise the hard limit.
        {"file-size limit, SIGXFSZ ignored", "ulimit -f 16\ntrap '' XFSZ", -1},
        {"soft file-size limit, SIGXFSZ ignored", "ulimit -S -f 16\ntrap '' XFSZ", 0},
        // lpadmin sends the writer's copy, held in memory, not one of its
        // own in /tmp: the change takes whole.
        {"nearly full /tmp", "mount -t tmpfs -o size=1m orvfull /tmp\nhead -c 1040000 /dev/zero >/tmp/fill", 0},
    };
    int n = 0;
    for (const CallerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string queue = m_queue + "_" + std::to_string(n++);
        ASSERT_TRUE(s_cupsd->addQueue(queue, ppd)) << s_cupsd->lastError();
        const std::string before = serverPpdOf(queue);
        const std::string expected = replaced(
            before, {{"*DefaultOption17: False", "*DefaultOption17: True"},
                     {"*DefaultOption18: None", "*DefaultOption18: HardDisk"}});

        const PrivateRun r = runPrivately(c.setup, {queue, "Option17=True", "Option18=HardDisk"});
        const std::string after = serverPpdOf(queue);
        if (c.status >= 0) {
            EXPECT_EQ(r.status, c.status) << r.err;
        }
        EXPECT_EQ(r.left, "");
        if (r.status == 0) {
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(after.size(), expected.size());
            EXPECT_TRUE(after == expected) << "the PPD is not whole with its new defaults";
        } else {
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(lineCount(r.err), 1u) << r.err;
            EXPECT_EQ(after.size(), before.size());
            EXPECT_TRUE(after == before) << "the PPD is not as before";
        }
    }
}

// What comes right after lpadmin's upload, on a nearly full /tmp where
// lpadmin's own copies are cut: lpadmin is a stand-in that runs the real one
// and then, once, ends the writer or changes the PPD itself. lpadmin's copy
// of the PPD went through /tmp, was cut and uploaded, and an ending there
// left it cut; a change by another administrator in
// that window was put back. Now the PPD ends whole, the writer says what it
// holds (after a held signal, on standard error and by the signal's status),
// a cut copy of its own upload is put back and another's change stays.
TEST_F(WriterUnderScheduler, WhatComesAfterTheUploadLeavesTheTruth)
{
    if (const std::string problem = privateMountsProblem(); !problem.empty())
        GTEST_SKIP() << problem;
    // Some 24 KB, more than the few KiB left in /tmp.
    test::QueuePpdSpec spec;
    spec.installable = true;
    std::string original = test::queuePpdText(spec);
    for (int i = 0; i < 300; ++i)
        original += "*% line " + std::to_string(i) + " of the rest of a large PPD, long enough to count\n";
    const std::string changed = replaced(original, {{"*DefaultOption17: False", "*DefaultOption17: True"},
                                                    {"*DefaultOption18: None", "*DefaultOption18: HardDisk"}});
    const std::string changedTwice = replaced(changed, {{"*DefaultDuplex: None", "*DefaultDuplex: DuplexTumble"}});

    struct AfterCase {
        std::string name;
        std::string upload; // bash: lpadmin's first run, "$@" its arguments
        std::string then;   // bash, right after it ($PPID: the writer)
        int status;
        std::string line;   // how the writer's one line ends
        const std::string* holds;
    };
    const std::string real = "/etc/cups/orvfake/real \"$@\"";
    const std::string set = " set: Option17=True Option18=HardDisk\n";
    const std::vector<AfterCase> cases = {
        {"SIGTERM", real, "kill -TERM $PPID", 128 + SIGTERM, set, &changed},
        {"the deadline", real, "kill -ALRM $PPID", 0, set, &changed},
        {"another administrator's change", real,
         "TMPDIR=/etc/cups/orvfake /etc/cups/orvfake/real -p \"$2\" -o Duplex=DuplexTumble", 1,
         " something else changed it meanwhile; it was left as it is and holds the new defaults\n", &changedTwice},
        {"lpadmin's copy cut short, then SIGTERM",
         "head -c 4096 /proc/self/fd/3 >/etc/cups/orvfake/cut && /etc/cups/orvfake/real -p \"$2\" -P "
         "/etc/cups/orvfake/cut",
         "kill -TERM $PPID", 128 + SIGTERM, "; it was put back as it was: the PPD was not changed\n", &original},
    };
    for (const AfterCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(serverRoot() + "/ppd/" + m_queue + ".ppd", original);
        const std::string stand = "#!/bin/bash\n"
                                  "[ -e /etc/cups/orvfake/done ] && exec /etc/cups/orvfake/real \"$@\"\n"
                                  ": >/etc/cups/orvfake/done\n" +
                                  c.upload + "\nstatus=$?\n" + c.then + "\nexit $status\n";
        const std::string setup = standInLpadmin(stand) +
                                  "\nmount -t tmpfs -o size=1m orvfull /tmp\nhead -c 1040000 /dev/zero >/tmp/fill";
        const PrivateRun r = runPrivately(setup, {m_queue, "Option17=True", "Option18=HardDisk"});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.left, "");
        const std::string& line = c.status == 0 ? r.out : r.err;
        EXPECT_EQ(lineCount(r.out + r.err), 1u) << r.out << r.err;
        EXPECT_TRUE(line.starts_with("orvPPDWrite_E: ") || line.starts_with("Installable options")) << line;
        EXPECT_TRUE(line.ends_with(c.line)) << line;
        const std::string after = serverPpd();
        EXPECT_EQ(after.size(), c.holds->size());
        EXPECT_TRUE(after == *c.holds) << "the PPD does not hold what the writer said";
    }
}

// Every limit of the caller's that could end the writer midway: under an
// address-space or stack limit it died by std::bad_alloc or SIGSEGV after
// lpadmin had changed the PPD, with no line and its folder left, under a
// processor-time limit by SIGXCPU or SIGKILL. A soft limit is raised (to
// what the kernel gives init, unlimited but for the stack and open files),
// as lpadmin, a stand-in that notes its limits, shows: the run ends with the
// new PPD whole. A hard one is raised where the superuser may, else the run
// is refused before anything changes. Either way: one line, a status that
// says which, and no folder left in /tmp.
TEST_F(WriterUnderScheduler, CallersLimitsEndTheRunWithItsLine)
{
    if (const std::string problem = privateMountsProblem(); !problem.empty())
        GTEST_SKIP() << problem;
    struct LimitCase {
        std::string name;
        std::string limit;      // ulimit's option and value
        bool soft;
        unsigned long raisedTo; // at least, where not unlimited; 0: unlimited
    };
    std::vector<LimitCase> cases = {
        {"stack", "-s 16", true, 8192},
        {"processor time", "-t 1", true, 0},
        {"processor time, hard", "-t 3", false, 0},
        {"open files", "-n 5", true, 1024},
    };
    // A sanitizer's shadow memory needs more address space than any limit.
#if !defined(__SANITIZE_ADDRESS__)
    cases.push_back({"address space", "-v 24576", true, 0});
    cases.push_back({"address space, hard", "-v 24576", false, 0});
#endif
    const std::string stand = "#!/bin/bash\nulimit -S -v -s -t -n >/etc/cups/orvfake/limits\n"
                              "exec /etc/cups/orvfake/real \"$@\"\n";
    const std::string original = serverPpd();
    const std::string expected = replaced(original, {{"*DefaultOption17: False", "*DefaultOption17: True"},
                                                     {"*DefaultOption18: None", "*DefaultOption18: HardDisk"}});
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(serverRoot() + "/ppd/" + m_queue + ".ppd", original);
        const std::string setup = standInLpadmin(stand) + "\nulimit " + (c.soft ? "-S " : "") + c.limit;
        const PrivateRun r = runPrivately(setup, {m_queue, "Option17=True", "Option18=HardDisk"});
        EXPECT_EQ(r.left, "");
        EXPECT_EQ(lineCount(r.out + r.err), 1u) << r.out << r.err;
        if (c.soft || r.status == 0) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(serverPpd() == expected) << "the PPD is not whole with its new defaults";
            // ulimit's line of the option, such as "stack size (kbytes, -s) 8192".
            const std::string noted = test::readFile(serverRoot() + "/orvfake/limits");
            const std::size_t at = noted.find(c.limit.substr(0, 2) + ") ");
            ASSERT_NE(at, std::string::npos) << noted;
            const std::string value = noted.substr(at + 4, noted.find('\n', at) - at - 4);
            if (c.raisedTo == 0) {
                EXPECT_EQ(value, "unlimited");
            } else if (value != "unlimited") {
                EXPECT_GE(std::stoul(value), c.raisedTo);
            }
        } else {
            EXPECT_EQ(r.status, 1) << r.err;
            EXPECT_TRUE(r.err.ends_with(" limit is set that cannot be raised; it could end the writer midway\n"))
                << r.err;
            EXPECT_TRUE(serverPpd() == original) << "the PPD is not as before";
        }
    }
}

// A caller that blocks SIGALRM (the mask survives exec, sudo and su) kept the
// writer waiting for a scheduler that never answers: the deadline holds all
// the same.
TEST_F(WriterUnderScheduler, BlockedAlarmMeetsTheDeadline)
{
    const SilentScheduler silent;
    ASSERT_NE(silent.server(), "");
    std::map<std::string, std::string> environment = env();
    environment["CUPS_SERVER"] = silent.server();
    environment["ORV_WRITER_TEST_DEADLINE"] = "2";
    test::ProcessSpec spec;
    spec.program = ORV_TEST_PYTHON;
    spec.argv = {"python3", "-c",
                 "import os, signal, sys\n"
                 "signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGALRM})\n"
                 "signal.signal(signal.SIGALRM, signal.SIG_IGN)\n"
                 "os.execv(sys.argv[1], sys.argv[2:])\n",
                 ORV_PPD_WRITER_PROGRAM, "orvPPDWrite_E", m_queue, "Option17=True"};
    spec.env = environment;
    spec.timeoutSeconds = 15;
    const test::ProcessResult r = test::runProcess(spec);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "orvPPDWrite_E: no answer from the scheduler in time\n");
}

// SIGHUP and SIGTERM (sudo relays both from the user) while the writer waits
// for the scheduler: its folder in /tmp (a private one here, so nothing else
// is seen) goes with it, and its status is the signal's. The signal is sent
// once the writer's socket is open, not after a pause a loaded machine can
// outlast, so the folder is there to be removed.
TEST_F(WriterUnderScheduler, EndingSignalsLeaveNoFolder)
{
    if (const std::string problem = privateMountsProblem(); !problem.empty())
        GTEST_SKIP() << problem;
    const SilentScheduler silent;
    ASSERT_NE(silent.server(), "");
    std::map<std::string, std::string> environment = env();
    environment["CUPS_SERVER"] = silent.server();
    environment["ORV_WRITER_TEST_DEADLINE"] = "30";
    const std::string script = R"sh(mount -t tmpfs -o size=1m orvtmp /tmp || exit 97
for signal in HUP TERM; do
  "$1" "$2" Option17=True &
  writer=$!
  until ls -l /proc/$writer/fd 2>/dev/null | grep -q 'socket:'; do
    kill -0 $writer 2>/dev/null || break
    sleep 0.01
  done
  echo "$signal $(ls -A /tmp | sed 's/-.*//')"
  kill -s $signal $writer
  wait $writer
  echo "$signal $? [$(ls -A /tmp)]"
done)sh";
    const test::ProcessResult r = inPrivateMounts(script, {ORV_PPD_WRITER_PROGRAM, m_queue}, environment);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.out, "HUP orvPPDWrite_E\nHUP 129 []\nTERM orvPPDWrite_E\nTERM 143 []\n") << r.err;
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
