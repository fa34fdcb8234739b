#include "ppdwriter/WriterEnvironment.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace orv::ppdwriter {

namespace {

// A limit the caller may have lowered, and the least the writer runs with:
// what the kernel gives init (no limit, but 8 MiB of stack and 1024 open
// files, 4096 hard). Where it stays lower (no privilege to raise it), the
// run is refused with the line given; none is given for limits that do not
// hold the superuser (processes) or a process of ordinary scheduling.
struct WriterLimit {
    int resource;
    rlim_t soft;
    rlim_t hard;
    const char* refusal;
};

constexpr std::array<WriterLimit, 8> kWriterLimits{{
    {RLIMIT_AS, RLIM_INFINITY, RLIM_INFINITY,
     "orvPPDWrite_E: an address-space limit is set that cannot be raised; it could end the writer midway\n"},
    {RLIMIT_DATA, RLIM_INFINITY, RLIM_INFINITY,
     "orvPPDWrite_E: a data-size limit is set that cannot be raised; it could end the writer midway\n"},
    {RLIMIT_STACK, 8 * 1024 * 1024, RLIM_INFINITY,
     "orvPPDWrite_E: a stack-size limit is set that cannot be raised; it could end the writer midway\n"},
    {RLIMIT_CPU, RLIM_INFINITY, RLIM_INFINITY,
     "orvPPDWrite_E: a processor-time limit is set that cannot be raised; it could end the writer midway\n"},
    {RLIMIT_RTTIME, RLIM_INFINITY, RLIM_INFINITY, nullptr},
    {RLIMIT_NOFILE, 1024, 4096,
     "orvPPDWrite_E: an open-file limit is set that cannot be raised; it could end the writer midway\n"},
    {RLIMIT_NPROC, RLIM_INFINITY, RLIM_INFINITY, nullptr},
    {RLIMIT_FSIZE, RLIM_INFINITY, RLIM_INFINITY,
     "orvPPDWrite_E: a file-size limit is set that cannot be lifted; it could cut the PPD short\n"},
}};

// Raises the limit to at least the least given, the hard one as far as the
// process may (RLIM_INFINITY is the largest value); returns the soft limit
// it ends with.
rlim_t raiseLimit(const WriterLimit& least)
{
    rlimit now{};
    if (getrlimit(least.resource, &now) != 0)
        return 0;
    rlimit raised{std::max(now.rlim_cur, least.soft), std::max(now.rlim_max, least.hard)};
    raised.rlim_cur = std::min(raised.rlim_cur, raised.rlim_max);
    if (raised.rlim_cur == now.rlim_cur && raised.rlim_max == now.rlim_max)
        return now.rlim_cur;
    if (setrlimit(least.resource, &raised) == 0)
        return raised.rlim_cur;
    // No privilege to raise the hard limit: the soft one up to it.
    raised = {std::max(now.rlim_cur, std::min(least.soft, now.rlim_max)), now.rlim_max};
    return setrlimit(least.resource, &raised) == 0 ? raised.rlim_cur : now.rlim_cur;
}

// Whether the soft limit the writer got lets the run end as it must: at
// least init's, or for processor time enough for the whole run besides what
// the process has used (the caller's share survives exec).
bool enoughFor(const WriterLimit& limit, rlim_t soft, unsigned runSeconds)
{
    if (soft >= limit.soft)
        return true;
    if (limit.resource != RLIMIT_CPU)
        return false;
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    const auto seconds = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1);
    return soft >= seconds + runSeconds;
}

} // namespace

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

const char* resetCallersProcessState(unsigned runSeconds)
{
    const char* refusal = nullptr;
    for (const WriterLimit& limit : kWriterLimits) {
        const rlim_t soft = raiseLimit(limit);
        if (!refusal && limit.refusal && !enoughFor(limit, soft, runSeconds))
            refusal = limit.refusal;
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
    umask(077);
    return refusal;
}

} // namespace orv::ppdwriter
