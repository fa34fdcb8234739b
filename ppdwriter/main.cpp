// orvPPDWrite_E QUEUE KEYWORD=CHOICE...: see PpdWriter.h.

#include "common/FdStream.h"
#include "orv/BuildConfig.h"
#include "ppdwriter/Deadline.h"
#include "ppdwriter/PpdWriter.h"
#include "ppdwriter/QueueLock.h"
#include "ppdwriter/WriterEnvironment.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The whole run is bounded, so a scheduler that does not answer never holds
// the superuser's program; the application's own limit on sudo or su is longer.
constexpr unsigned kDeadlineSeconds = 60;

// Only the test build of the writer (a target of the tests, never installed)
// reaches the scheduler its caller names, and takes a shorter deadline from
// ORV_WRITER_TEST_DEADLINE (seconds), so tests reach it; as the superuser it
// keeps its queue locks in the build tree, not in the system's /run.
#ifdef ORV_WRITER_TEST_SERVER
constexpr bool kKeepCallersServer = true;
constexpr const char* kLockFolder = ORV_WRITER_TEST_LOCKS;

unsigned deadlineSeconds()
{
    const char* given = std::getenv("ORV_WRITER_TEST_DEADLINE");
    const unsigned long seconds = given ? std::strtoul(given, nullptr, 10) : 0;
    return seconds > 0 && seconds < kDeadlineSeconds ? static_cast<unsigned>(seconds) : kDeadlineSeconds;
}
#else
constexpr bool kKeepCallersServer = false;
constexpr const char* kLockFolder = orv::ppdwriter::kSuperuserLockFolder;

unsigned deadlineSeconds()
{
    return kDeadlineSeconds;
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    // Nothing the caller's process state holds may cut the PPD short, end the
    // run before its line or hold the deadline off.
    const unsigned deadline = deadlineSeconds();
    if (const char* refusal = orv::ppdwriter::resetCallersProcessState(deadline + orv::ppdwriter::kGraceSeconds)) {
        orv::writeAllFd(STDERR_FILENO, refusal, std::strlen(refusal));
        return 1;
    }
    orv::ppdwriter::catchFaults();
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
    const orv::ppdwriter::WriterOutcome outcome = orv::ppdwriter::runPpdWriter(
        args, orv::config::kLpadminPath, orv::ppdwriter::lockFolderFor(kLockFolder));
    // A signal held while the PPD was checked ends the writer once the line
    // says what the PPD holds: a failure's line, by the signal's status.
    if (const std::optional<int> ending = orv::ppdwriter::endRun()) {
        const std::string& line = outcome.err.empty() ? outcome.out : outcome.err;
        orv::writeAllFd(STDERR_FILENO, line.data(), line.size());
        orv::ppdwriter::endBySignal(*ending);
    }
    orv::writeAllFd(STDOUT_FILENO, outcome.out.data(), outcome.out.size());
    orv::writeAllFd(STDERR_FILENO, outcome.err.data(), outcome.err.size());
    return outcome.exitStatus;
}
