#include "filters/postscript/CoverSheets.h"

#include "filters/postscript/JobState.h"
#include "filters/postscript/PageBlocks.h"
#include "filters/postscript/SheetWriter.h"

#include <bit>
#include <cstdlib>

namespace orv::ps {

namespace {

// The cover sides the document's pages are printed on.
int printedSides(int covers, int which)
{
    return std::popcount(static_cast<unsigned>(covers & which));
}

bool both(int covers, int bits)
{
    return (covers & bits) == bits;
}

} // namespace

CoverSheets::CoverSheets(const JobChoices& choices, const DocumentFacts& document, const SheetMedia& media,
                         const SheetWriter& sheets)
    : m_sheets(sheets), m_frontAndBackCovers(choices.frontAndBackCovers), m_duplex(choices.duplex()),
      m_covers(coverModeFor(choices, document)), m_frontCover(media.frontCoverStr),
      m_backCover(media.backCoverStr), m_ownPaper(media.cvmediaStr)
{
}

void CoverSheets::start(std::ostream& out)
{
    writeStartSheet(out);
    startCounting();
}

// Either a whole blank cover sheet, or the cover paper selected for the
// first pages (the front cover's end gives the job's paper back).
void CoverSheets::writeStartSheet(std::ostream& out)
{
    if (m_covers == 0)
        return;
    const std::string& pageEnd = m_sheets.pageEnd();
    const std::string& transfer = m_sheets.transfer();
    const int pageCount = m_sheets.pageCount();
    const bool front = m_covers & kFrontPrinted, back = m_covers & kBackPrinted;
    const std::string save = std::string("\n") + kSaveDevice;
    if (m_covers & kBlankCovers) {
        std::string sheet = m_frontCover;
        if (m_duplex)
            sheet = (pageEnd == "ESPshowpage" ? "\n" : "") + sheet + pageEnd + "\n" + transfer + "\n";
        m_sheets.put(out, save + sheet + "setpagedevice\nrestore\n");
        m_sheets.put(out, m_ownPaper + "\n");
    } else if (m_frontAndBackCovers && !back) {
        // Pages on the front cover; the blank back cover ejects its sides.
        m_backCover += pageEnd + "\n";
        if (m_duplex)
            m_backCover += pageEnd + "\n";
        m_sheets.put(out, save + m_frontCover + "\n");
    } else if (m_frontAndBackCovers && !front) {
        // A blank front cover; pages on the back cover.
        std::string pageEnds = pageEnd + "\n";
        if (m_duplex)
            pageEnds += pageEnd + "\n";
        m_sheets.put(out, save + "\n" + m_frontCover + "\n" + pageEnds + transfer + "\n" + kRestoreDevice);
        m_sheets.put(out, m_ownPaper);
        if ((pageCount == 2 && both(m_covers, kBackPrinted)) || (pageCount == 1 && back))
            m_sheets.put(out, m_backCover);
    } else if (front) {
        m_sheets.put(out, save + m_frontCover + "\n");
    }
}

// Fits the cover mode to a document shorter than its covers need and sets
// what the cover work waits for.
void CoverSheets::startCounting()
{
    const int pageCount = m_sheets.pageCount();
    const int onCovers = printedSides(m_covers, kFrontPrinted | kBackPrinted);
    m_bodyPages = pageCount - onCovers;
    const int missing = onCovers - pageCount;
    if (missing == 2) {
        m_covers = pageCount == 1 ? kFrontOutside : kFrontPrinted;
    } else if (missing == 3) {
        m_covers = kFrontOutside;
    } else if (missing == 1) {
        if (pageCount == 1)
            m_covers = kFrontOutside;
        else if (pageCount == 2)
            m_covers &= ~kBackPrinted;
        else
            m_covers &= ~kBackOutside;
    }
    if (pageCount == 1 || (pageCount == 2 && both(m_covers, kFrontPrinted)))
        m_covers = 0;
    if (m_covers & kBlankFront) {
        m_covers &= ~kBlankFront;
    } else if ((m_covers & kBlankFrontAndBack) || (m_frontAndBackCovers && !(m_covers & kBackPrinted))) {
        m_backPending = true;
        m_covers &= ~kBlankFrontAndBack;
    }
    m_backCoverSides = printedSides(m_covers, kBackPrinted);
    m_frontPending = m_covers & kFrontPrinted;
}

void CoverSheets::frontCoverDone()
{
    m_coverPagesDone += printedSides(m_covers, kFrontPrinted);
    m_covers &= ~kFrontPrinted;
    m_frontPending = false;
}

void CoverSheets::writeFrontCover(BlockStream& blocks)
{
    if (!m_frontPending)
        return;
    if (!(m_covers & kFrontPrinted)) {
        m_frontPending = false;
        return;
    }
    std::size_t at = blocks.find(Marker::page(both(m_covers, kFrontPrinted) ? 3 : 2));
    // A document whose pages are not where the cover expects them gets its
    // paper back before the trailer at the latest, never printing on cover paper to its end.
    if (at == std::string_view::npos)
        at = blocks.find(Marker::trailer());
    if (at == std::string_view::npos)
        return;
    // The page device the start sheet saved comes back; its inside stays blank
    // in duplex when only the outside is printed on.
    m_ownPaper = "\nsetpagedevice\n" + m_sheets.transfer() + "\n" + m_ownPaper + "\n";
    if (m_duplex && (m_covers & kFrontPrinted) == kFrontOutside)
        m_ownPaper = "\n" + m_sheets.pageEnd() + "\n" + m_ownPaper;
    // Before the line break in front of the page comment, unless that break
    // ends binary data or an embedded document.
    std::string_view data = blocks.data();
    std::size_t pos = at;
    if (pos > 0 && data[pos - 1] == '\n')
        --pos;
    if (pos > 0 && data[pos - 1] == '\r')
        --pos;
    if (blocks.splitsSection(pos))
        pos = at;
    m_sheets.insert(blocks, pos, m_ownPaper);
    frontCoverDone();
}

bool CoverSheets::blankBeforeBlankBack(int duplexPhase) const
{
    return std::abs(m_bodyPages - duplexPhase) % 2 != 0;
}

void CoverSheets::writeBackCover(BlockStream& blocks, int duplexPhase)
{
    if (m_frontPending && !m_backPending)
        return;
    const std::string blankSide = "\n" + m_sheets.pageEnd() + "\n";
    const int pageCount = m_sheets.pageCount();
    if (m_covers & kBackPrinted) {
        // Before the last page, or the last two when both sides are printed on.
        int page = pageCount > 1 && both(m_covers, kBackPrinted) ? pageCount - 1 : pageCount;
        std::size_t at = blocks.find(Marker::page(page));
        if (at == std::string_view::npos)
            return;
        if (m_duplex && blankBeforeBackCover(duplexPhase))
            m_backCover = blankSide + m_backCover;
        m_sheets.insert(blocks, at, m_backCover);
        m_covers &= ~kBackPrinted;
    } else if (m_backPending && !m_frontPending) {
        std::size_t at = blocks.find(Marker::trailer());
        if (at == std::string_view::npos)
            return;
        if (m_duplex && blankBeforeBlankBack(duplexPhase))
            m_backCover = blankSide + m_backCover;
        m_sheets.insert(blocks, at, m_backCover);
        m_backPending = false;
    }
}

} // namespace orv::ps
