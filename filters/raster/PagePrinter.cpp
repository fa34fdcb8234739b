/*
 * Prints one raster page per printPage call. It writes the PCL page set-up, sizes the page buffers
 * from the header, then reads each row through RasterInput. Each row is inverted, converted, or
 * diffused and packed, then handed to a RowWriter, which sends it or records it as blank. The
 * cancel signal is armed when a page starts and disarmed by every exit that ends or closes the
 * page and by a failed write. m_pageEnded records whether the page end reached a good stream;
 * runRasterFilter reads it to decide whether to count the page.
 */
#include "filters/raster/PagePrinter.h"

#include "common/CancelSignal.h"
#include "common/Logger.h"
#include "filters/raster/ColorConversion.h"
#include "filters/raster/PageHeaderCheck.h"
#include "filters/raster/PageSetup.h"
#include "filters/raster/RowCompression.h"
#include "filters/raster/RowWriter.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace orv::raster {

namespace {

// The buffers of one page, sized from its checked header.
struct PageBuffers {
    std::vector<std::uint8_t> row;    // 1- or 2-bit row as read, or packed from 8 bits
    std::vector<std::uint8_t> pixels; // 8-bit row as read
    std::vector<std::uint8_t> rgb;    // a CMYK row converted to RGB
};

} // namespace

PagePrinter::PagePrinter(std::ostream& out, const RasterState& state, RasterInput& input,
                         std::optional<float> topOffset, Logger& log, CancelSignal& cancel,
                         std::size_t pageMemoryLimit)
    : m_out(out), m_state(state), m_input(input), m_topOffset(topOffset), m_log(log), m_cancel(cancel),
      m_pageMemoryLimit(pageMemoryLimit)
{
}

void PagePrinter::endPclPage()
{
    m_out << pclPageEnd(m_state);
    m_out.flush();
    // True only if the stream is still good after the flush, so a page whose end failed to write
    // is not counted.
    m_pageEnded = static_cast<bool>(m_out);
    m_cancel.disarm();
}

// The last row transfer went out whole. A page with a row on it is ended and
// ejected; one without is only closed, so a cancel costs no blank sheet. Then
// the printer reset; the job's trailer follows.
PageOutcome PagePrinter::cancelPage(bool rowSent)
{
    if (rowSent) {
        endPclPage();
    } else {
        m_out << kRasterEnd;
        m_cancel.disarm();
    }
    m_out << kPrinterReset;
    return PageOutcome::Cancelled;
}

// A cancel is checked before the read status, since a read interrupted by the cancel returns
// Cancelled. Other failures are logged, and the page is still ended so the device sees a closed
// page.
PageOutcome PagePrinter::rowFailure(RasterInput::Status status, unsigned y, bool rowSent)
{
    if (status == RasterInput::Status::Cancelled || m_cancel.cancelled())
        return cancelPage(rowSent);
    if (status == RasterInput::Status::ReadError)
        m_log.error(m_input.readErrorMessage());
    else
        m_log.error("Raster data ends inside page " + std::to_string(m_state.pageNumber) + " (row "
                    + std::to_string(y) + ")");
    endPclPage();
    return PageOutcome::Failed;
}

PageOutcome PagePrinter::printPage(const cups_page_header2_t& h)
{
    // Reset first so pageEnded never reports an earlier page.
    m_pageEnded = false;
    m_cancel.arm();
    m_out << pclPageSetup(m_state, h, m_topOffset);

    // Relies on checkPageHeader having accepted the header, so pageKindOf yields a kind.
    const PageKind kind = *pageKindOf(h);
    const bool eightBit = h.cupsBitsPerColor == 8;
    // 8-bit rows are diffused and packed to 1 bit before sending, so they go out at 1 bit per
    // colour.
    const int bitsPerColor = eightBit ? 1 : static_cast<int>(h.cupsBitsPerColor);
    const std::size_t bpl = h.cupsBytesPerLine;
    const std::size_t width = h.cupsWidth;
    // Bytes of a 1-bit row of width pixels; e.g. width 4961 gives (4961+7)/8 = 621.
    const std::size_t packedBytes = (width + 7) / 8;
    const std::size_t rgbBytes = kind == PageKind::CmykToRgb ? 3 * width : 0;
    const int compression = rowCompression(h);

    // Page buffers: refused beyond the limit, and an allocation failure is a
    // failed job, not a crash.
    const std::size_t need = bpl + (eightBit ? bpl + 2 * (width + 4) * sizeof(std::int32_t) : 0) + rgbBytes
        + (bitsPerColor == 2 ? 2 * packedBytes : 0) + (compression ? 2 * bpl : 0);
    PageBuffers buffers;
    std::optional<ErrorDiffuser> diffuser;
    std::optional<RowWriter> writer;
    try {
        // Exceeding the limit throws the same bad_alloc as a failed allocation, so both take one
        // failure path.
        if (need > m_pageMemoryLimit)
            throw std::bad_alloc();
        // Holds either the row as read or the packed 8-bit row, hence the larger of the two sizes.
        buffers.row.assign(std::max(bpl, packedBytes), 0);
        if (eightBit) {
            buffers.pixels.assign(bpl, 0);
            // Only single-plane 8-bit pages are diffused; the diffuser uses the job-wide tone
            // table and random sequence.
            if (m_state.job.colorPlanes == 1)
                diffuser.emplace(width, m_tone, m_random);
        }
        buffers.rgb.assign(rgbBytes, 0);
        // For 2-bit rows the writer gets the packed plane size, since they go out as two bit
        // planes; other depths pass 0.
        writer.emplace(m_out, compression, bpl, bitsPerColor == 2 ? packedBytes : 0);
    } catch (const std::bad_alloc&) {
        m_log.error("Unable to allocate memory for page " + std::to_string(m_state.pageNumber));
        endPclPage();
        return PageOutcome::Failed;
    }

    for (unsigned y = 0; y < h.cupsHeight; ++y) {
        if (m_cancel.cancelled())
            return cancelPage(writer->rowSent());
        // Progress is logged every 128 rows. The product is taken in 64 bits so y*100 cannot
        // overflow; e.g. y=256 of 7016 rows logs 3%.
        if (y % 128 == 0)
            m_log.info("Printing page " + std::to_string(m_state.pageNumber) + ", "
                       + std::to_string(static_cast<int>(std::uint64_t(y) * 100 / h.cupsHeight)) + "% complete...");
        std::uint8_t* target = eightBit ? buffers.pixels.data() : buffers.row.data();
        RasterInput::Status status = m_input.readRow(target, h.cupsBytesPerLine);
        // Any status but Page, including a cancel seen during the read, leaves the row loop.
        if (status != RasterInput::Status::Page)
            return rowFailure(status, y, writer->rowSent());

        // Rows where 0 is black become black rows, CMY rows RGB rows.
        if (kind == PageKind::InvertedBlack || kind == PageKind::InvertedRgb)
            invertRow(std::span<std::uint8_t>(target, bpl), width, h.cupsBitsPerPixel);

        if (m_state.job.colorPlanes == 1) {
            std::size_t len = bpl;
            if (eightBit) {
                diffuser->diffuseLine(std::span<std::uint8_t>(buffers.pixels.data(), width), y);
                packTo1Bit(buffers.pixels.data(), buffers.row.data(), width);
                len = packedBytes;
            }
            const std::uint8_t* row = buffers.row.data();
            // Blank rows are not transferred; the writer only records them.
            if (isBlankRow(std::span<const std::uint8_t>(row, len)))
                writer->addBlankRow();
            else
                writer->writeRasterLine(std::span<const std::uint8_t>(row, len), width, bitsPerColor);
        } else if (kind == PageKind::CmykToRgb) {
            cmykToRgb(buffers.pixels.data(), buffers.rgb.data(), width);
            // Three bytes per pixel, so the row length is rgbBytes rather than bpl.
            writer->writeRasterRow(std::span<const std::uint8_t>(buffers.rgb.data(), rgbBytes), 'W');
        } else {
            writer->writeRasterRow(std::span<const std::uint8_t>(buffers.pixels.data(), bpl), 'W');
        }
        // After a failed write the page is not ended, so pageEnded stays false and the page is not
        // counted.
        if (writeFailed()) {
            m_cancel.disarm();
            return PageOutcome::Failed;
        }
    }
    // A cancel after the last row still closes through cancelPage instead of ending normally.
    if (m_cancel.cancelled())
        return cancelPage(writer->rowSent());
    endPclPage();
    // The page end itself can fail to write, which also makes the page Failed.
    return writeFailed() ? PageOutcome::Failed : PageOutcome::Done;
}

} // namespace orv::raster
