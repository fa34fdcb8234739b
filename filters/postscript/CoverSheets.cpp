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
    const std::string& S = m_sheets.pageEnd();
    const std::string& T = m_sheets.transfer();
    const int pageCount = m_sheets.pageCount();
    const bool front = m_covers & kFrontPrinted, back = m_covers & kBackPrinted;
    std::string& frontCover = m_frontCover;
    const std::string save = std::string("\n") + kSaveDevice;
    if (m_covers & kBlankCovers) {
        if (m_duplex)
            frontCover = (S == "ESPshowpage" ? "\n" : "") + frontCover + S + "\n" + T + "\n";
        frontCover = save + frontCover + "setpagedevice\nrestore\n";
        m_sheets.put(out, frontCover);
        m_sheets.put(out, m_ownPaper + "\n");
    } else if (m_frontAndBackCovers && !back) {
        // Front printed on, blank back cover at the end.
        m_backCover += S + "\n";
        if (m_duplex)
            m_backCover += S + "\n";
        m_sheets.put(out, save + frontCover + "\n");
    } else if (m_frontAndBackCovers && !front) {
        // Blank front cover, back printed on.
        std::string pageEnds = S + "\n";
        if (m_duplex)
            pageEnds += S + "\n";
        frontCover = "\n" + frontCover + "\n" + pageEnds + T + "\n";
        m_sheets.put(out, save + frontCover + kRestoreDevice);
        m_sheets.put(out, m_ownPaper);
        if ((pageCount == 2 && both(m_covers, kBackPrinted)) || (pageCount == 1 && back))
            m_sheets.put(out, m_backCover);
    } else if (front) {
        m_sheets.put(out, save + frontCover + "\n");
    }
}

// Fits the cover mode to a document shorter than its covers need and sets
// what the cover work waits for.
void CoverSheets::startCounting()
{
    const int pageCount = m_sheets.pageCount();
    int& c = m_covers;
    const int onCovers = printedSides(c, kFrontPrinted | kBackPrinted);
    m_bodyPages = pageCount - onCovers;
    const int missing = onCovers - pageCount;
    if (missing == 2) {
        c = pageCount == 1 ? kFrontOutside : kFrontPrinted;
    } else if (missing == 3) {
        c = kFrontOutside;
    } else if (missing == 1) {
        if (pageCount == 1)
            c = kFrontOutside;
        else if (pageCount == 2)
            c &= ~kBackPrinted;
        else
            c &= ~kBackOutside;
    }
    if (pageCount == 1 || (pageCount == 2 && both(c, kFrontPrinted)))
        c = 0;
    if (c & kBlankFront) {
        c &= ~kBlankFront;
    } else if ((c & kBlankFrontAndBack) || (m_frontAndBackCovers && !(c & kBackPrinted))) {
        m_backPending = true;
        c &= ~kBlankFrontAndBack;
    }
    m_backCoverSides = printedSides(c, kBackPrinted);
    m_frontPending = c & kFrontPrinted;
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
    std::size_t at = blocks.find(m_sheets.marker(both(m_covers, kFrontPrinted) ? 3 : 2));
    // A document whose pages are not where the cover expects them gets its
    // paper back before the trailer at the latest, never printing on cover paper to its end.
    if (at == std::string_view::npos)
        at = blocks.find(kTrailerMarker);
    if (at == std::string_view::npos)
        return;
    // The page device the start sheet saved comes back; its inside stays blank
    // in duplex when only the outside is printed on.
    const std::string& S = m_sheets.pageEnd();
    m_ownPaper = "\nsetpagedevice\n" + m_sheets.transfer() + "\n" + m_ownPaper + "\n";
    if (m_duplex && (m_covers & kFrontPrinted) == kFrontOutside)
        m_ownPaper = "\n" + S + "\n" + m_ownPaper;
    // Before the line break in front of the page comment.
    std::string_view data = blocks.data();
    std::size_t pos = at;
    if (pos > 0 && data[pos - 1] == '\n')
        --pos;
    if (pos > 0 && data[pos - 1] == '\r')
        --pos;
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
    const std::string& S = m_sheets.pageEnd();
    const int pageCount = m_sheets.pageCount();
    if (m_covers & kBackPrinted) {
        // Before the last page, or the last two when both sides are printed on.
        int page = pageCount > 1 && both(m_covers, kBackPrinted) ? pageCount - 1 : pageCount;
        std::size_t at = blocks.find(m_sheets.marker(page));
        if (at == std::string_view::npos)
            return;
        if (m_duplex && blankBeforeBackCover(duplexPhase))
            m_backCover = "\n" + S + "\n" + m_backCover;
        m_sheets.insert(blocks, at, m_backCover);
        m_covers &= ~kBackPrinted;
    } else if (m_backPending && !m_frontPending) {
        std::size_t at = blocks.find(kTrailerMarker);
        if (at == std::string_view::npos)
            return;
        if (m_duplex && blankBeforeBlankBack(duplexPhase))
            m_backCover = "\n" + S + "\n" + m_backCover;
        m_sheets.insert(blocks, at, m_backCover);
        m_backPending = false;
    }
}

} // namespace orv::ps
