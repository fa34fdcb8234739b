// orvPPDWrite_E QUEUE KEYWORD=CHOICE...: see PpdWriter.h.

#include "common/FdStream.h"
#include "orv/BuildConfig.h"
#include "ppdwriter/ChildRun.h"
#include "ppdwriter/PpdWriter.h"
#include "ppdwriter/WriterEnvironment.h"

#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The whole run is bounded, so a scheduler that does not answer never holds
// the superuser's program; the application's own limit on sudo or su is longer.
constexpr unsigned kDeadlineSeconds = 60;

// Only the test build of the writer (a target of the tests, never installed)
// reaches the scheduler its caller names.
#ifdef ORV_WRITER_TEST_SERVER
constexpr bool kKeepCallersServer = true;
#else
constexpr bool kKeepCallersServer = false;
#endif

void onDeadline(int)
{
    orv::ppdwriter::killRunningChild();
    static const char message[] = "orvPPDWrite_E: no answer from the scheduler in time\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything reads the environment: nothing of the caller's steers a root program.
    if (!orv::ppdwriter::resetWriterEnvironment(kKeepCallersServer)) {
        static const char message[] = "orvPPDWrite_E: the environment cannot be replaced\n";
        orv::writeAllFd(STDERR_FILENO, message, sizeof message - 1);
        return 1;
    }
    struct sigaction deadline {};
    deadline.sa_handler = onDeadline;
    sigaction(SIGALRM, &deadline, nullptr);
    signal(SIGPIPE, SIG_IGN);
    alarm(kDeadlineSeconds);

    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const orv::ppdwriter::WriterOutcome outcome = orv::ppdwriter::runPpdWriter(args, orv::config::kLpadminPath);
    alarm(0);
    orv::writeAllFd(STDOUT_FILENO, outcome.out.data(), outcome.out.size());
    orv::writeAllFd(STDERR_FILENO, outcome.err.data(), outcome.err.size());
    return outcome.exitStatus;
}
