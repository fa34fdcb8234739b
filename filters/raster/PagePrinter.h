#pragma once

#include "filters/raster/Dithering.h"
#include "filters/raster/GlibcRandom.h"
#include "filters/raster/RasterInput.h"
#include "filters/raster/RasterState.h"

#include <cups/raster.h>

#include <cstddef>
#include <optional>
#include <ostream>

namespace orv {
class CancelSignal;
class Logger;
}

namespace orv::raster {

enum class PageOutcome {
    Done,      // the page was printed and ended
    Cancelled, // the page was closed, the printer reset; the trailer follows
    Failed,    // bad input, no memory or a failed write; the page was ended, the reason logged
};

// Prints the pages of one job: per page the PCL set-up, the page buffers,
// each row read, inverted (W, sGray, CMY) or converted (CMYK to RGB),
// diffused and packed (8-bit black), blank rows skipped and the others sent
// as row transfers (2-bit black as two bit planes), then the page end. The cancel is armed
// while a page is written and checked between rows.
class PagePrinter {
public:
    PagePrinter(std::ostream& out, const RasterState& state, RasterInput& input, std::optional<float> topOffset,
                Logger& log, CancelSignal& cancel, std::size_t pageMemoryLimit);

    // The page of this header, which checkPageHeader accepted; state.pageNumber
    // is its number.
    PageOutcome printPage(const cups_page_header2_t& header);

    // The last page's end (its form feed, or the back-side command of a
    // duplex front) has gone out to the device: the page reaches the paper.
    // Not so for a page a cancel closed before it had a row, nor for one
    // whose writes failed.
    bool pageEnded() const { return m_pageEnded; }

private:
    // A failed write is reported once, at the end of the job.
    bool writeFailed() const { return !m_out; }
    void endPclPage();
    PageOutcome cancelPage(bool rowSent);
    PageOutcome rowFailure(RasterInput::Status status, unsigned y, bool rowSent);

    std::ostream& m_out;
    const RasterState& m_state;
    RasterInput& m_input;
    std::optional<float> m_topOffset;
    Logger& m_log;
    CancelSignal& m_cancel;
    std::size_t m_pageMemoryLimit;
    bool m_pageEnded = false;
    GlibcRandom m_random; // one sequence for the whole job, as an unseeded rand()
    // Every 8-bit page gets this tone curve, whatever its resolution.
    const ToneTable m_tone = buildToneTables(1.0f, 1.0f);
};

} // namespace orv::raster
