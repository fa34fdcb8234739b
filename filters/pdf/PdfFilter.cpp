#include "filters/pdf/PdfFilter.h"

#include "common/CancelSignal.h"
#include "common/FdCopy.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/Numbers.h"
#include "common/Ppd.h"
#include "common/UsageReport.h"
#include "filters/pdf/PageCount.h"
#include "filters/pdf/PdfJob.h"
#include "filters/pdf/PjlHeader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <istream>
#include <ostream>
#include <vector>

namespace orv::pdf {

namespace {

// Chunk of the pass-through: large enough for few system calls, fixed so
// memory does not grow with the job.
constexpr std::size_t kCopyChunk = 256 * 1024;

// The descriptor under the input stream, -1 when it has none.
int inputDescriptor(std::istream& in)
{
    auto* buf = dynamic_cast<FdInBuf*>(in.rdbuf());
    return buf ? buf->descriptor() : -1;
}

// The scheduler counts pages only from the last filter's "PAGE:" lines
// (pdftopdf leaves them to a driver's filter): one for every side the device
// prints (where the header asks it for number-up, the sides it lays out),
// with the copies the header asks of it.
void logPages(const PdfJob& job, const PageCount& count, Logger& log)
{
    if (!count.pages) {
        log.warning("Pages not counted: " + forLog(count.problem));
        return;
    }
    // The pages counted are the tree's: its claim may be wrong or a lie.
    if (count.claimed != count.pages)
        log.warning("The page tree claims " +
                    (count.claimed ? std::to_string(*count.claimed) + " pages" : std::string("no page count")) +
                    " and holds " + std::to_string(*count.pages) + "; " + std::to_string(*count.pages) +
                    " counted");
    const long pagesPerSide = std::max(job.numberUp, 1);
    log.pages(static_cast<int>((*count.pages + pagesPerSide - 1) / pagesPerSide), std::max(job.copies, 1));
}

} // namespace

RunResult runPdfFilter(const PdfFilterContext& ctx, std::istream& in, std::ostream& out)
{
    // Counting a file begins at once, beside the rest of the job.
    InputPageCounter pageCounter(inputDescriptor(in), ctx.tempDir, ctx.pageCountLimits);
    PpdHandle ppd = openFilterPpd(ctx.ppdEnv(), ctx.log);
    // A hand run (queue name absent or holding "./orvfilter_pcl") takes the
    // PPD's base name as the queue part.
    const SettingsFile settings = ctx.settingsFile(SettingsPathRule::HandRunQueueFromPpd);
    PdfJob job =
        newPdfJob(ctx.title(), ctx.user(), parseDecimal(ctx.arg(4)), ctx.options(), ppd.get(), settings, ctx.log);

    // With consent the usage report goes out before the first byte of printer data.
    if (ctx.usage.consented(ctx.user()))
        ctx.usage.send(makeUsageReport(job, ctx.user()));

    // The first block is read before the header, which depends on whether
    // pdftopdf has laid the pages out already.
    std::vector<char> chunk(kCopyChunk);
    StreamBlock block = readStreamBlock(in, chunk.data(), chunk.size());
    applyPdftopdfLayout(job, std::string_view(chunk.data(), block.bytes));

    // From the header on, a cancel ends the job as a job: the device gets the
    // trailer rather than a stream cut off inside the PDF.
    ctx.cancel.arm();
    std::string header = buildPjlHeader(job, ctx.clock, ctx.log);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    echoToLog(header, ctx.log);

    // The PDF goes through unchanged, chunk by chunk.
    RunResult result = RunResult::Ok;
    while (out) {
        if (ctx.cancel.cancelled()) {
            result = RunResult::Cancelled;
            break;
        }
        if (block.bytes > 0) {
            out.write(chunk.data(), static_cast<std::streamsize>(block.bytes));
            pageCounter.keep(chunk.data(), block.bytes);
        }
        if (block.status == StreamBlock::Status::Failed) {
            ctx.log.error("Unable to read print data: " + streamErrorText(in));
            result = RunResult::ReadFailed;
            break;
        }
        if (block.status == StreamBlock::Status::End)
            break;
        // The rest goes below the streams where the descriptors allow (the
        // kernel moves it without copying it through this process), with
        // the same cancel test per chunk and the same error lines. An input
        // kept for its count goes on through this loop.
        const std::function<bool()> cancelled = [&] { return ctx.cancel.cancelled(); };
        std::optional<FdCopyResult> rest;
        if (pageCounter.keepsCopy())
            rest = pageCounter.passRest(in, out, kCopyChunk, cancelled);
        if (!rest && !pageCounter.keepsCopy())
            rest = copyStreamRest(in, out, kCopyChunk, cancelled);
        if (rest) {
            if (rest->status == FdCopyResult::Status::Cancelled) {
                result = RunResult::Cancelled;
            } else if (rest->status == FdCopyResult::Status::ReadFailed) {
                ctx.log.error("Unable to read print data: " + std::string(std::strerror(rest->error)));
                result = RunResult::ReadFailed;
            }
            break;
        }
        block = readStreamBlock(in, chunk.data(), chunk.size());
    }

    // The trailer follows a read error too, so the device leaves PDF mode.
    out.write(kPjlTrailer.data(), static_cast<std::streamsize>(kPjlTrailer.size()));
    out.flush();
    if (ctx.cancel.cancelled())
        return RunResult::Cancelled;
    if (!out) {
        ctx.log.error("Unable to write print data: " + streamErrorText(out));
        return RunResult::WriteFailed;
    }
    // Pages are counted once the device has the whole PDF: one cut short
    // prints nothing.
    if (result == RunResult::Ok)
        logPages(job, pageCounter.result([&] { return ctx.cancel.cancelled(); }), ctx.log);
    return result;
}

} // namespace orv::pdf
