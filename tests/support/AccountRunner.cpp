// orv_account_runner: runs a test program the way the settings application
// must run, as an ordinary account, since the application refuses the
// superuser and CI runs as root.
//
//   orv_account_runner [--root] [--name FILE-NAME] PROGRAM [ARGUMENT...]
//
// As root it makes a local account with useradd and runs the program as that
// account through setpriv (which keeps the environment: USER, LOGNAME and HOME
// are set for the account here, or the program would write under root's
// home). Run by another user it runs the program as that user. The program
// gets a temporary HOME and XDG_RUNTIME_DIR of its own, a temporary data root
// in ORV_TEST_APP_DATA_ROOT (sticky, setgid, group lp where it exists, as the
// installation makes it; as root, with a folder of the account "nobody" in it,
// named by ORV_TEST_SQUATTED_FOLDER and ORV_TEST_SQUATTED_OWNER) and its own
// directory under the build's data root.
//   --root   stay root (the refusal tests); skipped when not started as root
//   --name   run a hard link to the program (a copy where links are refused)
//            with that file name, as the editions are installed
// Exit status: the program's (128 + signal when killed); 77 when the test
// cannot run here (ctest counts it as skipped).

#include "tests/support/LocalAccount.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <iostream>
#include <map>
#include <optional>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSkipped = 77;

struct Options {
    bool stayRoot = false;
    std::string fileName;
    std::vector<std::string> command;
};

std::optional<Options> parseOptions(int argc, char* argv[])
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root")
            options.stayRoot = true;
        else if (arg == "--name" && i + 1 < argc)
            options.fileName = argv[++i];
        else
            break;
    }
    for (; i < argc; ++i)
        options.command.emplace_back(argv[i]);
    if (options.command.empty())
        return std::nullopt;
    return options;
}

// The account must reach the program: every directory above it searchable
// by others, the program executable by others.
std::optional<std::string> unreachablePart(const fs::path& program)
{
    struct stat st {};
    if (stat(program.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH))
        return program.string();
    for (fs::path dir = program.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (stat(dir.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return dir.string();
        if (dir == dir.root_path())
            break;
    }
    return std::nullopt;
}

// A directory made by root and handed to the account.
void handOver(const std::string& path, uid_t uid, gid_t gid, mode_t mode)
{
    if (chown(path.c_str(), uid, gid) != 0 || chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot hand " + path + " over: " + std::strerror(errno));
}

// The account's own directory under the build's data root, where the real
// program (which knows no other root) keeps its files; removed at the end.
class BuildRootUserDir {
public:
    BuildRootUserDir(const std::string& user, uid_t uid, gid_t gid) : m_dir(std::string(ORV_TEST_DATA_ROOT) + "/" + user)
    {
        std::error_code ec;
        if (fs::create_directories(ORV_TEST_DATA_ROOT, ec))
            chmod(ORV_TEST_DATA_ROOT, 0755);
        if (mkdir(m_dir.c_str(), 0750) == 0) {
            m_made = true;
            if (geteuid() == 0)
                handOver(m_dir, uid, gid, 0750);
        }
    }
    ~BuildRootUserDir()
    {
        std::error_code ec;
        if (m_made)
            fs::remove_all(m_dir, ec);
    }
    BuildRootUserDir(const BuildRootUserDir&) = delete;
    BuildRootUserDir& operator=(const BuildRootUserDir&) = delete;

private:
    std::string m_dir;
    bool m_made = false;
};

int waitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return 1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

int run(const Options& options)
{
    const bool root = geteuid() == 0;
    if (options.stayRoot && !root) {
        std::cerr << "orv_account_runner: --root needs root\n";
        return kSkipped;
    }
    const bool asAccount = root && !options.stayRoot;

    std::optional<orv::test::LocalAccount> account;
    std::string user;
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (asAccount) {
        account.emplace();
        if (!account->available()) {
            std::cerr << "orv_account_runner: " << account->why() << '\n';
            return kSkipped;
        }
        user = account->name();
        const passwd* pw = getpwnam(user.c_str());
        if (!pw) {
            std::cerr << "orv_account_runner: no account " << user << '\n';
            return 1;
        }
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    } else {
        const passwd* pw = getpwuid(uid);
        user = pw ? pw->pw_name : std::to_string(uid);
    }

    fs::path program = fs::absolute(options.command.front());
    orv::test::TempDir linkDir("orvname");
    if (!options.fileName.empty()) {
        fs::path link = linkDir.path() / options.fileName;
        std::error_code ec;
        fs::create_hard_link(program, link, ec);
        if (ec)
            fs::copy_file(program, link, fs::copy_options::overwrite_existing);
        fs::permissions(link, fs::perms(0755));
        program = link;
    }
    if (asAccount) {
        if (auto part = unreachablePart(program)) {
            std::cerr << "orv_account_runner: the account cannot reach " << *part
                      << ": the build tree must be readable by other accounts\n";
            return 1;
        }
    }

    orv::test::TempDir home("orvhome");
    orv::test::TempDir runtime("orvrun");
    orv::test::TempDir dataRoot("orvroot");
    const group* lp = getgrnam("lp");
    if (root)
        handOver(dataRoot.str(), uid, lp ? lp->gr_gid : gid, 03777);
    else
        chmod(dataRoot.str().c_str(), 03777);
    if (asAccount) {
        handOver(home.str(), uid, gid, 0700);
        handOver(runtime.str(), uid, gid, 0700);
    } else {
        chmod(runtime.str().c_str(), 0700);
    }
    BuildRootUserDir buildRootDir(user, uid, gid);

    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        auto eq = entry.find('=');
        if (eq != std::string::npos)
            env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    env["USER"] = user;
    env["LOGNAME"] = user;
    env["HOME"] = home.str();
    env["XDG_RUNTIME_DIR"] = runtime.str();
    env["ORV_TEST_APP_DATA_ROOT"] = dataRoot.str();
    // A folder of the data root that another account made first, under a
    // name a user could have: the squatted settings folder.
    if (const passwd* other = getpwnam("nobody"); asAccount && other && other->pw_uid != uid) {
        const fs::path squatted = dataRoot.path() / "orvsquatted";
        fs::create_directory(squatted);
        handOver(squatted.string(), other->pw_uid, other->pw_gid, 0755);
        env["ORV_TEST_SQUATTED_FOLDER"] = squatted.string();
        env["ORV_TEST_SQUATTED_OWNER"] = other->pw_name;
    }

    std::vector<std::string> args;
    if (asAccount) {
        args = {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid), "--init-groups", "--"};
    }
    args.push_back(program.string());
    args.insert(args.end(), options.command.begin() + 1, options.command.end());

    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : env)
        envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string executable = asAccount ? "/usr/bin/setpriv" : program.string();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv.data(), envp.data());
    if (rc != 0) {
        std::cerr << "orv_account_runner: cannot start " << executable << ": " << std::strerror(rc) << '\n';
        return 1;
    }
    return waitFor(pid);
}

} // namespace

int main(int argc, char* argv[])
{
    auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: orv_account_runner [--root] [--name FILE-NAME] PROGRAM [ARGUMENT...]\n";
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::cerr << "orv_account_runner: " << e.what() << '\n';
        return 1;
    }
}
