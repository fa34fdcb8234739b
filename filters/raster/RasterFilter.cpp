#include "filters/raster/RasterFilter.h"

#include "common/Cipher.h"
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/Ppd.h"
#include "common/UsageReport.h"
#include "filters/raster/LoginCipher.h"
#include "filters/raster/PageHeaderCheck.h"
#include "filters/raster/PageSetup.h"
#include "filters/raster/RasterInput.h"
#include "filters/raster/RasterRows.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <ostream>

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


// The buffers of one page, sized from its checked header.
struct PageBuffers {
    std::vector<std::uint8_t> row;    // packed 1-bit row
    std::vector<std::uint8_t> pixels; // 8-bit row as read
};

enum class PageOutcome { Done, Cancelled, Failed };

class RasterJob {
public:
    RasterJob(const RasterFilterContext& ctx, std::ostream& out, RasterState& state, RasterInput& input,
              std::optional<float> topOffset)
        : m_ctx(ctx), m_out(out), m_state(state), m_input(input), m_topOffset(topOffset)
    {
    }

    PageOutcome printPage(const cups_page_header2_t& h);

private:
    // A failed write is reported once, at the end of the job.
    bool writeFailed() const { return !m_out; }
    void endPclPage()
    {
        m_out << pclPageEnd(m_state);
        m_out.flush();
        m_ctx.cancel.disarm();
    }
    // The last row transfer went out whole. A page with a row on it is ended
    // and ejected; one without is only closed, so a cancel costs no blank
    // sheet. Then the printer reset; the job's trailer follows.
    PageOutcome cancelPage(bool rowSent)
    {
        if (rowSent) {
            endPclPage();
        } else {
            m_out << kRasterEnd;
            m_ctx.cancel.disarm();
        }
        m_out << kPrinterReset;
        return PageOutcome::Cancelled;
    }
    PageOutcome rowFailure(RasterInput::Status status, unsigned y, bool rowSent);

    const RasterFilterContext& m_ctx;
    std::ostream& m_out;
    RasterState& m_state;
    RasterInput& m_input;
    std::optional<float> m_topOffset;
    GlibcRandom m_random; // one sequence for the whole job, as an unseeded rand()
    // Every 8-bit page gets this tone curve, whatever its resolution.
    const ToneTable m_tone = buildToneTables(1.0f, 1.0f);
};

PageOutcome RasterJob::rowFailure(RasterInput::Status status, unsigned y, bool rowSent)
{
    if (status == RasterInput::Status::Cancelled || m_ctx.cancel.cancelled())
        return cancelPage(rowSent);
    if (status == RasterInput::Status::ReadError)
        m_ctx.log.error("Unable to read raster data: " + std::string(std::strerror(m_input.lastErrno())));
    else
        m_ctx.log.format("ERROR: Raster data ends inside page %d (row %u)\n", m_state.pageNumber, y);
    endPclPage();
    return PageOutcome::Failed;
}

PageOutcome RasterJob::printPage(const cups_page_header2_t& h)
{
    m_ctx.cancel.arm();
    m_out << pclPageSetup(m_state, h, m_topOffset);

    const bool eightBit = h.cupsBitsPerColor == 8;
    const int bitsPerColor = eightBit ? 1 : static_cast<int>(h.cupsBitsPerColor);
    const std::size_t bpl = h.cupsBytesPerLine;
    const std::size_t width = h.cupsWidth;
    const std::size_t packedBytes = (width + 7) / 8;
    const int compression = rowCompression(h);

    // Page buffers: refused beyond the limit, and an allocation failure is a
    // failed job, not a crash.
    const std::size_t need = bpl + (eightBit ? bpl + 2 * (width + 4) * sizeof(std::int32_t) : 0)
        + (compression ? 2 * bpl : 0);
    PageBuffers buffers;
    std::optional<ErrorDiffuser> diffuser;
    std::optional<RowWriter> writer;
    try {
        if (need > m_ctx.pageMemoryLimit)
            throw std::bad_alloc();
        buffers.row.assign(std::max(bpl, packedBytes), 0);
        if (eightBit) {
            buffers.pixels.assign(bpl, 0);
            if (m_state.colorPlanes == 1)
                diffuser.emplace(width, m_tone, m_random);
        }
        writer.emplace(m_out, compression, bpl);
    } catch (const std::bad_alloc&) {
        m_ctx.log.format("ERROR: Unable to allocate memory for page %d\n", m_state.pageNumber);
        endPclPage();
        return PageOutcome::Failed;
    }

    for (unsigned y = 0; y < h.cupsHeight; ++y) {
        if (m_ctx.cancel.cancelled())
            return cancelPage(writer->rowSent());
        if (y % 128 == 0)
            m_ctx.log.format("INFO: Printing page %d, %d%% complete...\n", m_state.pageNumber,
                             static_cast<int>(std::uint64_t(y) * 100 / h.cupsHeight));
        std::uint8_t* target = eightBit ? buffers.pixels.data() : buffers.row.data();
        RasterInput::Status status = m_input.readRow(target, h.cupsBytesPerLine);
        if (status != RasterInput::Status::Page)
            return rowFailure(status, y, writer->rowSent());

        if (m_state.colorPlanes == 1) {
            std::size_t len = bpl;
            if (eightBit) {
                diffuser->diffuseLine(std::span<std::uint8_t>(buffers.pixels.data(), width), y);
                packTo1Bit(buffers.pixels.data(), buffers.row.data(), width);
                len = packedBytes;
            }
            const std::uint8_t* row = buffers.row.data();
            if (isBlankRow(std::span<const std::uint8_t>(row, len)))
                writer->addBlankRow();
            else
                writer->writeRasterLine(std::span<const std::uint8_t>(row, len), width, bitsPerColor);
        } else {
            writer->writeRasterRow(std::span<const std::uint8_t>(buffers.pixels.data(), bpl), 'W');
        }
        if (writeFailed()) {
            m_ctx.cancel.disarm();
            return PageOutcome::Failed;
        }
    }
    if (m_ctx.cancel.cancelled())
        return cancelPage(writer->rowSent());
    endPclPage();
    return writeFailed() ? PageOutcome::Failed : PageOutcome::Done;
}

} // namespace

RasterResult runRasterFilter(const RasterFilterContext& ctx, int stdinFd, std::ostream& out)
{
    ctx.log.write("Starting orvfilter_pcl\n");
    traceArguments(ctx);
    if (!ctx.validArgumentCount(true)) {
        ctx.log.write(kUsageLine);
        return RasterResult::BadArguments;
    }

    const std::string rawOptions(ctx.options());
    OptionList options(rawOptions);
    collationFromStandardOption(options);

    UniqueFd file(ctx.args.size() == 7 ? openReadOnly(ctx.args[6]) : -1);
    if (ctx.args.size() == 7 && !file) {
        ctx.log.format("ERROR: Unable to open raster file - : %s\n", std::strerror(errno));
        return RasterResult::InputUnopenable;
    }
    const int inputFd = file ? file.get() : stdinFd;

    RasterState state;
    if (ctx.deviceFlags) {
        DeviceFlags flags = ctx.deviceFlags(ctx.args[0]);
        state.sfpDevice = flags.sfpDevice;
        state.monoDevice = flags.monoDevice;
    }

    RasterInput input(inputFd, [&ctx] { return ctx.cancel.cancelled(); });
    RasterInput::Status openStatus = input.open();

    PpdHandle ppd = openPpdWithDefaults(ctx.ppdEnv());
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

    RasterJob job(ctx, out, state, input, firstSizeTopOffset(ppd.get()));
    bool failed = false;
    bool cancelled = false;
    RasterInput::Status status = openStatus;
    if (openStatus == RasterInput::Status::Malformed) {
        ctx.log.error("Unable to read raster data: the input is not a CUPS raster stream");
        failed = true;
    } else if (openStatus == RasterInput::Status::ReadError) {
        ctx.log.error("Unable to read raster data: " + std::string(std::strerror(input.lastErrno())));
        failed = true;
    }

    cups_page_header2_t header;
    while (!failed && openStatus == RasterInput::Status::Page) {
        std::memset(&header, 0, sizeof header);
        status = input.readHeader(header);
        if (status == RasterInput::Status::End)
            break;
        if (status != RasterInput::Status::Page) {
            if (status == RasterInput::Status::Cancelled)
                break; // between pages SIGTERM is not taken; the input is gone
            if (status == RasterInput::Status::ReadError)
                ctx.log.error("Unable to read raster data: " + std::string(std::strerror(input.lastErrno())));
            else if (status == RasterInput::Status::Truncated)
                ctx.log.format("ERROR: Raster data ends inside the header of page %d\n", state.pageNumber + 1);
            else
                ctx.log.format("ERROR: Page %d has a damaged page header\n", state.pageNumber + 1);
            failed = true;
            break;
        }
        if (auto problem = checkPageHeader(header, state.pageNumber == 0 ? 0 : state.colorPlanes)) {
            ctx.log.format("ERROR: Page %d cannot be printed: %s\n", state.pageNumber + 1, problem->c_str());
            failed = true;
            break;
        }

        ++state.pageNumber;
        if (state.pageNumber == 1) {
            ctx.log.page(1, static_cast<int>(header.NumCopies));
            JobHeaderInput in{rawOptions, ctx.title(), ctx.user(), options, header, settings,
                              ctx.clock,  ctx.log,    decipherStored, decipherOption};
            writeJobHeader(out, in, state);
        }
        PageOutcome outcome = job.printPage(header);
        if (outcome == PageOutcome::Cancelled) {
            cancelled = true;
            break;
        }
        if (outcome == PageOutcome::Failed) {
            failed = true;
            break;
        }
    }
    // A cancelled job ends as a job too, so the printer leaves it cleanly.
    writeJobTrailer(out, state);
    out.flush();
    if (cancelled)
        return RasterResult::Cancelled;
    if (!out) {
        ctx.log.error("Unable to write print data: " + streamErrorText(out));
        return RasterResult::Failed;
    }
    if (failed)
        return RasterResult::Failed;
    if (state.pageNumber == 0) {
        ctx.log.write("ERROR: No pages found!\n");
        return RasterResult::NoPages;
    }
    ctx.log.write("INFO: Ready to print.\n");
    return RasterResult::Printed;
}

} // namespace orv::raster
