#include "ppdwriter/WriterEnvironment.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace orv::ppdwriter {

bool resetWriterEnvironment(bool keepServer)
{
    std::optional<std::string> server;
    if (const char* given = std::getenv("CUPS_SERVER"); keepServer && given)
        server = given;
    if (clearenv() != 0)
        return false;
    if (setenv("PATH", kWriterSearchPath, 1) != 0 || setenv("LC_ALL", "C", 1) != 0)
        return false;
    return !server || setenv("CUPS_SERVER", server->c_str(), 1) == 0;
}

bool resetCallersProcessState()
{
    rlimit size{};
    bool lifted = getrlimit(RLIMIT_FSIZE, &size) == 0;
    if (lifted && size.rlim_cur != RLIM_INFINITY) {
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) {
            const rlimit hard{size.rlim_max, size.rlim_max};
            setrlimit(RLIMIT_FSIZE, &hard);
            lifted = size.rlim_max == RLIM_INFINITY;
        }
    }
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            sigaction(signal, &byDefault, nullptr);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    return lifted;
}

} // namespace orv::ppdwriter
