#pragma once

#include "tests/support/TempDir.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orv::test {

// One request as the server received it.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
};

// A real HTTPS server on 127.0.0.1 (python3's http.server in ssl), with a
// certificate for IP 127.0.0.1 made by `openssl req -x509` when it starts. The
// system picks the port, so tests may run in parallel. Started by the
// constructor (throws when it cannot start), stopped by the destructor.
class LoopbackHttpsServer {
public:
    enum class Mode {
        Answer,               // records the request, answers 200 with responseBody()
        NeverAnswer,          // records the request and never answers
        UntrustedCertificate, // answers, but caFile() is not the certificate it presents
    };

    explicit LoopbackHttpsServer(Mode mode = Mode::Answer);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    int port() const { return m_port; }
    // "https://127.0.0.1:<port>" followed by the path.
    std::string url(std::string_view path = "/batch") const;
    // The certificate file a client must trust to reach the server.
    const std::string& caFile() const { return m_caFile; }
    // Every request received so far, in arrival order; a request is recorded
    // before it is answered, so a client that got its answer finds it here.
    std::vector<ReceivedRequest> requests() const;

    // The body of every answer in Answer mode.
    static std::string_view responseBody();

private:
    TempDir m_dir;
    std::string m_caFile;
    pid_t m_pid = -1;
    int m_port = 0;
};

// A loopback port that refuses connections: bound, never listening, so no
// other process can take it while the object lives.
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;

    int port() const { return m_port; }
    std::string url(std::string_view path = "/batch") const;

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace orv::test
