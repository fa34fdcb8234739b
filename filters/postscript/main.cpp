// orvfilter: CUPS filter that rewrites a PostScript job for the device behind a
// PJL job header.

#include "common/Clock.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/postscript/PsFilter.h"
#include "filters/postscript/QueuePpd.h"
#include "orv/BuildConfig.h"

#include <csignal>
#include <cstdlib>
#include <istream>
#include <ostream>

int main(int argc, char* argv[])
{
    std::vector<std::string> args(argv, argv + argc);
    switch (orv::ps::classifyArguments(args)) {
    case orv::ps::Invocation::Version:
        return orv::writeAllFd(1, orv::ps::kVersionLine.data(), orv::ps::kVersionLine.size()) ? 0 : 1;
    case orv::ps::Invocation::Invalid:
        return 1;
    case orv::ps::Invocation::Run:
        break;
    }

    // A closed pipe downstream must be an error we report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    orv::StderrLogger log;

    orv::PpdHandle ppd = orv::ps::obtainQueuePpd(args[0], std::getenv("PPD"));

    const char* tmp = std::getenv("TMPDIR");
    orv::SystemClock clock;
    // Consent from the user's Settings file; with it, one HTTPS POST before any printer data.
    orv::PackageUsageReporter usage(orv::config::kDataRoot, orv::packageUsageEndpoint(), orv::userLanguage(), log);
    orv::ps::PsFilterContext ctx{
        args,
        ppd.get(),
        orv::config::kDataRoot,
        tmp && *tmp ? tmp : "/tmp",
        "/tmp",
        log,
        clock,
        usage,
    };

    orv::FdInBuf inBuf(0);
    orv::FdOutBuf outBuf(1);
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    return orv::ps::runPsFilter(ctx, in, out) == orv::ps::RunResult::Ok ? 0 : 1;
}
