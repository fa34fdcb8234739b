// The whole application as a user meets it. The package as installed (staged
// by `cmake --install`), a private scheduler with queues of every kind, a
// virtual X server and a session bus of its own; each edition is started by
// its file name as the ordinary test account, driven through the
// accessibility bus with real clicks and key strokes (window_driver.py), and
// then jobs are printed with the account's own lp: each device stream must
// carry what was chosen in the window, and the other applications' settings
// in the account's home must be adjusted.

#include "settings/core/PageSetupTable.h"

#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/settings/support/QueuePpds.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using orv::test::readFile;
using orv::test::writeFile;

namespace {

const std::string kStage = ORV_WINDOW_STAGE;
const std::string kPassword = "Orv s3cret";

// Stand-ins for sudo and su, in the folder the test build of the application
// takes them from (it starts them with a fixed environment, so what they need
// is written into them: @LOG@, @DIGEST@ of the password, @SERVER@ and the
// writer, whose installed path @INSTALLED@ becomes its test build @WRITER@):
// each logs its arguments, checks the password line on its standard input
// and runs the command.
const char* const kFakeSudo = R"sh(#!/bin/sh
{ printf 'sudo'; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> '@LOG@'
if [ "$#" -eq 1 ] && [ "$1" = -k ]; then exit 0; fi
if [ "$#" -eq 3 ] && [ "$1" = -n ] && [ "$2" = -l ]; then echo "$3"; exit 0; fi
if [ "$1" != -S ] || [ "$2" != -p ]; then echo "usage: sudo -S -p '' COMMAND" >&2; exit 2; fi
shift 3
IFS= read -r given || given=
if [ "$(printf '%s' "$given" | sha256sum)" != '@DIGEST@' ]; then echo "Sorry, try again." >&2; exit 1; fi
program="$1"
shift
[ "$program" = '@INSTALLED@' ] && program='@WRITER@'
CUPS_SERVER='@SERVER@' exec "$program" "$@"
)sh";

const char* const kFakeSu = R"sh(#!/bin/sh
{ printf 'su'; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> '@LOG@'
if [ "$#" -ne 2 ] || [ "$1" != -c ]; then echo "usage: su -c COMMAND" >&2; exit 2; fi
IFS= read -r given || given=
if [ "$(printf '%s' "$given" | sha256sum)" != '@DIGEST@' ]; then echo "su: Authentication failure" >&2; exit 1; fi
CUPS_SERVER='@SERVER@' exec /bin/sh -c "$(printf '%s' "$2" | sed "s|^'@INSTALLED@'|'@WRITER@'|")"
)sh";

// Programs named sudo and su first on the application's PATH: never started.
const char* const kPathTrap = R"sh(#!/bin/sh
echo "$0 was started" >> '@LOG@'
exit 1
)sh";

// The text with each "@NAME@" replaced.
std::string filled(std::string text, const std::map<std::string, std::string>& values)
{
    for (const auto& [name, value] : values) {
        const std::string mark = "@" + name + "@";
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A program started in the background, stopped (SIGTERM, then SIGKILL) at the end.
class Child {
public:
    // fds: child descriptor -> parent descriptor handed over.
    Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
          const std::map<int, int>& fds = {})
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
        for (int target : {0, 1, 2}) {
            if (!fds.contains(target))
                posix_spawn_file_actions_adddup2(&actions, devNull, target);
        }
        for (const auto& [target, source] : fds)
            posix_spawn_file_actions_adddup2(&actions, source, target);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> entries;
        for (const auto& [k, v] : environment)
            entries.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (std::string& e : entries)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv.front().c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(devNull);
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return m_pid > 0; }
    // The exit status once it ended within the time (128 + signal when killed).
    std::optional<int> waitExit(int seconds)
    {
        if (m_status)
            return m_status;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (m_pid > 0) {
            int status = 0;
            const pid_t done = waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_pid = -1;
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return m_status;
            }
            if (std::chrono::steady_clock::now() > end)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_status;
    }
    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        if (!waitExit(3)) {
            kill(m_pid, SIGKILL);
            waitExit(3);
        }
    }

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// One line from a descriptor within the time; empty on end or timeout.
std::string readLine(int fd, int seconds)
{
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return line;
        line += c;
    }
    return line;
}

// The virtual screen and the session bus the application and the driver share.
class Desktop {
public:
    explicit Desktop(const std::map<std::string, std::string>& base)
    {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            return;
        m_xvfb = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                                  "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                                         base, std::map<int, int>{{3, pipeFds[1]}});
        close(pipeFds[1]);
        const std::string display = readLine(pipeFds[0], 20);
        close(pipeFds[0]);
        if (display.empty())
            return;
        m_display = ":" + display;

        std::map<std::string, std::string> withDisplay = base;
        withDisplay["DISPLAY"] = m_display;
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            return;
        m_bus = std::make_unique<Child>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=3"}, withDisplay,
            std::map<int, int>{{3, pipeFds[1]}});
        close(pipeFds[1]);
        m_busAddress = readLine(pipeFds[0], 20);
        close(pipeFds[0]);
    }
    bool up() const { return !m_display.empty() && !m_busAddress.empty(); }
    void addTo(std::map<std::string, std::string>& environment) const
    {
        environment["DISPLAY"] = m_display;
        environment["DBUS_SESSION_BUS_ADDRESS"] = m_busAddress;
    }

private:
    std::unique_ptr<Child> m_xvfb;
    std::unique_ptr<Child> m_bus;
    std::string m_display;
    std::string m_busAddress;
};

struct StepFailed {};

// An answer's escaped line ends made line ends again.
std::string lines(std::string text)
{
    for (std::size_t at = 0; (at = text.find("\\n", at)) != std::string::npos;)
        text.replace(at, 2, "\n");
    return text;
}

// The driver process: one command per line, one answer per command.
class Driver {
public:
    Driver(const std::map<std::string, std::string>& environment, std::string shotPrefix)
        : m_shotPrefix(std::move(shotPrefix))
    {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        m_log = m_dir.str() + "/driver.log";
        const int log = open(m_log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        m_child = std::make_unique<Child>(std::vector<std::string>{ORV_TEST_PYTHON, ORV_WINDOW_DRIVER}, environment,
                                          std::map<int, int>{{0, in[0]}, {1, out[1]}, {2, log}});
        close(in[0]);
        close(out[1]);
        close(log);
        m_to = in[1];
        m_from = out[0];
    }
    ~Driver()
    {
        if (m_to >= 0)
            close(m_to);
        if (m_from >= 0)
            close(m_from);
    }

    // Runs a command; a failure fails the test with a screenshot and ends the scenario.
    std::string operator()(const std::vector<std::string>& fields)
    {
        std::string answer = ask(fields);
        if (answer.starts_with("ok\t"))
            return answer.substr(3);
        std::string command;
        for (const std::string& f : fields)
            command += (command.empty() ? "" : " ") + f;
        const std::string shot = screenshot("failure-" + std::to_string(++m_failures));
        ADD_FAILURE() << command << ": " << answer << "\nscreenshot: " << shot << "\ndriver log:\n" << driverLog()
                      << "\nwindows:\n" << lines(ask({"dump", ""}));
        throw StepFailed{};
    }
    // The answer as it came ("ok\t..." or "error\t..."), for steps that may fail.
    std::string ask(const std::vector<std::string>& fields)
    {
        std::string line;
        for (const std::string& f : fields)
            line += (line.empty() ? "" : "\t") + f;
        line += '\n';
        if (m_to < 0 || write(m_to, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return "error\tthe driver is gone";
        std::string answer = readLine(m_from, 90);
        return answer.empty() ? "error\tno answer from the driver" : answer;
    }
    std::string screenshot(const std::string& name)
    {
        const std::string file = std::string(ORV_WINDOW_SCREENSHOTS) + "/" + m_shotPrefix + "-" + name + ".png";
        const std::string answer = ask({"screenshot", file});
        return answer.starts_with("ok") ? file : answer;
    }
    std::string driverLog() const
    {
        try {
            return readFile(m_log);
        } catch (...) {
            return {};
        }
    }

private:
    orv::test::TempDir m_dir{"orvdriver"};
    std::string m_shotPrefix;
    std::string m_log;
    std::unique_ptr<Child> m_child;
    int m_to = -1;
    int m_from = -1;
    int m_failures = 0;
};

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

bool has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The queues, named after what they stand for.
const std::string kColourPs = "Office_Colour";   // maker, colour PostScript
const std::string kPdfOnly = "Office_Pdf";       // maker, PDF only
const std::string kMonoRaster = "Partner_Mono";  // first partner, monochrome raster
const std::string kColourRaster = "Partner_Colour"; // second partner, colour raster
const std::string kOtherMaker = "Other_Maker";   // another maker's printer
const std::vector<std::string> kAllQueues{kColourPs, kPdfOnly, kMonoRaster, kColourRaster, kOtherMaker};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s = new Shared;
        if (!fs::exists(kStage + ORV_WINDOW_BINDIR "/orvdialog4")) {
            s->why = "the package is not staged in " + kStage;
            return;
        }
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/dbus-daemon", "/usr/bin/xwd"}) {
            if (!fs::exists(tool)) {
                s->why = std::string(tool) + " is not installed";
                return;
            }
        }
        orv::test::ProcessSpec probe;
        probe.program = ORV_TEST_PYTHON;
        probe.argv = {ORV_TEST_PYTHON, "-c", "import pyatspi"};
        if (orv::test::runProcess(probe).exitStatus != 0) {
            s->why = "python3 has no pyatspi";
            return;
        }
        orv::test::Cupsd::Options options;
        for (const char* filter : {"orvfilter_E", "orvfilter_pdf_E", "orvfilter_ras_E"})
            options.filters[filter] = kStage + ORV_WINDOW_SERVERBIN "/filter/" + filter;
        options.modelDir = fs::path(kStage + ORV_WINDOW_MODEL_DIR).parent_path().string();
        s->cupsd = orv::test::Cupsd::start(options, &s->why);
        if (!s->cupsd)
            return;
        orv::test::QueuePpdSpec other;
        other.manufacturer = "Fernholt";
        other.deviceId = "MFG:Fernholt;MDL:FX 10;CMD:PJL,POSTSCRIPT;";
        const std::string otherPpd = s->files.write("other.ppd", orv::test::queuePpdText(other));
        const std::map<std::string, std::string> models{{kColourPs, "orvalin/orvalin-cirra-c5260.ppd"},
                                                        {kPdfOnly, "orvalin/orvalin-cirra-p4550.ppd"},
                                                        {kMonoRaster, "orvalin/jxmevo-lumo-m3040.ppd"},
                                                        {kColourRaster, "orvalin/dalmorin-vesta-c2630.ppd"}};
        for (const auto& [queue, model] : models) {
            auto device = s->cupsd->addModelQueue(queue, model);
            if (!device) {
                s->why = "queue " + queue + ": " + s->cupsd->lastError();
                return;
            }
            s->devices[queue] = *device;
        }
        if (!s->cupsd->addQueue(kOtherMaker, otherPpd)) {
            s->why = "queue " + kOtherMaker + ": " + s->cupsd->lastError();
            return;
        }
        const std::map<std::string, std::string> values = {
            {"LOG", fakeRootLog()},
            {"DIGEST", QCryptographicHash::hash(QByteArray::fromStdString(kPassword), QCryptographicHash::Sha256)
                           .toHex()
                           .toStdString() +
                           "  -"},
            {"SERVER", s->cupsd->socketPath()},
            {"INSTALLED", ORV_WINDOW_PPD_WRITER},
            {"WRITER", ORV_WINDOW_TEST_WRITER}};
        for (const auto& [name, script] : {std::pair{"sudo", kFakeSudo}, std::pair{"su", kFakeSu}}) {
            const std::string path = std::string(ORV_WINDOW_FAKE_PROGRAMS) + "/" + name;
            writeFile(path, filled(script, values));
            chmod(path.c_str(), 0755);
            const std::string trap = s->files.write(std::string("bin/") + name, filled(kPathTrap, {{"LOG", trapLog()}}));
            chmod(trap.c_str(), 0755);
        }

        s->base = {{"PATH", (s->files.path() / "bin").string() + ":/usr/sbin:/usr/bin:/sbin:/bin"},
                   {"HOME", env("HOME")},
                   {"USER", env("USER")},
                   {"LOGNAME", env("USER")},
                   {"XDG_RUNTIME_DIR", env("XDG_RUNTIME_DIR")},
                   {"LC_ALL", "C"},
                   {"LANG", "C"},
                   {"CUPS_SERVER", s->cupsd->socketPath()},
                   {"CUPS_SERVERROOT", (s->cupsd->dir().path() / "conf").string()},
                   {"ASAN_OPTIONS", env("ASAN_OPTIONS")},
                   {"UBSAN_OPTIONS", env("UBSAN_OPTIONS")}};
        s->desktop = std::make_unique<Desktop>(s->base);
        if (!s->desktop->up()) {
            s->why = "no virtual X server or session bus";
            return;
        }
        s->desktop->addTo(s->base);
        s->ready = true;
    }

    static void TearDownTestSuite()
    {
        delete s;
        s = nullptr;
    }

    void SetUp() override
    {
        if (!s->ready)
            GTEST_SKIP() << s->why;
        // Every edition starts as at a first start: no consent, no settings, no defaults.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(userDir(), ec))
            fs::remove_all(entry.path(), ec);
        fs::remove(home() / ".cups/lpoptions", ec);
        writeFile(fakeRootLog(), "");
        plantOtherApplicationsFiles();
    }

    void TearDown() override
    {
        if (HasFailure() && fs::exists(appLog()))
            std::cerr << "application's standard error:\n" << readFile(appLog()) << '\n';
    }

    static fs::path home() { return env("HOME"); }
    static std::string userDir() { return std::string(ORV_TEST_DATA_ROOT) + "/" + env("USER"); }
    static std::string appLog() { return s->files.str() + "/application.log"; }
    static std::string fakeRootLog() { return s->files.str() + "/root.log"; }
    static std::string trapLog() { return s->files.str() + "/trap.log"; }
    static std::string settingsOf(const std::string& queue) { return userDir() + "/" + queue + ".cfg"; }

    // The value of a key in a settings file (first line wins), or "-" when absent.
    static std::string value(const std::string& file, const std::string& key)
    {
        std::string text;
        try {
            text = readFile(file);
        } catch (...) {
            return "-";
        }
        for (const std::string& line : split(text, '\n')) {
            if (line.starts_with(key + "="))
                return line.substr(key.size() + 1);
        }
        return "-";
    }

    // Other applications' saved print settings, and files that only look like them.
    static void plantOtherApplicationsFiles()
    {
        const fs::path h = home();
        std::error_code ec;
        fs::remove_all(h / ".config", ec);
        fs::remove_all(h / ".local", ec);
        writeFiles({{h / ".config/gedit/gedit-page-setup", "[Page Setup]\nPPDName=A4\n"},
                    {h / ".config/gedit/gedit-print-settings", "[Print Settings]\ncollate=true\n"},
                    {h / ".config/evince/print-settings", "[Print Settings]\n"},
                    {h / ".config/eog/eog-print-settings.ini", "[Print Settings]\n"},
                    {h / ".config/libreoffice/4/user/registrymodifications.xcu",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<item oor:path=\"/org.openoffice.Office.Common/Print/PrinterOptions\"><prop "
                     "oor:name=\"Collate\" oor:op=\"fuse\"><value>true</value></prop></item>\n"
                     "<item oor:path=\"/org.openoffice.Office.Common/Save\"><prop oor:name=\"Backup\" "
                     "oor:op=\"fuse\"><value>true</value></prop></item>\n"},
                    {h / ".config/gedit/gedit-print-settings.tmp", "decoy\n"},
                    {h / "notes-on-gedit-page-setup.txt", "decoy\n"}});
    }
    static void writeFiles(const std::vector<std::pair<fs::path, std::string>>& files)
    {
        for (const auto& [path, content] : files) {
            fs::create_directories(path.parent_path());
            writeFile(path.string(), content);
        }
    }

    // After an apply that chose this paper: gedit's page setup rewritten for
    // it, the other print settings gone, LibreOffice's collation off, decoys kept.
    static void expectOtherApplicationsAdjusted(const std::string& pageSize)
    {
        const fs::path h = home();
        const PageSetupTable table = buildPageSetupTable();
        ASSERT_TRUE(table.contains(QString::fromStdString(pageSize))) << pageSize;
        EXPECT_EQ(readFile((h / ".config/gedit/gedit-page-setup").string()),
                  table.value(QString::fromStdString(pageSize)).toStdString());
        for (const char* gone : {".config/gedit/gedit-print-settings", ".config/evince/print-settings",
                                 ".config/eog/eog-print-settings.ini"})
            EXPECT_FALSE(fs::exists(h / gone)) << gone;
        const std::string xcu = readFile((h / ".config/libreoffice/4/user/registrymodifications.xcu").string());
        EXPECT_TRUE(contains(xcu, "oor:name=\"Collate\" oor:op=\"fuse\"><value>false</value>")) << xcu;
        EXPECT_TRUE(contains(xcu, "oor:name=\"Backup\" oor:op=\"fuse\"><value>true</value>")) << xcu;
        EXPECT_FALSE(fs::exists(h / ".config/libreoffice/4/user/registrymodifications.xcu.tmp"));
        EXPECT_EQ(readFile((h / ".config/gedit/gedit-print-settings.tmp").string()), "decoy\n");
        EXPECT_EQ(readFile((h / "notes-on-gedit-page-setup.txt").string()), "decoy\n");
    }

    // The application's environment: the desktop, the scheduler, the fakes
    // and the plugin that names widgets on the accessibility bus.
    static std::map<std::string, std::string> applicationEnvironment()
    {
        std::map<std::string, std::string> e = s->base;
        e["QT_QPA_PLATFORM"] = "xcb";
        e["QT_ACCESSIBILITY"] = "1";
        e["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
        e["QT_PLUGIN_PATH"] = ORV_WINDOW_PLUGINS;
        e["QT_QPA_GENERIC_PLUGINS"] = "orvaccessiblenames";
        return e;
    }

    // Starts an edition by its installed file name: the application's test
    // build (its sudo and su are the stand-ins), under the edition's name.
    std::unique_ptr<Child> start(const std::string& program)
    {
        const int log = open(appLog().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        auto app = std::make_unique<Child>(std::vector<std::string>{std::string(ORV_WINDOW_TEST_APPS) + "/" + program},
                                           applicationEnvironment(), std::map<int, int>{{1, log}, {2, log}});
        close(log);
        EXPECT_TRUE(app->started()) << program;
        return app;
    }

    // The printer list shows exactly the edition's queues.
    void expectListed(Driver& ui, const std::vector<std::string>& listed)
    {
        const std::vector<std::string> cells = split(ui({"names", "PrinterTable", "table cell"}), '\x1f');
        for (const std::string& queue : kAllQueues)
            EXPECT_EQ(has(cells, queue), has(listed, queue)) << queue;
    }

    // The box that closes an apply, closed as the user closes it.
    void expectApplied(Driver& ui)
    {
        ui({"window", "Success"});
        const std::vector<std::string> texts = split(ui({"names", "#Success", "label"}), '\x1f');
        EXPECT_TRUE(has(texts, "Settings applied.")) << ui({"names", "#Success", "label"});
        ui({"click", "#Success/::OK"});
        ui({"gone", "Success"});
    }

    // The root password asked for by the privileged write, given by the chosen method.
    void enterRootPassword(Driver& ui, const std::string& method)
    {
        ui({"window", "Password Prompt"});
        ui({"choose", "RootMethod", method});
        ui({"type", "RootPassword", kPassword});
        ui({"click", "RootOk"});
    }

    // The application ends by itself (OK or Cancel closed it) with status 0.
    void expectEnded(Child& app)
    {
        const std::optional<int> status = app.waitExit(20);
        ASSERT_TRUE(status) << "the application did not end";
        EXPECT_EQ(*status, 0) << readFile(appLog());
    }

    // "lp -d QUEUE FILE" as the account with its HOME (its lpoptions defaults
    // apply); the device stream once the job is done.
    std::string print(const std::string& queue, const std::string& file)
    {
        const std::string device = s->devices.at(queue);
        writeFile(device, "");
        const orv::test::ProcessResult r = s->cupsd->client("lp", {"-d", queue, file}, {{"HOME", home().string()}});
        const std::size_t at = r.out.find(queue + "-");
        if (r.exitStatus != 0 || at == std::string::npos) {
            ADD_FAILURE() << "lp: " << r.out << r.err;
            return {};
        }
        const int job = std::atoi(r.out.c_str() + at + queue.size() + 1);
        const std::string state = s->cupsd->waitForJob(job, 120);
        EXPECT_EQ(state, "completed") << s->cupsd->errorLog();
        return readFile(device);
    }

    std::string psFile(int pages) { return s->files.write("doc" + std::to_string(pages) + ".ps", orv::ps::test::psDocument(pages)); }
    std::string pdfFile(int pages)
    {
        const std::string pdf = s->files.str() + "/doc" + std::to_string(pages) + ".pdf";
        if (!fs::exists(pdf)) {
            orv::test::ProcessSpec gs;
            gs.program = "/usr/bin/gs";
            gs.argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf,
                       psFile(pages)};
            gs.env = orv::test::filterEnv();
            EXPECT_EQ(orv::test::runProcess(gs).exitStatus, 0);
        }
        return pdf;
    }

    // The default of an option in the scheduler's PPD of the queue.
    std::string serverDefault(const std::string& queue, const std::string& keyword)
    {
        const std::string ppd = readFile((s->cupsd->dir().path() / "conf/ppd" / (queue + ".ppd")).string());
        const std::string key = "\n*Default" + keyword + ": ";
        const std::size_t at = ppd.find(key);
        if (at == std::string::npos)
            return "-";
        const std::size_t from = at + key.size();
        return ppd.substr(from, ppd.find_first_of("\r\n", from) - from);
    }

    struct Shared {
        orv::test::TempDir files{"orvwindow"};
        std::unique_ptr<orv::test::Cupsd> cupsd;
        std::map<std::string, std::string> devices;
        std::map<std::string, std::string> base;
        std::unique_ptr<Desktop> desktop;
        bool ready = false;
        std::string why;
    };
    static Shared* s;
};

WindowTest::Shared* WindowTest::s = nullptr;

} // namespace

// The maker's edition: consent at the first start; both of the maker's
// queues listed, no other. The PDF-only queue: the offset stacker installed
// (through sudo), options on the basic, finishing and job pages, Apply. The
// colour PostScript queue: options on every page, saved as a profile, the
// paper changed and the profile loaded back, a paper feeder installed
// (through su), OK. A PDF job and a PostScript job afterwards carry every choice.
TEST_F(WindowTest, MakersEdition)
{
    std::unique_ptr<Child> app = start("orvdialog4");
    Driver ui(applicationEnvironment(), "orvdialog4");
    try {
        ui({"app", "orvdialog4"});
        ui({"window", "Data Collection"});
        ui({"click", "ConsentYes"});
        ui({"click", "ConsentOk"});
        ui({"window", "Orvalin Setora"});
        EXPECT_EQ(readFile(userDir() + "/Settings"), "Telemetry=True\n");
        expectListed(ui, {kColourPs, kPdfOnly});

        // The PDF-only printer: its first selection writes its settings file.
        ui({"click", "PrinterTable/::" + kPdfOnly});
        ui({"window", "Orvalin Setora - " + kPdfOnly});
        EXPECT_NE(value(settingsOf(kPdfOnly), "PageSize"), "-");
        ui({"click", "PrinterTab/Option17"});
        ui({"click", "PageTabs/::Basic"});
        ui({"choose", "GeneralTab/PageSize", "Letter"});
        ui({"click", "GeneralTab/Duplex/::Short edge"});
        ui({"click", "PageTabs/::Finishing"});
        ui({"click", "FinishingTab/Sep/::Offset jobs"});
        ui({"click", "PageTabs/::Job"});
        ui({"choose", "JobTab/JobNameMode", "Custom"});
        ui({"type", "JobTab/CustomJobName", "Quarterly"});
        const std::string unitBefore = serverDefault(kPdfOnly, "Option17");
        ui({"click", "ApplyButton"});
        // The prompt says whose password each method wants; its Cancel
        // writes nothing, and the next Apply asks again.
        ui({"window", "Password Prompt"});
        ui({"choose", "RootMethod", "su"});
        EXPECT_TRUE(has(split(ui({"names", "#Password Prompt", "label"}), '\x1f'), "Please enter the root password."));
        ui({"choose", "RootMethod", "sudo"});
        EXPECT_TRUE(has(split(ui({"names", "#Password Prompt", "label"}), '\x1f'),
                        "Please enter your own password (account " + env("USER") + ") for sudo."))
            << ui({"names", "#Password Prompt", "label"});
        ui({"click", "RootCancel"});
        ui({"gone", "Password Prompt"});
        EXPECT_EQ(serverDefault(kPdfOnly, "Option17"), unitBefore);
        EXPECT_FALSE(contains(readFile(fakeRootLog()), "[-S]"));
        ui({"click", "ApplyButton"});
        enterRootPassword(ui, "sudo");
        expectApplied(ui);
        EXPECT_EQ(value(settingsOf(kPdfOnly), "PageSize"), "Letter");
        EXPECT_EQ(value(settingsOf(kPdfOnly), "Duplex"), "DuplexTumble");
        EXPECT_EQ(value(settingsOf(kPdfOnly), "Sep"), "Jog");
        EXPECT_EQ(value(settingsOf(kPdfOnly), "CustomJobName"), "Quarterly");
        EXPECT_EQ(serverDefault(kPdfOnly, "Option17"), "True");
        expectOtherApplicationsAdjusted("Letter");

        // Switch to the colour PostScript printer; every page of it.
        ui({"click", "PageTabs/::Printer"});
        ui({"click", "PrinterTable/::" + kColourPs});
        ui({"window", "Orvalin Setora - " + kColourPs});
        ui({"click", "PageTabs/::Basic"});
        ui({"choose", "GeneralTab/PageSize", "A5"});
        ui({"click", "PageTabs/::Layout"});
        ui({"click", "BookletTab/Fold"});
        ui({"click", "PageTabs/::Finishing"});
        ui({"click", "FinishingTab/StapleSwitch/@check box"});
        ui({"click", "PageTabs/::Imaging"});
        ui({"click", "ImagingTab/GBTn"});
        ui({"click", "PageTabs/::Publishing"});
        ui({"click", "PublishingTab/CoverSwitch/@check box"});
        ui({"click", "PublishingTab/FrontOutside"});
        ui({"choose", "PublishingTab/CvrM", "Cassette 2"});
        ui({"click", "PublishingTab/PageInsertSwitch/@check box"});
        ui({"type", "PublishingTab/PageList", "3"});
        ui({"choose", "PublishingTab/Pmed", "Multi-purpose tray"});
        ui({"click", "PageTabs/::Job"});
        ui({"click", "JobTab/EmailSwitch/@check box"});
        ui({"type", "JobTab/EMailNotification", "ops@example.org"});
        ui({"click", "PageTabs/::Watermark"});
        ui({"click", "WatermarkTab/Wren/@check box"});
        ui({"choose", "WatermarkTab/Wtxt", "Confidential"});
        ui.screenshot("watermark-page");
        // Black and white with the grey watermark: the colour rule blocks
        // Apply; a black watermark frees it.
        ui({"click", "PageTabs/::Basic"});
        ui({"click", "GeneralTab/ColorModel/::Black & white"});
        ui({"expect", "ApplyButton", "disabled"});
        ui({"click", "PageTabs/::Watermark"});
        ui({"choose", "WatermarkTab/Wclr", "Black"});
        ui({"expect", "ApplyButton", "enabled"});

        // All of it saved as a profile; the paper changed; the profile loaded back.
        ui({"click", "SaveAsButton"});
        ui({"window", "Save Profile"});
        ui({"type", "ProfileName", "Quarter"});
        ui({"click", "ProfileSaveOk"});
        ui({"gone", "Save Profile"});
        EXPECT_EQ(value(userDir() + "/Quarter.cfg", "PageSize"), "A5");
        ui({"click", "PageTabs/::Basic"});
        ui({"choose", "GeneralTab/PageSize", "Letter"});
        ui({"click", "ProfilesButton"});
        ui({"window", "Profiles"});
        ui({"click", "ProfileTable/::Quarter"});
        ui({"click", "ProfilesOk"});
        ui({"gone", "Profiles"});
        EXPECT_EQ(ui({"state", "GeneralTab/PageSize"}), "unchecked enabled A5");

        // The paper feeder installed last: a profile load reloads the installed options.
        ui({"click", "PageTabs/::Printer"});
        ui({"choose", "PrinterTab/Option20", "PF-480 (2 x 500 sheets)"});
        ui({"click", "OkButton"});
        enterRootPassword(ui, "su");
        expectApplied(ui);
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);

    EXPECT_EQ(serverDefault(kColourPs, "Option20"), "PF2");
    const std::string root = readFile(fakeRootLog());
    EXPECT_TRUE(contains(root, "sudo [-S] [-p] [] [" ORV_WINDOW_PPD_WRITER "] [" + kPdfOnly + "] [Option17=True]"))
        << root;
    EXPECT_TRUE(contains(root, "su [-c] ['" ORV_WINDOW_PPD_WRITER "' '" + kColourPs + "' 'Option17=True'")) << root;
    EXPECT_FALSE(contains(root, kPassword)) << root;
    EXPECT_FALSE(fs::exists(trapLog())) << readFile(trapLog());
    EXPECT_EQ(value(settingsOf(kColourPs), "Option20"), "-");
    expectOtherApplicationsAdjusted("A5");

    // The PDF job: paper, two-sided printing, offset and the job name in the PJL header.
    const std::string pdfOut = print(kPdfOnly, pdfFile(2));
    const std::string header = pdfOut.substr(0, pdfOut.find("@PJL ENTER LANGUAGE=PDF"));
    for (const char* line : {"@PJL JOB NAME=\"Quarterly", "@PJL SET PAPER=LETTER\n", "@PJL SET DUPLEX=ON\n",
                             "@PJL SET BINDING=SHORTEDGE\n", "@PJL SET JOBOFFSET=ON\n"})
        EXPECT_TRUE(contains(header, line)) << line << "\n" << header;

    // The PostScript job: the e-mail notice in the job header, the page
    // features of every page chosen, the cover sheet first from the second
    // cassette and the inserted sheet before page 3 from the multi-purpose tray.
    const std::string psOut = print(kColourPs, psFile(4));
    for (const char* part : {"@PJL SET OJOBFINISHNOTICE=\"ops@example.org\"", "*PageSize A5",
                             "userdict /OrvFold true put",
                             "<</Staple 3 /StapleDetails <</Type 1 /Position 1>> >> setpagedevice",
                             "userdict /OrvGrayBlack false put", "*ColorModel Gray",
                             "userdict /WMCOLOR {0 0 0} put"})
        EXPECT_TRUE(contains(psOut, part)) << part << "\n" << psOut.substr(0, 3000);
    const orv::ps::test::DeviceTrace trace = orv::ps::test::renderTrace(psOut);
    EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
    // The watermark on every sheet: the cover carrying page 1, pages 2 to 4
    // and the inserted sheet.
    const std::vector<std::string> sheetTexts = orv::ps::test::renderText(psOut);
    EXPECT_EQ(sheetTexts.size(), 5u);
    for (const std::string& page : sheetTexts)
        EXPECT_TRUE(contains(page, "Confidential")) << page;
    for (int p = 1; p <= 4; ++p) {
        const std::string label = "Page " + std::to_string(p);
        EXPECT_TRUE(std::any_of(sheetTexts.begin(), sheetTexts.end(),
                                [&](const std::string& page) { return contains(page, label); }))
            << label;
    }
    std::string sheets;
    std::string media = "?";
    for (const std::string& event : trace.events) {
        if (event.starts_with("media "))
            media = event.substr(6);
        else if (event == "eject")
            sheets += (sheets.empty() ? "" : " ") + media;
    }
    EXPECT_EQ(sheets, "2 1 0 1 1");
}

// The first partner's edition: consent at the first start, declined; only
// the partner's monochrome raster queue listed; options on every page it
// shows (it has no installable options), OK. A PDF job afterwards reaches the device as PCL raster pages
// that carry the choices.
TEST_F(WindowTest, FirstPartnersEdition)
{
    std::unique_ptr<Child> app = start("jx_mevo_dialog4");
    Driver ui(applicationEnvironment(), "jx_mevo_dialog4");
    try {
        ui({"app", "jx_mevo_dialog4"});
        ui({"window", "Data Collection"});
        ui({"click", "ConsentNo"});
        ui({"click", "ConsentOk"});
        ui({"window", "Setora"});
        EXPECT_EQ(readFile(userDir() + "/Settings"), "Telemetry=False\n");
        expectListed(ui, {kMonoRaster});

        ui({"click", "PrinterTable/::" + kMonoRaster});
        ui({"window", "Setora - " + kMonoRaster});
        ui({"click", "PageTabs/::Basic"});
        ui({"choose", "GeneralTab/PageSize", "A5"});
        ui({"choose", "GeneralTab/InputSlot", "Cassette 2"});
        ui({"click", "GeneralTab/Duplex/::Long edge"});
        ui({"click", "GeneralTab/Tosp"});
        ui({"click", "PageTabs/::Job"});
        ui({"choose", "JobTab/JobNameMode", "Custom"});
        ui({"type", "JobTab/CustomJobName", "Payroll"});
        ui.screenshot("job-page");
        ui({"click", "OkButton"});
        expectApplied(ui);
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);
    const std::string settings = settingsOf(kMonoRaster);
    EXPECT_EQ(value(settings, "PageSize"), "A5");
    EXPECT_EQ(value(settings, "InputSlot"), "Cassette2");
    EXPECT_EQ(value(settings, "Duplex"), "DuplexNoTumble");
    EXPECT_EQ(value(settings, "CustomJobName"), "Payroll");
    EXPECT_EQ(value(settings, "Tosp"), "On") << readFile(settings) << readFile((home() / ".cups/lpoptions").string());
    EXPECT_EQ(readFile(fakeRootLog()), ""); // no installable option: neither sudo nor su
    expectOtherApplicationsAdjusted("A5");

    const std::string out = print(kMonoRaster, pdfFile(2));
    const orv::raster::test::DecodedJob job = orv::raster::test::decodePcl(out);
    EXPECT_EQ(job.error, "");
    std::string pjl;
    for (const std::string& line : job.pjl)
        pjl += line;
    for (const char* line : {"@PJL JOB NAME=\"Payroll", "@PJL SET TONSPARO=ON\r\n",
                             "@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=LONGEDGE\r\n"})
        EXPECT_TRUE(contains(pjl, line)) << line << "\n" << pjl;
    ASSERT_EQ(job.pages.size(), 2u);
    for (const orv::raster::test::DecodedPage& page : job.pages) {
        EXPECT_EQ(page.resolution, 600u);
        EXPECT_FALSE(page.color);
        EXPECT_EQ(page.width, 3300u); // A5 less the 12-point margins, at 600 dpi
        EXPECT_TRUE(std::any_of(page.rows.begin(), page.rows.end(), [](const auto& row) {
            return std::any_of(row.begin(), row.end(), [](std::uint8_t b) { return b != 0; });
        })) << "a blank page";
    }
}

// The second partner's edition: no consent asked; only the partner's colour
// raster queue listed; a finisher installed (through sudo), options on every
// page it shows, Apply, then Cancel. A PDF job afterwards reaches the device
// as black 600-dpi PCL raster pages with the finisher's commands and the
// login; started again and applied unchanged, every choice stays.
TEST_F(WindowTest, SecondPartnersEdition)
{
    std::unique_ptr<Child> app = start("dalmorin_dialog4");
    Driver ui(applicationEnvironment(), "dalmorin_dialog4");
    try {
        ui({"app", "dalmorin_dialog4"});
        ui({"window", "Setora"});
        EXPECT_FALSE(fs::exists(userDir() + "/Settings"));
        expectListed(ui, {kColourRaster});

        ui({"click", "PrinterTable/::" + kColourRaster});
        ui({"window", "Setora - " + kColourRaster});
        ui({"choose", "PrinterTab/Option19", "DF-310 finisher"});
        ui({"click", "PageTabs/::Basic"});
        ui({"click", "GeneralTab/ColorModel/::Black & white"});
        ui({"click", "PageTabs/::Layout"});
        ui({"click", "BookletTab/OCBooklet/::Left edge binding"});
        ui({"click", "PageTabs/::Finishing"});
        ui({"click", "FinishingTab/StapleSwitch/@check box"});
        ui.screenshot("finishing-page");
        ui({"click", "PageTabs/::Imaging"});
        ui({"choose", "ImagingTab/Resolution", "600 dpi"});
        ui({"click", "PageTabs/::Job"});
        ui({"click", "JobTab/LoginSwitch/@check box"});
        ui({"type", "JobTab/UserLoginName", "ann.k"});
        ui({"type", "JobTab/UserLoginPass", "Zq7-secret"});
        ui({"click", "ApplyButton"});
        enterRootPassword(ui, "sudo");
        expectApplied(ui);
        ui({"click", "CancelButton"});
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);
    EXPECT_FALSE(fs::exists(userDir() + "/Settings"));
    EXPECT_EQ(serverDefault(kColourRaster, "Option19"), "Fin1");
    const std::string settings = settingsOf(kColourRaster);
    EXPECT_EQ(value(settings, "ColorModel"), "Gray") << readFile(settings);
    EXPECT_EQ(value(settings, "OCBooklet"), "Left");
    EXPECT_EQ(value(settings, "Stpl"), "Front");
    EXPECT_EQ(value(settings, "Resolution"), "600dpi");
    EXPECT_FALSE(contains(readFile(settings), "ann.k")) << "the login is stored in the clear";
    EXPECT_FALSE(contains(readFile(settings), "Zq7-secret")) << "the password is stored in the clear";
    expectOtherApplicationsAdjusted("A4");

    // Started again, the printer selected and applied unchanged: every choice stays.
    app = start("dalmorin_dialog4");
    Driver again(applicationEnvironment(), "dalmorin_dialog4-again");
    try {
        again({"app", "dalmorin_dialog4"});
        again({"click", "PrinterTable/::" + kColourRaster});
        again({"window", "Setora - " + kColourRaster});
        again({"click", "PageTabs/::Basic"});
        EXPECT_EQ(again({"state", "GeneralTab/ColorModel/::Black & white"}).substr(0, 7), "checked");
        again({"click", "OkButton"});
        expectApplied(again);
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);
    EXPECT_EQ(value(settings, "ColorModel"), "Gray") << readFile(settings);
    EXPECT_EQ(value(settings, "OCBooklet"), "Left");
    EXPECT_EQ(value(settings, "Stpl"), "Front");

    const std::string out = print(kColourRaster, pdfFile(2));
    const orv::raster::test::DecodedJob job = orv::raster::test::decodePcl(out);
    EXPECT_EQ(job.error, "");
    std::string device;
    for (const std::string& command : job.device)
        device += command + " ";
    for (const orv::raster::test::DecodedPage& page : job.pages) {
        for (const std::string& command : page.device)
            device += command + " ";
    }
    EXPECT_TRUE(contains(device, "STPL")) << device;
    EXPECT_TRUE(contains(device, "BKLT")) << device;
    std::string pjl;
    for (const std::string& line : job.pjl)
        pjl += line;
    for (const char* line : {"@PJL SET OLOGINID=\"ann.k\"", "@PJL SET OLOGINPWD=\"Zq7-secret\"",
                             "@PJL SET RESOLUTION=600"})
        EXPECT_TRUE(contains(pjl, line)) << line << "\n" << pjl;
    EXPECT_FALSE(contains(s->cupsd->errorLog(), "Zq7-secret")) << "the password in the scheduler's log";
    ASSERT_FALSE(job.pages.empty());
    for (const orv::raster::test::DecodedPage& page : job.pages) {
        EXPECT_FALSE(page.color);
        EXPECT_EQ(page.resolution, 600u);
    }
}

// The maker's colour PostScript queue as a user meets it with a screen
// reader and in black and white: every feature switch, its picture and its
// check box carry the name of the feature beside it; black and white with
// the watermark off conflicts with nothing, is applied and prints in black
// and white.
TEST_F(WindowTest, MakersSwitchesNamedAndBlackAndWhite)
{
    std::unique_ptr<Child> app = start("orvdialog4");
    Driver ui(applicationEnvironment(), "orvdialog4-mono");
    try {
        ui({"app", "orvdialog4"});
        ui({"window", "Data Collection"});
        ui({"click", "ConsentNo"});
        ui({"click", "ConsentOk"});
        ui({"window", "Orvalin Setora"});
        ui({"click", "PrinterTable/::" + kColourPs});
        ui({"window", "Orvalin Setora - " + kColourPs});

        // On every page with feature switches no check box or push button is
        // nameless, and each switch's box and picture carry its caption.
        const std::vector<std::pair<std::string, std::vector<std::string>>> switches{
            {"Finishing", {"Punch", "Staple", "Tri-Fold", "Bi-Fold"}},
            {"Publishing", {"Cover mode", "Page insert", "Transparency interleaving"}},
            {"Job", {"Job settings", "Job accounting", "Job e-mail notification", "User Login"}},
            {"Watermark", {"Watermark/Stamp", "Super watermark"}}};
        for (const auto& [page, names] : switches) {
            ui({"click", "PageTabs/::" + page});
            for (const char* role : {"check box", "push button"}) {
                const std::vector<std::string> shown = split(ui({"names", page + "Tab", role}), '\x1f');
                EXPECT_FALSE(has(shown, "")) << page << " " << role;
                for (const std::string& name : names)
                    EXPECT_TRUE(has(shown, name)) << page << " " << role << " " << name;
            }
        }

        ui({"click", "PageTabs/::Basic"});
        ui({"click", "GeneralTab/ColorModel/::Black & white"});
        ui({"expect", "GeneralTab/ColorModel/::Black & white", "checked"});
        ui({"expect", "ApplyButton", "enabled"});
        ui({"click", "ApplyButton"});
        expectApplied(ui);
        ui({"click", "CancelButton"});
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);
    const std::string settings = settingsOf(kColourPs);
    EXPECT_EQ(value(settings, "ColorModel"), "Gray") << readFile(settings);
    EXPECT_EQ(value(settings, "Wren"), "False") << readFile(settings);
    const std::string lpoptions = readFile((home() / ".cups/lpoptions").string());
    EXPECT_TRUE(contains(lpoptions, "ColorModel=Gray")) << lpoptions;

    const std::string psOut = print(kColourPs, psFile(2));
    for (const char* part : {"*ColorModel Gray", "<</ProcessColorModel /DeviceGray>> setpagedevice"})
        EXPECT_TRUE(contains(psOut, part)) << part << "\n" << psOut.substr(0, 3000);
    EXPECT_FALSE(contains(psOut, "*ColorModel CMYK")) << psOut.substr(0, 3000);
    EXPECT_EQ(orv::ps::test::renderTrace(psOut).exitStatus, 0);
}

// The second partner's colour raster queue: its PPD has no job storage, so
// the Job page does not offer it (the switch cannot be turned on); a double
// quote typed into the login password stays there with a message that names
// it, and the device gets exactly the password the field holds.
TEST_F(WindowTest, SecondPartnersJobPageOffersOnlyWhatThePpdHas)
{
    std::unique_ptr<Child> app = start("dalmorin_dialog4");
    Driver ui(applicationEnvironment(), "dalmorin_dialog4-job");
    try {
        ui({"app", "dalmorin_dialog4"});
        ui({"window", "Setora"});
        ui({"click", "PrinterTable/::" + kColourRaster});
        ui({"window", "Setora - " + kColourRaster});
        ui({"click", "PageTabs/::Job"});
        ui({"expect", "JobTab/StorageSwitch/@check box", "disabled"});
        ui({"expect", "JobTab/StorageSwitch/@push button", "disabled"});
        ui({"press", "JobTab/StorageSwitch/@check box"});
        ui({"press", "JobTab/StorageSwitch/@push button"});
        EXPECT_EQ(ui({"state", "JobTab/StorageSwitch/@check box"}).substr(0, 18), "unchecked disabled");

        ui({"click", "JobTab/LoginSwitch/@check box"});
        ui({"type", "JobTab/UserLoginName", "ann.k"});
        ui({"type", "JobTab/UserLoginPass", "Pw4550\""});
        ui({"described", "JobTab", "Value cannot contain the double quote (\") character."});
        ui.screenshot("refused-quote");
        ui({"type", "JobTab/UserLoginPass", "Pw4550-quote"});
        ui({"click", "OkButton"});
        expectApplied(ui);
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);
    const std::string settings = readFile(settingsOf(kColourRaster));
    for (const char* key : {"\nOCCollate1=", "\nJobStorage=", "\nPrivatePrint=", "\nCustomBox="})
        EXPECT_FALSE(contains("\n" + settings, key)) << key << "\n" << settings;

    const orv::raster::test::DecodedJob job = orv::raster::test::decodePcl(print(kColourRaster, pdfFile(1)));
    EXPECT_EQ(job.error, "");
    std::string pjl;
    for (const std::string& line : job.pjl)
        pjl += line;
    EXPECT_TRUE(contains(pjl, "@PJL SET OLOGINID=\"ann.k\"")) << pjl;
    EXPECT_TRUE(contains(pjl, "@PJL SET OLOGINPWD=\"Pw4550-quote\"\r\n")) << pjl;
}

namespace {

// Every value of a key in a settings file, in file order.
std::vector<std::string> allValues(const std::string& file, const std::string& key)
{
    std::vector<std::string> found;
    for (const std::string& line : split(readFile(file), '\n')) {
        if (line.starts_with(key + "="))
            found.push_back(line.substr(key.size() + 1));
    }
    return found;
}

// The watermark list offers each stored name (the section switched on to be
// seen); the screenshot shows the page with the last one chosen.
void expectWatermarksListed(Driver& ui, const std::vector<std::string>& watermarks, const std::string& shot)
{
    ui({"click", "PageTabs/::Watermark"});
    if (ui({"state", "WatermarkTab/Wren/@check box"}).starts_with("unchecked"))
        ui({"click", "WatermarkTab/Wren/@check box"});
    for (const std::string& name : watermarks)
        ui({"choose", "WatermarkTab/Wtxt", name});
    ui.screenshot(shot);
}

// The account list window shows exactly the stored IDs with their
// descriptions (accounting switched on to be seen).
void expectAccountsListed(Driver& ui, const std::vector<std::pair<std::string, std::string>>& accounts)
{
    ui({"click", "PageTabs/::Job"});
    if (ui({"state", "JobTab/AccountingSwitch/@check box"}).starts_with("unchecked"))
        ui({"click", "JobTab/AccountingSwitch/@check box"});
    ui({"choose", "JobTab/AccountingMode", "Select account ID"});
    ui({"click", "JobTab/::Account ID List"});
    ui({"window", "Account ID"});
    const std::string names = ui({"names", "#Account ID", "table cell"});
    const std::vector<std::string> cells = names.empty() ? std::vector<std::string>{} : split(names, '\x1f');
    for (const auto& [id, description] : accounts) {
        EXPECT_TRUE(has(cells, id)) << id;
        EXPECT_TRUE(has(cells, description)) << description;
    }
    EXPECT_EQ(cells.size(), 2 * accounts.size()) << names;
    ui({"click", "#Account ID/::Cancel"});
    ui({"gone", "Account ID"});
}

} // namespace

// Without a consent file the question opens with no answer chosen and OK
// disabled: Enter agrees to nothing. A choice enables OK; then Enter is OK.
// From About the answer on file comes chosen.
TEST_F(WindowTest, ConsentIsAskedWithNoAnswerChosen)
{
    std::unique_ptr<Child> app = start("orvdialog4");
    Driver ui(applicationEnvironment(), "orvdialog4-consent");
    try {
        ui({"app", "orvdialog4"});
        ui({"window", "Data Collection"});
        ui({"expect", "ConsentOk", "disabled"});
        ui({"expect", "ConsentYes", "unchecked"});
        ui({"expect", "ConsentNo", "unchecked"});
        ui.screenshot("no-answer");
        ui({"key", "ConsentPolicy", "Return"});
        ui({"click", "ConsentNo"});
        ui({"expect", "ConsentOk", "enabled"});
        // The key went first: it left the question open and wrote nothing.
        EXPECT_FALSE(fs::exists(userDir() + "/Settings"));
        ui({"key", "ConsentPolicy", "Return"});
        ui({"window", "Orvalin Setora"});
        EXPECT_EQ(readFile(userDir() + "/Settings"), "Telemetry=False\n");

        ui({"click", "AboutButton"});
        ui({"window", "About"});
        ui({"click", "#About/::Data collection..."});
        ui({"window", "Data Collection"});
        ui({"expect", "ConsentNo", "checked"});
        ui({"expect", "ConsentOk", "enabled"});
        ui({"click", "ConsentYes"});
        ui({"click", "ConsentOk"});
        ui({"gone", "Data Collection"});
        EXPECT_EQ(readFile(userDir() + "/Settings"), "Telemetry=True\n");
        ui({"click", "#About/::Close"});
        ui({"gone", "About"});
        ui({"click", "CancelButton"});
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);
}

// Custom watermarks and account IDs stored before, and a saved profile with
// entries of its own: loading "Factory Default" and applying changes the
// settings and keeps every stored entry; loading the profile and applying
// adds the profile's entries, and where both hold a name or an ID the user's
// entry stays. After each Apply the watermark list and the account list
// still show them all; another printer then shows none of them.
TEST_F(WindowTest, StoredListsKeptAcrossProfileLoads)
{
    fs::create_directories(userDir());
    writeFile(userDir() + "/Settings", "Telemetry=False\n");
    const std::string settings = settingsOf(kColourPs);
    writeFile(settings, "PageSize=A5\nCustomWatermarkStore=Mine=1 2 3 4 0 0 1\nCustomAccountIDStore=1234=Sales\n");
    writeFile(userDir() + "/Team.cfg", "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=\nPageSize=Letter\n"
                                       "CustomWatermarkStore=Mine=0 0 0 0 0 0 0\n"
                                       "CustomWatermarkStore=Shared=2 3 1 5 0 0 0\n"
                                       "CustomAccountIDStore=1234=Other\nCustomAccountIDStore=5678=Team\n");
    std::unique_ptr<Child> app = start("orvdialog4");
    Driver ui(applicationEnvironment(), "orvdialog4-stores");
    try {
        ui({"app", "orvdialog4"});
        ui({"click", "PrinterTable/::" + kColourPs});
        ui({"window", "Orvalin Setora - " + kColourPs});

        ui({"click", "ProfilesButton"});
        ui({"window", "Profiles"});
        ui({"click", "ProfileTable/::Factory Default"});
        ui({"click", "ProfilesOk"});
        ui({"gone", "Profiles"});
        ui({"click", "ApplyButton"});
        expectApplied(ui);
        EXPECT_NE(value(settings, "PageSize"), "A5") << readFile(settings);
        EXPECT_EQ(allValues(settings, "CustomWatermarkStore"), std::vector<std::string>{"Mine=1 2 3 4 0 0 1"})
            << readFile(settings);
        EXPECT_EQ(allValues(settings, "CustomAccountIDStore"), std::vector<std::string>{"1234=Sales"});
        expectWatermarksListed(ui, {"Mine"}, "after-factory-default");
        expectAccountsListed(ui, {{"1234", "Sales"}});

        ui({"click", "ProfilesButton"});
        ui({"window", "Profiles"});
        ui({"click", "ProfileTable/::Team"});
        ui({"click", "ProfilesOk"});
        ui({"gone", "Profiles"});
        ui({"click", "ApplyButton"});
        expectApplied(ui);
        EXPECT_EQ(value(settings, "PageSize"), "Letter") << readFile(settings);
        std::vector<std::string> watermarks = allValues(settings, "CustomWatermarkStore");
        std::sort(watermarks.begin(), watermarks.end());
        EXPECT_EQ(watermarks, (std::vector<std::string>{"Mine=1 2 3 4 0 0 1", "Shared=2 3 1 5 0 0 0"}))
            << readFile(settings);
        std::vector<std::string> accounts = allValues(settings, "CustomAccountIDStore");
        std::sort(accounts.begin(), accounts.end());
        EXPECT_EQ(accounts, (std::vector<std::string>{"1234=Sales", "5678=Team"}));
        expectWatermarksListed(ui, {"Mine", "Shared"}, "after-profile");
        expectAccountsListed(ui, {{"1234", "Sales"}, {"5678", "Team"}});

        // Another printer loads its own file: nothing of these lists goes with it.
        ui({"click", "PageTabs/::Printer"});
        ui({"click", "PrinterTable/::" + kPdfOnly});
        ui({"window", "Orvalin Setora - " + kPdfOnly});
        expectAccountsListed(ui, {});
        ui({"click", "CancelButton"});
    } catch (const StepFailed&) {
        return;
    }
    expectEnded(*app);
}
