// orvfilter_pdf: CUPS filter that prints a PDF job directly behind a PJL job header.

#include "common/CancelSignal.h"
#include "common/Clock.h"
#include "common/FdStream.h"
#include "common/FilterInput.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/pdf/PdfFilter.h"
#include "orv/BuildConfig.h"

#include <csignal>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <unistd.h>

int main(int argc, char* argv[])
{
    orv::StderrLogger log;
    if (!orv::pdf::validArgumentCount(static_cast<std::size_t>(argc))) {
        log.write(orv::pdf::kUsageLine);
        return 1;
    }

    // A closed pipe downstream must be an error we report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);

    int inputFd = 0;
    if (argc == 7) {
        auto fd = orv::openJobInput(argv[6], log);
        if (!fd)
            return 1;
        inputFd = *fd;
    }

    orv::SystemClock clock;
    // Consent from the user's Settings file; with it, one HTTPS POST before any printer data.
    orv::PackageUsageReporter usage(orv::config::kDataRoot, orv::packageUsageEndpoint(), orv::userLanguage(), log);
    // SIGTERM keeps its default action until the header is about to go out;
    // from then on it only sets the flag the copy loop checks.
    orv::SigtermCancel cancel;
    const char* ppd = std::getenv("PPD");
    orv::pdf::PdfFilterContext ctx{
        std::vector<std::string>(argv, argv + argc),
        ppd ? std::optional<std::string>(ppd) : std::nullopt,
        orv::config::kDataRoot,
        log,
        clock,
        usage,
        cancel,
    };

    orv::FdInBuf inBuf(inputFd);
    orv::FdOutBuf outBuf(1);
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    orv::pdf::RunResult result = orv::pdf::runPdfFilter(ctx, in, out);
    if (inputFd != 0)
        close(inputFd);
    return result == orv::pdf::RunResult::Ok || result == orv::pdf::RunResult::Cancelled ? 0 : 1;
}
