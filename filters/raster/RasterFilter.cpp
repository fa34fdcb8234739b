#include "filters/raster/RasterFilter.h"

#include "common/Cipher.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/Ppd.h"
#include "common/UsageReport.h"
#include "filters/raster/LoginCipher.h"
#include "filters/raster/PageHeaderCheck.h"
#include "filters/raster/PagePrinter.h"
#include "filters/raster/PageSetup.h"
#include "filters/raster/RasterInput.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace orv::raster {

namespace {

void traceArguments(const RasterFilterContext& ctx)
{
    for (std::size_t i = 0; i < 7; ++i) {
        std::string value;
        if (i >= ctx.args.size())
            value = "(null)";
        else if (i == 5)
            value = forLog(hideSecretOptions(ctx.args[i]));
        else
            value = forLog(ctx.args[i]);
        ctx.log.format("arg%zu %s\n", i + 1, value.c_str());
    }
}

// Adds the default choice of every option of the PPD's top-level groups that
// the job does not set.
void addPpdDefaults(ppd_file_t* ppd, OptionList& options)
{
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int i = 0; i < group.num_options; ++i) {
            const ppd_option_t& option = group.options[i];
            if (!options.has(option.keyword))
                options.add(option.keyword, option.defchoice);
        }
    }
}

int choiceCode(const OptionList& o, const char* name, std::initializer_list<const char*> choices, int absent)
{
    const char* value = o.get(name);
    if (!value)
        return absent;
    int code = 0;
    for (const char* c : choices) {
        if (std::strcmp(value, c) == 0)
            return code;
        ++code;
    }
    return -1;
}

void sendUsage(const RasterFilterContext& ctx, const SettingsFile& settings, const OptionList& o,
               const ppd_file_t* ppd)
{
    const std::string user(ctx.user());
    if (!ctx.usage.consented(user))
        return;
    UsageReport report;
    report.userName = user;
    if (ppd && ppd->modelname)
        report.printerModel = ppd->modelname;
    // A job without a Duplex option prints one-sided; an unknown colour model
    // sends no colour event.
    report.duplexMode = choiceCode(o, "Duplex", {"None", "DuplexNoTumble", "DuplexTumble"}, 0);
    report.colorMode = choiceCode(o, "ColorModel", {"RGB", "Gray"}, -1);
    report.tonerSave = onUnless(o.find("Tosp"), "Off");
    report.pdl = 1;
    report.staple = onUnless(o.find("Stpl"), "None");
    report.punch = onUnless(o.find("Pnch"), "None");
    report.jobAccounting = settings.value("CustomAccountID", kSettingBytes) ? 1 : 0;
    report.userLogin = settings.value("UserLoginName", kSettingBytes) ? 1 : 0;
    ctx.usage.send(report);
}

// What the page loop does next.
enum class Next { Page, End, Failed };

// The start of the stream: a page follows, or the stream is empty, or it
// cannot be read (the error line written).
Next streamStart(RasterInput::Status openStatus, const RasterInput& input, Logger& log)
{
    switch (openStatus) {
    case RasterInput::Status::Page:
        return Next::Page;
    case RasterInput::Status::Malformed:
        log.error(unreadableInput("the input is not a CUPS raster stream"));
        return Next::Failed;
    case RasterInput::Status::ReadError:
        log.error(input.readErrorMessage());
        return Next::Failed;
    default:
        return Next::End;
    }
}

// Reads the next page header and checks it before any row is read; says on
// the log why a page cannot be printed.
Next nextPageHeader(RasterInput& input, const RasterState& state, cups_page_header2_t& header, Logger& log)
{
    const std::string page = std::to_string(state.pageNumber + 1);
    std::memset(&header, 0, sizeof header);
    switch (input.readHeader(header)) {
    case RasterInput::Status::Page:
        break;
    case RasterInput::Status::End:
    case RasterInput::Status::Cancelled: // between pages SIGTERM is not taken; the input is gone
        return Next::End;
    case RasterInput::Status::ReadError:
        log.error(input.readErrorMessage());
        return Next::Failed;
    case RasterInput::Status::Truncated:
        log.error("Raster data ends inside the header of page " + page);
        return Next::Failed;
    default:
        log.error("Page " + page + " has a damaged page header");
        return Next::Failed;
    }
    if (auto problem = checkPageHeader(header, state.pageNumber == 0 ? 0 : state.job.colorPlanes)) {
        log.error("Page " + page + " cannot be printed: " + *problem);
        return Next::Failed;
    }
    return Next::Page;
}

} // namespace

RasterResult runRasterFilter(const RasterFilterContext& ctx, int stdinFd, std::ostream& out)
{
    // Arguments, traced before they are counted.
    ctx.log.write("Starting orvfilter_pcl\n");
    traceArguments(ctx);
    if (!ctx.validArgumentCount(true)) {
        ctx.log.error(kUsage);
        return RasterResult::BadArguments;
    }

    // Options: the job's own first, so no PPD default outvotes its collation.
    // The header also reads some of them as the job alone carries them.
    const std::string rawOptions(ctx.options());
    const OptionList jobOptions(rawOptions);
    OptionList options(rawOptions);
    collationFromStandardOption(options);

    // Input: the raster file, else standard input.
    UniqueFd file(ctx.args.size() == 7 ? openReadOnly(ctx.args[6]) : -1);
    if (ctx.args.size() == 7 && !file) {
        const int openErrno = errno;
        ctx.log.error(std::string("Unable to open raster file - : ") + std::strerror(openErrno));
        return RasterResult::InputUnopenable;
    }
    const int inputFd = file ? file.get() : stdinFd;

    // Set-up: the device flags, the raster stream, the PPD's defaults and the
    // usage report, all before any printer data.
    RasterState state;
    if (ctx.deviceFlags)
        state.device = ctx.deviceFlags(ctx.args[0]);

    RasterInput input(inputFd, [&ctx] { return ctx.cancel.cancelled(); });
    const RasterInput::Status openStatus = input.open();

    PpdHandle ppd = openFilterPpd(ctx.ppdEnv(), ctx.log);
    if (ppd)
        addPpdDefaults(ppd.get(), options);

    // A hand run ("./orvfilter_pcl" as queue name) takes USER and the PPD's base
    // name; every lookup writes the path on the log.
    const SettingsFile settings = ctx.settingsFile(SettingsPathRule::HandRunFromEnvironmentTraced);
    sendUsage(ctx, settings, options, ppd.get());

    const Decipher decipherStored = ctx.decipherStored
        ? ctx.decipherStored
        : Decipher([](std::string_view field) { return decryptString(field); });
    const Decipher decipherOption = ctx.decipherOption
        ? ctx.decipherOption
        : Decipher([](std::string_view hex) { return loginOptionDecipher(hex); });

    // Page loop; the job header goes out with the first page.
    PagePrinter printer(out, state, input, firstSizeTopOffset(ppd.get()), ctx.log, ctx.cancel, ctx.pageMemoryLimit);
    PageOutcome outcome = PageOutcome::Done;
    cups_page_header2_t header;
    Next next = streamStart(openStatus, input, ctx.log);
    while (next == Next::Page) {
        next = nextPageHeader(input, state, header, ctx.log);
        if (next != Next::Page)
            break;
        ++state.pageNumber;
        if (state.pageNumber == 1) {
            const JobHeaderInput in{jobOptions, ctx.title(), ctx.user(), options, header, settings,
                                    ctx.clock,  ctx.log,     decipherStored, decipherOption};
            const JobHeaderPlan plan = planJobHeader(in, state.device);
            state.job = plan.job;
            out << buildJobHeader(plan);
        }
        outcome = printer.printPage(header);
        // A page is counted, with the copies the device makes of it, once its
        // end has gone out: the scheduler adds them up for its accounting and
        // quotas, which a page a cancel closed before the paper must not reach.
        if (printer.pageEnded())
            ctx.log.page(state.pageNumber, static_cast<int>(header.NumCopies));
        if (outcome != PageOutcome::Done)
            break;
    }

    // Shut down: the trailer ends every job, a cancelled one too, so the
    // printer leaves it cleanly.
    writeJobTrailer(out, state);
    out.flush();
    if (outcome == PageOutcome::Cancelled)
        return RasterResult::Cancelled;
    if (!out) {
        ctx.log.error("Unable to write print data: " + streamErrorText(out));
        return RasterResult::Failed;
    }
    if (next == Next::Failed || outcome == PageOutcome::Failed)
        return RasterResult::Failed;
    if (state.pageNumber == 0) {
        ctx.log.error("No pages found!");
        return RasterResult::NoPages;
    }
    ctx.log.info("Ready to print.");
    return RasterResult::Printed;
}

} // namespace orv::raster
