// orv_app_bench: times the settings application against a private scheduler
// with 1, 20 and 100 listed queues, beside the floors it cannot go below.
//
//   orv_app_bench --driver PROGRAM --qt-floor PROGRAM --scheduler-floor PROGRAM
//                 [--queues 1,20,100] [--rounds 5] [--warmup 1] [--hostile]
//                 [--filter NAME=PROGRAM]... PPD...
//
// With --hostile more sets follow the largest count: "<n>+options",
// one queue more whose PPD is the maker's largest model with 100,000 options
// more (11 MB, made here), which the application selects first and must
// refuse; "<n>+sizes", "<n>+attributes" and "<n>+groups", the same with the
// model and 60,000 page sizes after its last option (4.3 MB), 600,000
// attribute lines (12 MB) or 60,000 empty groups (2.8 MB); "<n>+choices",
// "<n>+constraints" and "<n>+translations", each in its place one queue
// more whose PPD is that model at one of the window's
// limits (page sizes of four lines each up to the choices' limit,
// constraints between an installed option and its page sizes up to theirs,
// German texts up to theirs), which the application switches to in place of
// the first queue; "<n>+other", in its place one queue more made from another maker's
// PPD of 50,000 options (5.6 MB, made here); and "<n>+other+folder", the
// same with 100,000 files in the user's folder and the switched-to queue's
// settings file made 1 GiB (sparse, its first line usable) before every run
// of the application.
//
// Runs as an ordinary account (orv_account_runner), as the application must.
// The queues are made from the PPDs in turn, the largest first, so the first
// queue is the one the application switches to. For each number of queues the
// three programs run in rounds, each once per round after the warm-up runs
// (the first of which gives the switched-to queue its settings file), all
// started alike: this program's environment (CUPS_SERVER of the private
// scheduler, QT_NO_GLIB=1), standard output to /dev/null. Each
// figure goes to standard output as "<set>\t<round>\t<name>\t<value>" (the
// set is the number of queues, or one of the hostile sets above):
//   qt.start_ms, qt.start_cpu_ms, qt.rss_kb the bare Qt dialog: start to idle, its own
//                                           processor time then, peak RSS
//   sched.ms                                the scheduler floor: the whole run
//   sched.dests_ms, sched.ppd_ms            its parts at the start
//   sched.switch_ms                         a switch's requests
//   sched.lpoptions_ms                      one lpoptions run storing the paper the apply chooses
//   sched.refused_ms                        the refused selection's requests (the sets refused)
//   app.start_ms, app.start_cpu_ms, app.start_rss_kb  the application at idle
//   app.refused_ms, app.refused_cpu_ms      the refused selection (the sets refused)
//   app.switch_ms, app.switch_cpu_ms        the switch
//   app.change_ms, app.change_cpu_ms        a change on a page after it (Letter paper)
//   app.apply_ms, app.apply_cpu_ms          the apply (Letter paper chosen)
//   app.first_ms, app.first_cpu_ms          a first selection (no settings file)
//   app.profiles_ms, app.profiles_cpu_ms    the profiles window
//   app.rss_kb                              peak RSS of the session
// Exit status 1 when a run failed (its standard error is copied to ours), 77
// when no scheduler comes up here.

#include "settings/core/QueuePpd.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr auto kRunLimit = std::chrono::seconds(120);
const std::string kRefused = "many";
const std::string kAtLimit = "limit";

struct Options {
    std::string driver, qtFloor, schedulerFloor;
    std::vector<int> queueCounts{1, 20, 100};
    int rounds = 5;
    int warmup = 1;
    bool hostile = false;
    std::map<std::string, std::string> filters;
    std::vector<std::string> ppds;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::optional<Options> parseOptions(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--driver" && hasValue) {
            options.driver = argv[++i];
        } else if (arg == "--qt-floor" && hasValue) {
            options.qtFloor = argv[++i];
        } else if (arg == "--scheduler-floor" && hasValue) {
            options.schedulerFloor = argv[++i];
        } else if (arg == "--rounds" && hasValue) {
            options.rounds = std::atoi(argv[++i]);
        } else if (arg == "--warmup" && hasValue) {
            options.warmup = std::atoi(argv[++i]);
        } else if (arg == "--hostile") {
            options.hostile = true;
        } else if (arg == "--queues" && hasValue) {
            options.queueCounts.clear();
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');)
                options.queueCounts.push_back(std::atoi(n.c_str()));
        } else if (arg == "--filter" && hasValue) {
            const std::string spec = argv[++i];
            const auto eq = spec.find('=');
            if (eq == std::string::npos)
                return std::nullopt;
            options.filters[spec.substr(0, eq)] = spec.substr(eq + 1);
        } else if (!arg.starts_with("--")) {
            options.ppds.push_back(arg);
        } else {
            return std::nullopt;
        }
    }
    const bool countsOk = std::all_of(options.queueCounts.begin(), options.queueCounts.end(),
                                      [](int n) { return n > 0; }) &&
                          std::is_sorted(options.queueCounts.begin(), options.queueCounts.end());
    if (options.driver.empty() || options.qtFloor.empty() || options.schedulerFloor.empty() ||
        options.ppds.empty() || !countsOk || options.rounds < 1 || options.warmup < 1)
        return std::nullopt;
    return options;
}

struct Run {
    bool ok = false;
    double wallMs = 0;
    long peakRssKb = 0;
    std::string err; // standard error
};

// One child, as every program here is started; killed at the run limit.
Run runChild(const std::vector<std::string>& args, const fs::path& errFile)
{
    Run run;
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const long long from = monotonicNs();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        run.err = "cannot start " + args[0];
        return run;
    }

    std::mutex mutex;
    std::condition_variable reaped;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!reaped.wait_for(lock, kRunLimit, [&] { return done; }))
            kill(pid, SIGKILL);
    });
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.wallMs = (monotonicNs() - from) / 1e6;
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    reaped.notify_one();
    watchdog.join();

    run.peakRssKb = usage.ru_maxrss;
    run.err = orv::test::readFile(errFile.string());
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (WIFSIGNALED(status))
        run.err += "(ended by signal " + std::to_string(WTERMSIG(status)) + ")\n";
    return run;
}

// The numbers after "orv-bench <name> " on a line of a run's standard error.
std::vector<long long> reported(const std::string& err, const std::string& name)
{
    std::vector<long long> values;
    const std::string tag = "orv-bench " + name + " ";
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(tag))
            continue;
        std::istringstream numbers(line.substr(tag.size()));
        for (long long n; numbers >> n;)
            values.push_back(n);
        break;
    }
    return values;
}

class Bench {
public:
    Bench(Options options, orv::test::Cupsd& cupsd, fs::path work)
        : m_options(std::move(options)), m_cupsd(cupsd), m_work(std::move(work))
    {
    }

    // Adds queues up to `count`, the PPDs in turn.
    bool addQueues(int count)
    {
        for (int i = m_queues; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "bench%03d", i);
            if (!m_cupsd.addQueue(name, m_options.ppds[i % m_options.ppds.size()])) {
                std::cerr << "orv_app_bench: " << m_cupsd.lastError() << '\n';
                return false;
            }
        }
        m_queues = count;
        m_set = std::to_string(count);
        return true;
    }

    // One queue more, "many", whose PPD is the maker's largest model with
    // what no printer has: 100,000 options more ("options"), 60,000 page
    // sizes after its last option ("sizes"), 600,000 attribute lines
    // ("attributes") or 60,000 empty groups ("groups"). It replaces the
    // model's PPD in the scheduler's folder once the queue is made: the
    // scheduler would parse it for minutes.
    bool addRefusedQueue(const std::string& shape)
    {
        std::string ppd = orv::test::readFile(m_options.ppds.front());
        if (shape == "options") {
            ppd += orv::test::pickOneOptionBlocks("ManyOption", 100000);
        } else if (shape == "sizes") {
            for (int i = 0; i < 60000; ++i)
                ppd += "*PageSize Many" + std::to_string(i) + "/Size " + std::to_string(i) + ": \"<</PageSize[" +
                       std::to_string(100 + i % 700) + " 842]>>setpagedevice\"\n";
        } else if (shape == "attributes") {
            for (int i = 600000; i > 0; --i)
                ppd += "*orvMany" + std::to_string(i) + ": \"x\"\n";
        } else {
            for (int i = 0; i < 60000; ++i)
                ppd += "*OpenGroup: Many" + std::to_string(i) + "\n*CloseGroup: Many" + std::to_string(i) + "\n";
        }
        if (!m_cupsd.addQueue(kRefused, m_options.ppds.front())) {
            std::cerr << "orv_app_bench: " << m_cupsd.lastError() << '\n';
            return false;
        }
        orv::test::writeFile((m_cupsd.dir().path() / "conf/ppd" / (kRefused + ".ppd")).string(), ppd);
        ++m_queues;
        m_refused = kRefused;
        m_set += "+" + shape;
        return true;
    }

    // The queue above gone again.
    bool removeRefusedQueue()
    {
        if (!removeQueue(kRefused))
            return false;
        m_refused.clear();
        return true;
    }

    // One queue more, "limit", whose PPD is the maker's largest model at one
    // of the window's limits ("choices", "constraints" or "translations");
    // the application switches to it. Its PPD replaces the model's in the
    // scheduler's folder once the queue is made.
    bool addAtLimitQueue(const std::string& limit)
    {
        const std::string model = orv::test::readFile(m_options.ppds.front());
        const std::string ppd = atLimit(model, limit);
        if (ppd.empty()) {
            std::cerr << "orv_app_bench: the model has no page sizes to add to\n";
            return false;
        }
        if (!m_cupsd.addQueue(kAtLimit, m_options.ppds.front())) {
            std::cerr << "orv_app_bench: " << m_cupsd.lastError() << '\n';
            return false;
        }
        orv::test::writeFile((m_cupsd.dir().path() / "conf/ppd" / (kAtLimit + ".ppd")).string(), ppd);
        ++m_queues;
        m_switched = kAtLimit;
        m_set += "+" + limit;
        return true;
    }

    bool removeAtLimitQueue()
    {
        if (!removeQueue(kAtLimit))
            return false;
        m_switched = "bench000";
        return true;
    }

    // One queue more, from another maker's PPD of 50,000 options.
    bool addOtherMakersQueue()
    {
        std::string ppd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n"
                          "*LanguageEncoding: ISOLatin1\n*PCFileName: \"ACMEBIG.PPD\"\n*Manufacturer: \"Acme\"\n"
                          "*Product: \"(Acme Big)\"\n*ModelName: \"Acme Big\"\n*ShortNickName: \"Acme Big\"\n"
                          "*NickName: \"Acme Big\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
                          "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
                          "*TTRasterizer: Type42\n*1284DeviceID: \"MFG:Acme;MDL:Big;\"\n"
                          "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                          "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
                          "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n"
                          "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n*OpenGroup: Many\n";
        ppd += orv::test::pickOneOptionBlocks("AcmeOption", 50000);
        ppd += "*CloseGroup: Many\n";
        const std::string path = (m_work / "acme-big.ppd").string();
        orv::test::writeFile(path, ppd);
        if (!m_cupsd.addQueue("other", path)) {
            std::cerr << "orv_app_bench: " << m_cupsd.lastError() << '\n';
            return false;
        }
        ++m_queues;
        m_set += "+other";
        return true;
    }

    // 100,000 files in the user's folder; from now on the switched-to
    // queue's settings file is made 1 GiB before every application run.
    bool crowdFolder()
    {
        const fs::path dir = userFolder();
        for (int i = 0; i < 100000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "q%06d.cfg", i);
            orv::test::writeFile((dir / name).string(), "PageSize=A4\nDuplex=None\n");
        }
        m_hugeSettings = true;
        m_set += "+folder";
        return true;
    }

    // The folder as it was: the files above gone.
    void uncrowdFolder()
    {
        const fs::path dir = userFolder();
        std::error_code ec;
        for (int i = 0; i < 100000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "q%06d.cfg", i);
            fs::remove(dir / name, ec);
        }
        fs::remove(dir / "bench000.cfg", ec);
        m_hugeSettings = false;
    }

    // The warm-up runs, then the rounds; false when a run failed.
    bool measure()
    {
        for (int i = 0; i < m_options.warmup; ++i) {
            if (!qtFloor(0, false) || !schedulerFloor(0, false) || !application(0, false))
                return false;
        }
        for (int round = 1; round <= m_options.rounds; ++round) {
            if (!qtFloor(round, true) || !schedulerFloor(round, true) || !application(round, true))
                return false;
        }
        return true;
    }

private:
    bool removeQueue(const std::string& name)
    {
        const orv::test::ProcessResult removed = m_cupsd.client("lpadmin", {"-x", name});
        if (removed.exitStatus != 0) {
            std::cerr << "orv_app_bench: lpadmin -x " << name << ": " << removed.err << '\n';
            return false;
        }
        --m_queues;
        m_set = std::to_string(m_queues);
        return true;
    }

    // The model at one limit: its lines of that kind filled up to the limit
    // (page sizes of four lines each: PageSize, PageRegion, ImageableArea,
    // PaperDimension), the rest as the model has them. Empty when the model
    // has no page sizes to add to.
    static std::string atLimit(const std::string& model, const std::string& limit)
    {
        PpdLineCounter counter;
        counter.add(QByteArrayView(model.data(), static_cast<qsizetype>(model.size())));
        const PpdLineCounts own = counter.finish();
        std::string ppd = model;
        if (limit == "choices") {
            std::string sizes, regions, areas, dimensions;
            for (int i = 0; i < (kPpdChoiceLimit - own.choices) / 4; ++i) {
                const std::string name = "Bench" + std::to_string(i);
                const std::string width = std::to_string(100 + i % 700);
                const std::string code = ": \"<</PageSize[" + width + " 842]>>setpagedevice\"\n";
                sizes += "*PageSize " + name + "/Size " + std::to_string(i) + code;
                regions += "*PageRegion " + name + "/Size " + std::to_string(i) + code;
                areas += "*ImageableArea " + name + ": \"12 12 " + width + " 830\"\n";
                dimensions += "*PaperDimension " + name + ": \"" + width + " 842\"\n";
            }
            for (const auto& [before, text] : {std::pair{"*CloseUI: *PageSize\n", &sizes},
                                               std::pair{"*CloseUI: *PageRegion\n", &regions},
                                               std::pair{"*DefaultImageableArea:", &areas},
                                               std::pair{"*DefaultPaperDimension:", &dimensions}}) {
                const std::size_t at = ppd.find(before);
                if (at == std::string::npos)
                    return {};
                ppd.insert(at, *text);
            }
        } else if (limit == "constraints") {
            const char* sizes[] = {"A4", "Letter", "A5", "A3", "Legal"};
            for (int i = 0; i < kPpdConstraintLimit - own.constraints; ++i)
                ppd += std::string("*UIConstraints: *Option20 ") + (i % 2 ? "None" : "PF2") + " *PageSize " +
                       sizes[i % 5] + "\n";
        } else {
            for (int i = 0; i < kPpdTranslationLimit - own.translations; ++i)
                ppd += "*de.Translation Bench" + std::to_string(i) + "/Text " + std::to_string(i) + ": \"\"\n";
        }
        return ppd;
    }

    void figure(int round, const char* name, double value) const
    {
        std::printf("%s\t%d\t%s\t%.3f\n", m_set.c_str(), round, name, value);
        std::fflush(stdout);
    }

    struct Idle {
        double startMs = 0; // from the harness's clock to the child's idle moment
        double cpuMs = 0;   // the child's own processor time then
        long rssKb = 0;     // its peak RSS then
    };

    Run started(const std::string& program, const std::vector<std::string>& args, Idle* idle)
    {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        const long long from = monotonicNs();
        Run run = runChild(argv, m_work / "stderr");
        const std::vector<long long> line = reported(run.err, "idle");
        if (run.ok && line.size() == 3) {
            idle->startMs = (line[0] - from) / 1e6;
            idle->rssKb = static_cast<long>(line[1]);
            idle->cpuMs = line[2] / 1e3;
        } else {
            run.ok = false;
        }
        return run;
    }

    bool failed(const char* what, const Run& run) const
    {
        std::cerr << "orv_app_bench: " << what << " failed with " << m_queues << " queues:\n" << run.err;
        return false;
    }

    bool qtFloor(int round, bool keep)
    {
        Idle idle;
        const Run run = started(m_options.qtFloor, {}, &idle);
        if (!run.ok)
            return failed("the bare Qt dialog", run);
        if (keep) {
            figure(round, "qt.start_ms", idle.startMs);
            figure(round, "qt.start_cpu_ms", idle.cpuMs);
            figure(round, "qt.rss_kb", static_cast<double>(run.peakRssKb));
        }
        return true;
    }

    bool schedulerFloor(int round, bool keep)
    {
        std::vector<std::string> args{m_options.schedulerFloor, m_switched};
        if (!m_refused.empty())
            args.push_back(m_refused);
        const Run run = runChild(args, m_work / "stderr");
        const std::vector<long long> dests = reported(run.err, "dests");
        const std::vector<long long> ppd = reported(run.err, "ppd");
        const std::vector<long long> switched = reported(run.err, "switch");
        const std::vector<long long> lpoptions = reported(run.err, "lpoptions");
        const std::vector<long long> refused = reported(run.err, "refused");
        if (!run.ok || dests.size() != 2 || ppd.size() != 2 || ppd[1] != m_queues || switched.size() != 2 ||
            lpoptions.size() != 2 || refused.size() != (m_refused.empty() ? 0u : 2u))
            return failed("the scheduler floor", run);
        if (keep) {
            figure(round, "sched.ms", run.wallMs);
            figure(round, "sched.dests_ms", dests[0] / 1e6);
            figure(round, "sched.ppd_ms", ppd[0] / 1e6);
            figure(round, "sched.switch_ms", switched[0] / 1e6);
            figure(round, "sched.lpoptions_ms", lpoptions[0] / 1e6);
            if (!refused.empty())
                figure(round, "sched.refused_ms", refused[0] / 1e6);
        }
        return true;
    }

    bool application(int round, bool keep)
    {
        if (m_hugeSettings) {
            const fs::path settings = userFolder() / "bench000.cfg";
            orv::test::writeFile(settings.string(), "PageSize=A4\n");
            fs::resize_file(settings, 1ULL << 30);
        }
        Idle idle;
        std::vector<std::string> args{m_switched};
        if (!m_refused.empty())
            args.push_back(m_refused);
        Run run = started(driverPath(), args, &idle);
        const std::vector<long long> refused = reported(run.err, "refused");
        const std::vector<long long> switched = reported(run.err, "switch");
        const std::vector<long long> changed = reported(run.err, "change");
        const std::vector<long long> applied = reported(run.err, "apply");
        const std::vector<long long> first = reported(run.err, "first");
        const std::vector<long long> profiles = reported(run.err, "profiles");
        const bool appliedOk = run.err.find("orv-bench box Success: Settings applied.") != std::string::npos;
        const bool refusedOk =
            m_refused.empty() ? refused.empty()
                              : refused.size() == 3 && run.err.find("orv-bench box Error: The printer's PPD file has "
                                                                    "more than") != std::string::npos;
        if (!run.ok || switched.size() != 3 || changed.size() != 3 || applied.size() != 3 || first.size() != 3 ||
            profiles.size() != 3 ||
            !appliedOk || !refusedOk)
            return failed("the application", run);
        if (keep) {
            figure(round, "app.start_ms", idle.startMs);
            figure(round, "app.start_cpu_ms", idle.cpuMs);
            figure(round, "app.start_rss_kb", static_cast<double>(idle.rssKb));
            if (!refused.empty()) {
                figure(round, "app.refused_ms", (refused[1] - refused[0]) / 1e6);
                figure(round, "app.refused_cpu_ms", refused[2] / 1e3);
            }
            figure(round, "app.switch_ms", (switched[1] - switched[0]) / 1e6);
            figure(round, "app.switch_cpu_ms", switched[2] / 1e3);
            figure(round, "app.change_ms", (changed[1] - changed[0]) / 1e6);
            figure(round, "app.change_cpu_ms", changed[2] / 1e3);
            figure(round, "app.apply_ms", (applied[1] - applied[0]) / 1e6);
            figure(round, "app.apply_cpu_ms", applied[2] / 1e3);
            figure(round, "app.first_ms", (first[1] - first[0]) / 1e6);
            figure(round, "app.first_cpu_ms", first[2] / 1e3);
            figure(round, "app.profiles_ms", (profiles[1] - profiles[0]) / 1e6);
            figure(round, "app.profiles_cpu_ms", profiles[2] / 1e3);
            figure(round, "app.rss_kb", static_cast<double>(run.peakRssKb));
        }
        return true;
    }

    // The driver under the maker edition's file name, which decides the queues listed.
    std::string driverPath()
    {
        const fs::path link = m_work / "orvdialog4";
        if (!fs::exists(link)) {
            std::error_code ec;
            fs::create_hard_link(m_options.driver, link, ec);
            if (ec)
                fs::copy_file(m_options.driver, link);
        }
        return link.string();
    }

    static fs::path userFolder()
    {
        const char* user = std::getenv("USER");
        return fs::path(ORV_TEST_DATA_ROOT) / (user ? user : "");
    }

    Options m_options;
    orv::test::Cupsd& m_cupsd;
    fs::path m_work;
    int m_queues = 0;
    std::string m_set;
    std::string m_refused; // the queue the application selects first and must refuse
    std::string m_switched = "bench000"; // the queue the application switches to
    bool m_hugeSettings = false;
};

// The consent file, so the start asks nothing.
bool writeConsent()
{
    const char* user = std::getenv("USER");
    if (!user)
        return false;
    const fs::path dir = fs::path(ORV_TEST_DATA_ROOT) / user;
    std::error_code ec;
    fs::create_directories(dir, ec);
    orv::test::writeFile((dir / "Settings").string(), "Telemetry=False\n");
    return chmod((dir / "Settings").c_str(), 0640) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: orv_app_bench --driver PROGRAM --qt-floor PROGRAM --scheduler-floor PROGRAM\n"
                     "       [--queues 1,20,100] [--rounds N] [--warmup N] [--hostile] [--filter NAME=PROGRAM]...\n"
                     "       PPD...\n";
        return 2;
    }
    if (geteuid() == 0) {
        std::cerr << "orv_app_bench: the application refuses root; run it through orv_account_runner\n";
        return 2;
    }
    // The largest PPD first: its queue is the one switched to.
    std::stable_sort(options->ppds.begin(), options->ppds.end(),
                     [](const std::string& a, const std::string& b) { return fs::file_size(a) > fs::file_size(b); });
    if (!writeConsent()) {
        std::cerr << "orv_app_bench: cannot write the consent file\n";
        return 1;
    }

    std::string why;
    std::unique_ptr<orv::test::Cupsd> cupsd = orv::test::Cupsd::start({options->filters, {}}, &why);
    if (!cupsd) {
        std::cerr << "orv_app_bench: no scheduler: " << why << '\n';
        return 77;
    }
    // Only the server: with CUPS_SERVERROOT at the scheduler's own folder,
    // libcups would read the queues' PPDs from there, which a user of a real
    // system cannot, in place of fetching them.
    setenv("CUPS_SERVER", cupsd->socketPath().c_str(), 1);
    setenv("QT_NO_GLIB", "1", 1);

    orv::test::TempDir work("orvappbench");
    Bench bench(*options, *cupsd, work.path());
    for (int count : options->queueCounts) {
        std::cerr << "orv_app_bench: " << count << " queues\n";
        if (!bench.addQueues(count) || !bench.measure())
            return 1;
    }
    if (options->hostile) {
        for (const char* shape : {"options", "sizes", "attributes", "groups"}) {
            std::cerr << "orv_app_bench: a maker's PPD refused for its " << shape << '\n';
            if (!bench.addRefusedQueue(shape) || !bench.measure() || !bench.removeRefusedQueue())
                return 1;
        }
        for (const char* limit : {"choices", "constraints", "translations"}) {
            std::cerr << "orv_app_bench: a maker's PPD at the limit of its " << limit << '\n';
            if (!bench.addAtLimitQueue(limit) || !bench.measure() || !bench.removeAtLimitQueue())
                return 1;
        }
        std::cerr << "orv_app_bench: another maker's large PPD\n";
        if (!bench.addOtherMakersQueue() || !bench.measure())
            return 1;
        std::cerr << "orv_app_bench: 100,000 files and a 1 GiB settings file\n";
        const bool measured = bench.crowdFolder() && bench.measure();
        bench.uncrowdFolder();
        if (!measured)
            return 1;
    }
    return 0;
}
