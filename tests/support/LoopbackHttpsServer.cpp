/*
 * Runs the loopback HTTPS server as a python3 child and reads back what it saw. The constructor
 * makes the certificates with openssl in a temporary directory, starts the script with its
 * standard output on a pipe, and takes the port from the first line the script prints. The script
 * records each request as a numbered .req file under requests/, which requests() reads back in
 * number order. ClosedLoopbackPort only binds a socket to get a port number.
 */
#include "tests/support/LoopbackHttpsServer.h"

#include "tests/support/Subprocess.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace orv::test {

namespace {

constexpr std::string_view kResponseBody = "loopback response body: never for standard output\n";
// How long the constructor waits for the script's port line before it gives up.
constexpr auto kStartLimit = std::chrono::seconds(30);

// A self-signed certificate for IP 127.0.0.1 and its key.
void makeCertificate(const std::string& cert, const std::string& key)
{
    ProcessSpec spec;
    spec.program = ORV_TEST_OPENSSL;
    spec.argv = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                 "-addext", "subjectAltName=IP:127.0.0.1"};
    spec.env = filterEnv();
    ProcessResult r = runProcess(spec);
    if (r.exitStatus != 0)
        throw std::runtime_error("openssl req failed: " + r.err);
}

std::string loopbackUrl(int port, std::string_view path)
{
    return "https://127.0.0.1:" + std::to_string(port) + std::string(path);
}

} // namespace

LoopbackHttpsServer::LoopbackHttpsServer(Mode mode) : m_dir("orvhttps")
{
    const std::string cert = m_dir.str() + "/server-cert.pem";
    const std::string key = m_dir.str() + "/server-key.pem";
    const std::string records = m_dir.str() + "/requests";
    fs::create_directories(records);
    makeCertificate(cert, key);
    m_caFile = cert;
    // With a certificate from a second, unrelated key pair as caFile(), a client's certificate
    // check fails while the server still answers as usual.
    if (mode == Mode::UntrustedCertificate) {
        // The client is told to trust another certificate for the same address.
        m_caFile = m_dir.str() + "/other-cert.pem";
        makeCertificate(m_caFile, m_dir.str() + "/other-key.pem");
    }

    // Only the child's standard output comes back on this pipe; O_CLOEXEC keeps both ends out of
    // the child except where dup2 places the write end on fd 1.
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string log = m_dir.str() + "/server.log";
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string script = std::string(ORV_TEST_SOURCE_DIR) + "/tests/support/loopback_https_server.py";
    std::string modeName = mode == Mode::NeverAnswer ? "silent" : "answer";
    std::vector<std::string> args = {"python3", script, cert, key, records, modeName, std::string(kResponseBody)};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&m_pid, ORV_TEST_PYTHON, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its copy of the write end, so a script that exits early gives end of file
    // instead of leaving the loop to wait out the deadline.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start python3");
    }

    // Wait for "PORT <n>\n" (or the end of the server's output when it fails).
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // Polls in 200 ms steps so the deadline is checked even while the script prints nothing; a
    // read of zero or an error ends the wait at once.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char buffer[64];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    // "PORT 41234" followed by a newline gives port 41234; any other first line leaves m_port at 0
    // and takes the failure path.
    if (line.rfind("PORT ", 0) == 0)
        m_port = std::atoi(line.c_str() + 5);
    if (m_port <= 0) {
        std::string err;
        try {
            err = readFile(log);
        } catch (const std::exception&) {
        }
        // The child is killed and reaped here because the destructor does not run for a
        // constructor that throws.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        throw std::runtime_error("loopback HTTPS server did not start: " + err);
    }
}

LoopbackHttpsServer::~LoopbackHttpsServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

std::string LoopbackHttpsServer::url(std::string_view path) const
{
    return loopbackUrl(m_port, path);
}

std::vector<ReceivedRequest> LoopbackHttpsServer::requests() const
{
    std::vector<std::pair<long, std::string>> files;
    for (const auto& entry : fs::directory_iterator(m_dir.path() / "requests")) {
        // Files are sorted by the number in their name, not by text, so 10.req comes after 9.req;
        // a .req file whose name is not a number makes std::stol throw.
        if (entry.path().extension() == ".req")
            files.emplace_back(std::stol(entry.path().stem().string()), entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<ReceivedRequest> result;
    for (const auto& [n, path] : files) {
        std::string text = readFile(path);
        std::size_t eol = text.find('\n');
        // The first line splits at its first space into method and path, so "POST /batch" gives
        // POST and /batch; everything after the first newline is the body.
        std::string first = text.substr(0, eol);
        std::size_t blank = first.find(' ');
        result.push_back({first.substr(0, blank), first.substr(blank + 1), text.substr(eol + 1)});
    }
    return result;
}

std::string_view LoopbackHttpsServer::responseBody()
{
    return kResponseBody;
}

ClosedLoopbackPort::ClosedLoopbackPort()
{
    // Binding to port 0 lets the system pick a free port; getsockname reads back which one.
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot bind a loopback port");
    m_port = ntohs(address.sin_port);
}

ClosedLoopbackPort::~ClosedLoopbackPort()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::string ClosedLoopbackPort::url(std::string_view path) const
{
    return loopbackUrl(m_port, path);
}

} // namespace orv::test
