/*
 * Starts a private CUPS scheduler in a temporary folder and drives it with the system's client
 * commands. start checks that cupsd is installed and calls launch, which lays out the folders,
 * links the system's ServerBin (and DataDir when a model folder is given) and copies the filters
 * under test. launch then writes both configuration files and spawns cupsd in the foreground,
 * waiting until its local socket accepts. Every client command runs with clientEnv, so CUPS_SERVER
 * names that socket. Queues print to files under devices, jobs are followed through lpstat and the
 * error log, failures leave their text in m_lastError, and the destructor stops the scheduler.
 */
#include "tests/support/CupsdHarness.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv::test {

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kSystemServerBin = "/usr/lib/cups";
constexpr const char* kSystemDataDir = "/usr/share/cups";

// Binding port 0 on loopback lets the kernel pick a free port, which is read back before the
// socket is closed; returns 0 when bind or getsockname fails, including when socket itself failed.
int freeTcpPort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(s);
    return port;
}

// True only when a connect succeeds; the zeroed address keeps the copied path terminated, and a
// path longer than sun_path is cut to fit.
bool socketAccepts(const std::string& path)
{
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    return ok;
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

Cupsd::Cupsd() = default;

std::unique_ptr<Cupsd> Cupsd::start(const Options& options, std::string* whyNot)
{
    if (access(kCupsd, X_OK) != 0) {
        if (whyNot)
            *whyNot = "cupsd is not installed";
        return nullptr;
    }
    // A Cupsd whose launch fails is destroyed here; if cupsd had been spawned, m_pid is set and
    // the destructor still stops it.
    std::unique_ptr<Cupsd> cupsd(new Cupsd());
    if (!cupsd->launch(options, whyNot))
        return nullptr;
    return cupsd;
}

bool Cupsd::launch(const Options& options, std::string* whyNot)
{
    const fs::path root = m_dir.path();
    for (const char* sub : {"conf", "conf/ppd", "spool", "spool/tmp", "log", "cache", "state", "serverbin", "devices"})
        fs::create_directories(root / sub);
    // The scheduler's filter user must reach the spool, the devices and our filters.
    fs::permissions(root / "spool", fs::perms(0710));
    // Mode 01777 lets any account create files there, while the sticky bit lets each remove only
    // its own.
    fs::permissions(root / "spool/tmp", fs::perms(01777));
    fs::permissions(root / "devices", fs::perms(01777));
    fs::permissions(root / "state", fs::perms(0755));
    fs::permissions(root / "cache", fs::perms(0770));

    // ServerBin: the system's programs, with a filter folder of our own that
    // also holds copies of the filters under test (a copy, since the build
    // tree may not be reachable by the filter user).
    const fs::path serverBin = root / "serverbin";
    // Every system entry but the filter folder is linked; filter is rebuilt as a real folder so
    // copies of the tested filters can sit beside links to the system's filters.
    for (const auto& entry : fs::directory_iterator(kSystemServerBin)) {
        if (entry.path().filename() == "filter")
            continue;
        fs::create_directory_symlink(entry.path(), serverBin / entry.path().filename());
    }
    fs::create_directories(serverBin / "filter");
    fs::permissions(serverBin, fs::perms(0755));
    fs::permissions(serverBin / "filter", fs::perms(0755));
    for (const auto& entry : fs::directory_iterator(fs::path(kSystemServerBin) / "filter"))
        fs::create_symlink(entry.path(), serverBin / "filter" / entry.path().filename());
    // Each filter is installed under its CUPS filter name; 0755 lets the scheduler's filter user
    // run the copy.
    for (const auto& [name, binary] : options.filters) {
        fs::path target = serverBin / "filter" / name;
        fs::copy_file(binary, target, fs::copy_options::overwrite_existing);
        fs::permissions(target, fs::perms(0755));
    }

    // DataDir: the system's data, with a model folder of the test's own when given.
    std::string dataDirLine;
    // Without a model folder no DataDir line is written, so cupsd keeps its own data folder.
    if (!options.modelDir.empty()) {
        const fs::path dataDir = root / "data";
        fs::create_directories(dataDir);
        fs::permissions(dataDir, fs::perms(0755));
        for (const auto& entry : fs::directory_iterator(kSystemDataDir)) {
            if (entry.path().filename() != "model")
                fs::create_directory_symlink(entry.path(), dataDir / entry.path().filename());
        }
        fs::create_directory_symlink(options.modelDir, dataDir / "model");
        dataDirLine = "DataDir " + dataDir.string() + "\n";
    }

    // The port is read once here and kept for tcpAddress; the Unix socket is what clients actually
    // use.
    m_port = freeTcpPort();
    m_socket = (root / "cups.sock").string();
    // The log is kept whole: a job's end is read from it, and a rotation
    // at 1 MB hid it (a completed job seen as aborted).
    std::string cupsdConf = "LogLevel debug\n"
                            "MaxLogSize 0\n"
                            "Listen 127.0.0.1:" + std::to_string(m_port) + "\n"
                            "Listen " + m_socket + "\n"
                            "Browsing Off\n"
                            "WebInterface No\n"
                            "DefaultAuthType None\n"
                            "JobRetryLimit 0\n"
                            "ErrorPolicy abort-job\n"
                            "MaxJobs 0\n"
                            "PreserveJobHistory Yes\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n"
                            "  JobPrivateAccess all\n  JobPrivateValues none\n"
                            "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                            "  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                            "</Policy>\n";
    // Extra lines go after the built-in policy, one per line.
    for (const auto& line : options.extraConf)
        cupsdConf += line + "\n";
    m_dir.write("conf/cupsd.conf", cupsdConf);
    std::string filesConf = "RequestRoot " + (root / "spool").string() + "\n"
                            "TempDir " + (root / "spool/tmp").string() + "\n"
                            "ServerBin " + serverBin.string() + "\n"
                            "StateDir " + (root / "state").string() + "\n"
                            "CacheDir " + (root / "cache").string() + "\n"
                            "ErrorLog " + (root / "log/error_log").string() + "\n"
                            "AccessLog " + (root / "log/access_log").string() + "\n"
                            "PageLog " + (root / "log/page_log").string() + "\n"
                            "LogFilePerm 0644\n"
                            "FileDevice Yes\n"
                            "SystemGroup root\n" + dataDirLine;
    m_dir.write("conf/cups-files.conf", filesConf);

    std::string confPath = (root / "conf/cupsd.conf").string();
    std::string filesPath = (root / "conf/cups-files.conf").string();
    // -f keeps cupsd in the foreground, so the spawned pid is the scheduler itself and waitpid can
    // follow it.
    std::vector<std::string> args{"cupsd", "-f", "-c", confPath, "-s", filesPath};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Only PATH and LANG reach the scheduler; LANG=C keeps its messages in the fixed English the
    // log searches rely on.
    std::vector<std::string> envStrings{"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C"};
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string out = (root / "log/cupsd.out").string();
    // Standard input reads /dev/null; standard output and standard error both go to cupsd.out,
    // which is quoted when cupsd exits at start.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid;
    int rc = posix_spawn(&pid, kCupsd, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (whyNot)
            *whyNot = std::string("cannot start cupsd: ") + std::strerror(rc);
        return false;
    }
    m_pid = pid;

    // Up when the local socket accepts connections.
    for (int i = 0; i < 400; ++i) {
        if (socketAccepts(m_socket))
            return true;
        int status;
        // An exit reaped here sets m_pid to -1, so the destructor sends no signal to a pid that is
        // gone.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            if (whyNot)
                *whyNot = "cupsd exited at start: " + readFile(out) + errorLog();
            return false;
        }
        sleepMs(50);
    }
    if (whyNot)
        *whyNot = "cupsd did not come up: " + errorLog();
    return false;
}

// After SIGTERM it waits up to 100 × 50 ms = 5 seconds, then sends SIGKILL and waits without a
// limit.
Cupsd::~Cupsd()
{
    // ORV_CUPSD_DUMP_LOG=1 shows the scheduler's log when debugging a test.
    if (const char* dump = std::getenv("ORV_CUPSD_DUMP_LOG"); dump && *dump == '1')
        std::fprintf(stderr, "%s", errorLog().c_str());
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        int status;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            return;
        sleepMs(50);
    }
    kill(m_pid, SIGKILL);
    int status;
    waitpid(m_pid, &status, 0);
}

std::string Cupsd::tcpAddress() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

// Entries of extra replace the defaults, e.g. {"LANG", "de_DE"} overrides "C"; HOME is the
// scheduler's temporary folder.
std::map<std::string, std::string> Cupsd::clientEnv(std::map<std::string, std::string> extra) const
{
    std::map<std::string, std::string> env{
        {"PATH", "/usr/sbin:/usr/bin:/sbin:/bin"},
        {"CUPS_SERVER", m_socket},
        {"LANG", "C"},
        {"HOME", m_dir.str()},
    };
    for (auto& [k, v] : extra)
        env[k] = v;
    return env;
}

// Looks in /usr/bin first and falls back to /usr/sbin without checking it; argv[0] is the bare
// program name.
ProcessResult Cupsd::client(const std::string& program, std::vector<std::string> args,
                            std::map<std::string, std::string> extraEnv, int timeoutSeconds) const
{
    ProcessSpec spec;
    spec.program = "/usr/bin/" + program;
    if (access(spec.program.c_str(), X_OK) != 0)
        spec.program = "/usr/sbin/" + program;
    spec.argv = {program};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = clientEnv(std::move(extraEnv));
    spec.timeoutSeconds = timeoutSeconds;
    return runProcess(spec);
}

std::optional<std::string> Cupsd::addQueue(const std::string& name, const std::string& ppdPath)
{
    return addFileQueue(name, {"-P", ppdPath});
}

std::optional<std::string> Cupsd::addModelQueue(const std::string& name, const std::string& model)
{
    return addFileQueue(name, {"-m", model});
}

// The device file exists and is writable by all before lpadmin runs, so the scheduler can write
// into it; -E enables the queue and makes it accept jobs.
std::optional<std::string> Cupsd::addFileQueue(const std::string& name, const std::vector<std::string>& ppdArgs)
{
    std::string device = (m_dir.path() / "devices" / (name + ".out")).string();
    writeFile(device, "");
    chmod(device.c_str(), 0666);
    std::vector<std::string> args{"-p", name};
    args.insert(args.end(), ppdArgs.begin(), ppdArgs.end());
    args.insert(args.end(), {"-v", "file://" + device, "-E"});
    // The scheduler reads the whole PPD before it answers: a huge one takes a
    // while on a busy machine.
    ProcessResult r = client("lpadmin", args, {}, 300);
    if (r.exitStatus != 0) {
        // The text keeps the exit status, the signal and lpadmin's standard error for the failing
        // test's message.
        m_lastError = "lpadmin (status " + std::to_string(r.exitStatus) + ", signal " + std::to_string(r.signal) + "): " + r.err;
        return std::nullopt;
    }
    return device;
}

std::optional<int> Cupsd::print(const std::string& queue, const std::string& file, const std::string& user,
                                const std::string& title, const std::vector<std::string>& options)
{
    std::vector<std::string> args{"-d", queue, "-U", user, "-t", title};
    for (const auto& o : options) {
        args.push_back("-o");
        args.push_back(o);
    }
    args.push_back(file);
    // The job id is read from lp's standard output; any failure keeps both output streams in
    // m_lastError.
    ProcessResult r = client("lp", args);
    // "request id is <queue>-<n> (1 file(s))"
    auto pos = r.out.find(queue + "-");
    if (r.exitStatus != 0 || pos == std::string::npos) {
        m_lastError = "lp: " + r.out + r.err;
        return std::nullopt;
    }
    // stoi reads the digits after "<queue>-" and stops at the space, e.g. "request id is Office-12
    // (1 file(s))" gives 12.
    return std::stoi(r.out.substr(pos + queue.size() + 1));
}

std::optional<std::string> Cupsd::printAndRead(const std::string& queue, const std::string& device,
                                               const std::string& file, const std::string& user,
                                               const std::vector<std::string>& options)
{
    // Emptying first makes the returned text this job's output only; a missing device file fails
    // here.
    if (truncate(device.c_str(), 0) != 0) {
        m_lastError = "cannot empty " + device;
        return std::nullopt;
    }
    auto job = print(queue, file, user, "Job", options);
    if (!job)
        return std::nullopt;
    std::string state = waitForJob(*job);
    if (state != "completed") {
        m_lastError = "job " + state + ": " + errorLog();
        return std::nullopt;
    }
    return readFile(device);
}

bool Cupsd::storeDefaults(const std::string& queue, const std::vector<std::string>& options)
{
    std::vector<std::string> args{"-p", queue};
    for (const auto& o : options) {
        args.push_back("-o");
        args.push_back(o);
    }
    ProcessResult r = client("lpoptions", args);
    if (r.exitStatus != 0)
        m_lastError = "lpoptions: " + r.out + r.err;
    return r.exitStatus == 0;
}

// Matching "-<id> " with its trailing space keeps job 1 from matching a line for Office-12. Any
// job still listed, or a failed lpstat, reads as "pending"; only a successful listing without the
// job gives "done".
std::string Cupsd::jobState(int jobId) const
{
    ProcessResult notDone = client("lpstat", {"-W", "not-completed", "-o"});
    // An lpstat that could not ask (a loaded scheduler, say) lists nothing:
    // that tells nothing of the job.
    if (notDone.exitStatus != 0 || notDone.out.find("-" + std::to_string(jobId) + " ") != std::string::npos)
        return "pending";
    return "done";
}

// lpstat is polled every 50 ms until the deadline; once the job is gone, the log is polled every
// 50 ms for up to 10 more seconds, so a call can last up to timeoutSeconds plus 10. The tag's
// trailing space keeps job 1 from matching "[Job 12] ".
std::string Cupsd::waitForJob(int jobId, int timeoutSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (jobState(jobId) == "done") {
            // The error log tells how it ended; the scheduler may write that
            // line a moment after the job has left the list, later still on a
            // loaded machine, so it is given a while before the job is taken
            // for aborted.
            const std::string tag = "[Job " + std::to_string(jobId) + "] ";
            const auto logged = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (;;) {
                const std::string log = errorLog();
                if (log.find(tag + "Job completed.") != std::string::npos)
                    return "completed";
                // Either wording of a cancel in the log counts as "canceled".
                if (log.find(tag + "Job canceled") != std::string::npos ||
                    log.find(tag + "Canceled") != std::string::npos)
                    return "canceled";
                if (std::chrono::steady_clock::now() >= logged)
                    return "aborted";
                sleepMs(50);
            }
        }
        sleepMs(50);
    }
    return "timeout";
}

// Polls the error log every 20 ms for the first "Started filter" line of the job; false at the
// deadline.
bool Cupsd::waitForProcessing(int jobId, int timeoutSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    std::string tag = "[Job " + std::to_string(jobId) + "] Started filter";
    while (std::chrono::steady_clock::now() < deadline) {
        if (errorLog().find(tag) != std::string::npos)
            return true;
        sleepMs(20);
    }
    return false;
}

// Any exception from readFile, such as a log not written yet, gives an empty text.
std::string Cupsd::errorLog() const
{
    try {
        return readFile((m_dir.path() / "log/error_log").string());
    } catch (...) {
        return {};
    }
}

std::string Cupsd::pageLog() const
{
    try {
        return readFile((m_dir.path() / "log/page_log").string());
    } catch (...) {
        return {};
    }
}

// The first line whose third field is the id and which holds "] total " gives the count; 8 is the
// length of "] total ", so "Office user 7 [date zone] total 3 ..." gives 3. A count that is not a
// number reads as 0.
std::optional<int> Cupsd::loggedPages(int jobId) const
{
    // "<queue> <user> <job id> [<date> <zone>] total <n> ..."
    std::istringstream log(pageLog());
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        std::string queue, user, id;
        fields >> queue >> user >> id;
        const std::size_t total = line.find("] total ");
        if (id == std::to_string(jobId) && total != std::string::npos)
            return std::atoi(line.c_str() + total + 8);
    }
    return std::nullopt;
}

} // namespace orv::test
