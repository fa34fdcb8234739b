// orvPPDWrite_E QUEUE KEYWORD=CHOICE...: see PpdWriter.h.

#include "common/FdStream.h"
#include "orv/BuildConfig.h"
#include "ppdwriter/Deadline.h"
#include "ppdwriter/PpdWriter.h"
#include "ppdwriter/WriterEnvironment.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The whole run is bounded, so a scheduler that does not answer never holds
// the superuser's program; the application's own limit on sudo or su is longer.
constexpr unsigned kDeadlineSeconds = 60;

// Only the test build of the writer (a target of the tests, never installed)
// reaches the scheduler its caller names, and takes a shorter deadline from
// ORV_WRITER_TEST_DEADLINE (seconds), so tests reach it.
#ifdef ORV_WRITER_TEST_SERVER
constexpr bool kKeepCallersServer = true;

unsigned deadlineSeconds()
{
    const char* given = std::getenv("ORV_WRITER_TEST_DEADLINE");
    const unsigned long seconds = given ? std::strtoul(given, nullptr, 10) : 0;
    return seconds > 0 && seconds < kDeadlineSeconds ? static_cast<unsigned>(seconds) : kDeadlineSeconds;
}
#else
constexpr bool kKeepCallersServer = false;

unsigned deadlineSeconds()
{
    return kDeadlineSeconds;
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    // Nothing the caller's process state holds may cut the PPD short or hold
    // the deadline off.
    if (!orv::ppdwriter::resetCallersProcessState()) {
        static const char message[] =
            "orvPPDWrite_E: a file-size limit is set that cannot be lifted; it could cut the PPD short\n";
        orv::writeAllFd(STDERR_FILENO, message, sizeof message - 1);
        return 1;
    }
    const unsigned deadline = deadlineSeconds();
    // Before anything reads the environment: nothing of the caller's steers a root program.
    if (!orv::ppdwriter::resetWriterEnvironment(kKeepCallersServer)) {
        static const char message[] = "orvPPDWrite_E: the environment cannot be replaced\n";
        orv::writeAllFd(STDERR_FILENO, message, sizeof message - 1);
        return 1;
    }
    signal(SIGPIPE, SIG_IGN);
    orv::ppdwriter::catchEndingSignals();
    orv::ppdwriter::armDeadline(deadline);

    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const orv::ppdwriter::WriterOutcome outcome = orv::ppdwriter::runPpdWriter(args, orv::config::kLpadminPath);
    orv::ppdwriter::disarmDeadline();
    orv::writeAllFd(STDOUT_FILENO, outcome.out.data(), outcome.out.size());
    orv::writeAllFd(STDERR_FILENO, outcome.err.data(), outcome.err.size());
    return outcome.exitStatus;
}
