// orvfilter: CUPS filter that rewrites a PostScript job for the device behind a
// PJL job header.

#include "common/CancelSignal.h"
#include "common/FdStream.h"
#include "common/FilterInput.h"
#include "common/FilterProcess.h"
#include "filters/postscript/PsFilter.h"
#include "filters/postscript/QueuePpd.h"

#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // Consent from the user's Settings file; with it, one HTTPS POST before any printer data.
    orv::FilterProcess process(argc, argv);
    switch (orv::ps::classifyArguments(process.frame.args)) {
    case orv::ps::Invocation::Version:
        return orv::writeAllFd(1, orv::ps::kVersionLine.data(), orv::ps::kVersionLine.size()) ? 0 : 1;
    case orv::ps::Invocation::Invalid:
        return 1;
    case orv::ps::Invocation::Run:
        break;
    }
    orv::ignoreClosedPipes();

    // The first filter of a job's chain gets the job as a file, the others on
    // standard input.
    const std::optional<int> inputFd = orv::openJobInputOrStdin(argc, argv, process.log);
    if (!inputFd)
        return 1;

    orv::PpdHandle ppd = orv::ps::obtainQueuePpd(std::string(process.frame.queue()), process.frame.ppdEnv(), process.log);

    // SIGTERM keeps its default action until the job header is about to go
    // out; from then on it only sets the flag the output phases check, so a
    // cancelled job still ends with the job's end.
    orv::SigtermCancel cancel;
    const char* tmp = std::getenv("TMPDIR");
    const orv::ps::PsFilterContext ctx{process.frame, ppd.get(), tmp && *tmp ? tmp : "/tmp", "/tmp", cancel};

    orv::FdInBuf inBuf(*inputFd);
    orv::FdOutBuf outBuf(1);
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    const orv::ps::RunResult result = orv::ps::runPsFilter(ctx, in, out);
    if (*inputFd != 0)
        close(*inputFd);
    return result == orv::ps::RunResult::Ok || result == orv::ps::RunResult::Cancelled ? 0 : 1;
}
