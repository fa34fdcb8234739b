#include "filters/postscript/PsFilter.h"

#include "common/Clock.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "filters/postscript/FirstPass.h"
#include "filters/postscript/JobHeader.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/PageEngine.h"
#include "filters/postscript/PageLines.h"
#include "filters/postscript/Prolog.h"
#include "filters/postscript/QueuePpd.h"
#include "filters/postscript/Setup.h"
#include "filters/postscript/Spool.h"
#include "filters/postscript/UsageFields.h"
#include "filters/postscript/UserSettings.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace orv::ps {

namespace {

// The monochrome transfer feature; no job option combination produces one, so
// its reserved places stay empty.
constexpr std::string_view kTransfer = "";

// The document behind the job header, phase by phase; a cancel stops it
// between the phases and inside the pages. The page lines count the pages as
// they go out. Gives the page sides the page engine added to the document's own.
int writeDocument(const PsFilterContext& ctx, Spool& spool, std::ostream& out, const JobChoices& choices,
                   DocumentFacts& document, const UserSettings& settings,
                   PageLines& pageLines)
{
    const std::function<bool()> cancelled = [&ctx] { return ctx.cancel.cancelled(); };
    RunFlags flags;
    writeDocumentHeader(spool, out, choices, settings, flags, ctx.clock);
    if (cancelled())
        return 0;
    writeProlog(spool, out, choices, document, flags);
    if (cancelled())
        return 0;
    const SheetMedia media = writeSetup(spool, out, choices, document, settings, flags, kTransfer);
    if (cancelled())
        return 0;
    pageLines.sent(out, spool.offset(), 0);
    int added = 0;
    if (pagesGoThroughEngine(choices))
        added = processPages(spool, out, choices, document, media, kTransfer, cancelled, pageLines);
    if (!cancelled())
        spool.copyRestTo(out, cancelled, [&](std::uint64_t at) { pageLines.sent(out, at, added); });
    return added;
}

} // namespace

Invocation classifyArguments(const std::vector<std::string>& args)
{
    if (args.size() == 2 && args[1] == "--version")
        return Invocation::Version;
    if (args.size() == 6 || args.size() == 7)
        return Invocation::Run;
    return Invocation::Invalid;
}

RunResult runPsFilter(const PsFilterContext& ctx, std::istream& in, std::ostream& out)
{
    JobOptions options = JobOptions::parse(ctx.options());

    // Spool the job: the rules read it twice.
    std::string error;
    std::unique_ptr<Spool> spool = Spool::create(ctx.tempDir, error);
    if (!spool) {
        ctx.log.error("Unable to create spool file: " + error);
        return RunResult::SpoolFailed;
    }
    switch (spool->fill(in, error)) {
    case Spool::FillResult::Ok:
        break;
    case Spool::FillResult::ReadFailed:
        ctx.log.error("Unable to read print data: " + error);
        return RunResult::ReadFailed;
    case Spool::FillResult::WriteFailed:
        ctx.log.error("Unable to write spool file: " + error);
        return RunResult::SpoolFailed;
    }

    // First pass: the document's own feature choices and its pages.
    auto readFailed = [&]() {
        ctx.log.error(std::string("Unable to read spool file: ") + std::strerror(spool->readErrno()));
        return RunResult::SpoolFailed;
    };
    if (!spool->rewind())
        return readFailed();
    if (!startsAsPostScript(*spool)) {
        if (spool->readFailed())
            return readFailed();
        ctx.log.error("Print data is not a PostScript job");
        return RunResult::NotPostScript;
    }
    if (!spool->rewind())
        return readFailed();
    DocumentFacts document = scanSpool(*spool, options);
    if (spool->readFailed() || !spool->rewind())
        return readFailed();

    // The job's choices from the options, then the user's settings file.
    const std::string watermarkDefault = defaultChoiceCode(ctx.ppd, "Wtxt");
    JobArguments jobArgs{ctx.arg(1), ctx.user(), ctx.title(), ctx.options(), ctx.markerDir, watermarkDefault};
    UserSettings settings(ctx.settingsFile(SettingsPathRule::Arguments), isLocalAccount(ctx.user()));
    JobChoices choices = parseJobOptions(options, jobArgs, ctx.log);
    applyOptionFileOverrides(choices, settings);

    // The usage report goes before the first byte of printer data.
    if (ctx.usage.consented(ctx.user()))
        ctx.usage.send(buildUsageReport(ctx.user(), options, ctx.ppd, settings));

    // From the job header on, a cancel ends the job as a job: the document
    // stops where it is and the device still gets the job's end, as it does
    // after a read failure.
    ctx.cancel.arm();
    put(out, buildJobHeader(choices, options, settings));
    PageLines pageLines(ctx.log, document.pageStarts, document.deviceCopies);
    const int sheetsAdded = writeDocument(ctx, *spool, out, choices, document, settings, pageLines);
    put(out, kJobTrailer);
    out.flush();

    // A cancel that came once the whole document was out stopped nothing:
    // every page reached the device and is counted. Before that, the pages
    // that went out whole are counted already.
    if (ctx.cancel.cancelled()) {
        if (out && pageLines.writtenTo() >= spool->size())
            pageLines.finish(sheetsAdded);
        return RunResult::Cancelled;
    }
    if (spool->readFailed())
        return readFailed();
    if (!out) {
        ctx.log.error("Unable to write print data: " + streamErrorText(out));
        return RunResult::WriteFailed;
    }
    // The whole job went out: the last page and the sides not yet counted.
    if (pageLines.counting())
        pageLines.finish(sheetsAdded);
    else
        ctx.log.warning("Pages not counted: the job has no page comments");
    return RunResult::Ok;
}

} // namespace orv::ps
