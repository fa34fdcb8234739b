// orvfilter_pdf: CUPS filter that prints a PDF job directly behind a PJL job header.

#include "common/CancelSignal.h"
#include "common/FdStream.h"
#include "common/FilterInput.h"
#include "common/FilterProcess.h"
#include "filters/pdf/PdfFilter.h"

#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // Consent from the user's Settings file; with it, one HTTPS POST before any printer data.
    orv::FilterProcess process(argc, argv);
    if (!process.frame.validArgumentCount(true)) {
        process.log.write(orv::pdf::kUsageLine);
        return 1;
    }
    orv::ignoreClosedPipes();

    const std::optional<int> inputFd = orv::openJobInputOrStdin(argc, argv, process.log);
    if (!inputFd)
        return 1;

    // SIGTERM keeps its default action until the header is about to go out;
    // from then on it only sets the flag the copy loop checks.
    orv::SigtermCancel cancel;
    const char* tmp = std::getenv("TMPDIR");
    const orv::pdf::PdfFilterContext ctx{process.frame, cancel, tmp && *tmp ? tmp : "/tmp"};

    orv::FdInBuf inBuf(*inputFd);
    orv::FdOutBuf outBuf(1);
    std::istream in(&inBuf);
    std::ostream out(&outBuf);
    orv::pdf::RunResult result = orv::pdf::runPdfFilter(ctx, in, out);
    if (*inputFd != 0)
        close(*inputFd);
    return result == orv::pdf::RunResult::Ok || result == orv::pdf::RunResult::Cancelled ? 0 : 1;
}
