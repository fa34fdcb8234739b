#include "filters/pdf/PdfFilter.h"

#include "common/CancelSignal.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/Numbers.h"
#include "common/OptionFile.h"
#include "common/PathCheck.h"
#include "common/Ppd.h"
#include "common/UsageReport.h"
#include "filters/pdf/PdfJob.h"
#include "filters/pdf/PjlHeader.h"

#include <istream>
#include <ostream>
#include <vector>

namespace orv::pdf {

namespace {

// Chunk of the pass-through: large enough for few system calls, fixed so
// memory does not grow with the job.
constexpr std::size_t kCopyChunk = 256 * 1024;

} // namespace

bool validArgumentCount(std::size_t argc)
{
    return argc == 6 || argc == 7;
}

std::optional<std::string> pdfSettingsPath(const PdfFilterContext& ctx)
{
    const std::string user = ctx.args.size() > 2 ? ctx.args[2] : std::string();
    std::optional<std::string> queue;
    if (!ctx.args.empty() && !ctx.args[0].empty() && ctx.args[0].find("./orvfilter_pcl") == std::string::npos)
        queue = ctx.args[0];
    else
        queue = ppdBaseName(ctx.ppdPath ? ctx.ppdPath->c_str() : nullptr, ctx.log);
    if (!queue)
        return std::nullopt;
    return settingsFilePath(ctx.dataRoot, user, *queue);
}

RunResult runPdfFilter(const PdfFilterContext& ctx, std::istream& in, std::ostream& out)
{
    auto arg = [&](std::size_t i) -> std::string_view {
        return i < ctx.args.size() ? std::string_view(ctx.args[i]) : std::string_view();
    };

    PpdHandle ppd = openPpdWithDefaults(ctx.ppdPath ? ctx.ppdPath->c_str() : nullptr);
    const SettingsFile settings(pdfSettingsPath(ctx), FileOwners::ofUser(arg(2)), &ctx.log);
    PdfJob job = newPdfJob(arg(3), arg(2), parseDecimal(arg(4)), arg(5), ppd.get(), settings);

    // With consent the usage report goes out before the first byte of printer data.
    if (ctx.usage.consented(arg(2)))
        ctx.usage.send(makeUsageReport(job, arg(2)));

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
        if (block.bytes > 0)
            out.write(chunk.data(), static_cast<std::streamsize>(block.bytes));
        if (block.status == StreamBlock::Status::Failed) {
            ctx.log.error("Unable to read print data: " + streamErrorText(in));
            result = RunResult::ReadFailed;
            break;
        }
        if (block.status == StreamBlock::Status::End)
            break;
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
    return result;
}

} // namespace orv::pdf
