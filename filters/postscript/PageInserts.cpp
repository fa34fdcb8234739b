/*
 * Turns the job's comma-separated page list into insert-paper steps placed before page comments in
 * the block stream. PageInserts walks the list with one cursor, m_nextInsertPage. write asks the
 * mode's step for its text, then hands that text to the sheet writer at the page's marker. An
 * opening step sets m_insertOpen and moves the cursor to the page the sheet closes before. A
 * closing step advances the list. m_duplexPhase keeps the side parity left by the last sheet for
 * the blank-side test and the back cover.
 */
#include "filters/postscript/PageInserts.h"

#include "common/Numbers.h"
#include "filters/postscript/CoverSheets.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/PageBlocks.h"
#include "filters/postscript/SheetWriter.h"

namespace orv::ps {

// Each comma-separated piece goes through parseDecimal; empty text gives an empty list, a trailing
// comma adds nothing ("3,7," gives 3 and 7), and pieces past kMaxPageInserts are dropped.
std::vector<int> parsePageInsertList(std::string_view text)
{
    std::vector<int> list;
    while (!text.empty() && list.size() < kMaxPageInserts) {
        std::size_t comma = text.find(',');
        list.push_back(parseDecimal(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return list;
}

PageInserts::PageInserts(const JobChoices& choices, const SheetMedia& media, const SheetWriter& sheets)
    : m_sheets(sheets), m_mode(choices.pageinsertCode), m_duplex(choices.duplex()),
      m_insertPaper(media.pimediaStr), m_list(parsePageInsertList(choices.pageinsertValue))
{
    // A cursor of -1 makes write return at once, so an empty list inserts nothing.
    m_nextInsertPage = m_list.empty() ? -1 : m_list[0];
}

bool PageInserts::on() const
{
    return pageInsertsOn(m_mode);
}

bool PageInserts::hasSheets() const
{
    // Only the four named modes make sheets, so write returns at once for Off and for any number
    // that names no mode.
    switch (m_mode) {
    case PageInsertMode::BlankSheet:
    case PageInsertMode::PageOnSheet:
    case PageInsertMode::PageOnBack:
    case PageInsertMode::PagesOnBothSides:
        return true;
    case PageInsertMode::Off:
        break;
    }
    return false;
}

void PageInserts::write(BlockStream& blocks, const CoverSheets& covers)
{
    const int pageCount = m_sheets.pageCount();
    std::size_t from = 0;
    Marker lastMark = Marker::none();
    std::size_t lastAt = std::string_view::npos;
    // Each pass is one step. from stays at the last insertion, so a second step at the same marker
    // follows the first text there. The loop ends when the list is used up or the next marker
    // starts in a later block; the next call resumes there with from back at 0.
    for (;;) {
        if (!hasSheets() || m_nextInsertPage < 0)
            return;
        // Pages on the back cover get no sheet; an open one still closes.
        if (m_nextInsertPage > pageCount - covers.backCoverSides() && !m_insertOpen)
            return;
        // A sheet opened on the last page closes before the trailer, since no later page comment
        // exists.
        Marker mark = m_nextInsertPage > pageCount ? Marker::trailer() : Marker::page(m_nextInsertPage);
        std::size_t at = blocks.find(mark, from);
        // The trailer found twice at the same place would be the same step again.
        if (at == std::string_view::npos || (at == lastAt && mark == lastMark && mark.isTrailer()))
            return;
        // step runs only after its marker is found here, because it moves the cursor and flips
        // m_insertOpen.
        m_sheets.insert(blocks, at, step(covers));
        from = lastAt = at;
        lastMark = mark;
    }
}

std::string PageInserts::step(const CoverSheets& covers)
{
    switch (m_mode) {
    case PageInsertMode::BlankSheet:
        return blankSheet(covers);
    case PageInsertMode::PageOnSheet:
        return pageOnSheet(covers);
    case PageInsertMode::PageOnBack:
        return pageOnBack(covers);
    case PageInsertMode::PagesOnBothSides:
        return pagesOnBothSides(covers);
    case PageInsertMode::Off:
        break;
    }
    return {};
}

std::string PageInserts::blankSideFirst(const CoverSheets& covers) const
{
    // Pages counted since m_duplexPhase, after the front cover's pages. An even count means the
    // last printed page sits on a front, so a page end gives it a blank back first. With no covers
    // and phase 0, an insert before page 2 gives 2 (blank side) and one before page 3 gives 3
    // (none).
    const int pagesSinceSheet = m_nextInsertPage - covers.coverPagesDone() - m_duplexPhase;
    return pagesSinceSheet % 2 != 0 ? std::string() : m_sheets.pageEnd() + "\n";
}

void PageInserts::advanceList()
{
    // At the end of the list the cursor becomes -1 and m_index stays on the last item.
    if (m_index + 1 >= m_list.size()) {
        m_nextInsertPage = -1;
    } else {
        ++m_index;
        m_nextInsertPage = m_list[m_index];
    }
}

std::string PageInserts::blankSheet(const CoverSheets& covers)
{
    const std::string& pageEnd = m_sheets.pageEnd();
    std::string text;
    if (m_duplex) {
        // Both sides of the insert sheet go out blank. The phase is set one below the base so that
        // the listed page counts as starting a fresh sheet.
        text = blankSideFirst(covers) + kSaveDevice + m_insertPaper + "\n" + pageEnd + "\n" + pageEnd + kRestoreDevice;
        m_insertBase = m_nextInsertPage - covers.coverPagesDone();
        m_duplexPhase = m_insertBase - 1;
    } else {
        text = kSaveDevice + m_insertPaper + "\n" + pageEnd + kRestoreDevice;
        m_duplexPhase = -1;
    }
    advanceList();
    return text;
}

std::string PageInserts::pageOnSheet(const CoverSheets& covers)
{
    std::string text;
    if (!m_insertOpen) {
        if (m_duplex) {
            text = blankSideFirst(covers) + kSaveDevice + m_insertPaper + "\n";
            // The opening step prints the page on the insert sheet's front, and the cursor moves
            // one page on so that the close lands before the next page's comment.
            m_insertBase = m_nextInsertPage - covers.coverPagesDone();
            m_duplexPhase = m_insertBase;
        } else {
            text = kSaveDevice + m_insertPaper + "\n";
        }
        m_insertOpen = true;
        m_nextInsertPage += 1;
    } else {
        // In duplex the page end ejects the insert sheet's blank back before the device is
        // restored.
        text = m_duplex ? "\n" + m_sheets.pageEnd() + kRestoreDevice : kRestoreDevice;
        m_insertOpen = false;
        advanceList();
    }
    m_insertPaper += "\n" + m_sheets.transfer() + "\n";
    return text;
}

std::string PageInserts::pageOnBack(const CoverSheets& covers)
{
    std::string text;
    if (!m_insertOpen) {
        // The insert sheet's front is ejected blank, so the listed page prints on its back.
        text = blankSideFirst(covers) + kSaveDevice + m_insertPaper + "\n" + m_sheets.pageEnd() + "\n" +
               m_sheets.transfer() + "\n";
        m_insertBase = m_nextInsertPage - covers.coverPagesDone();
        m_duplexPhase = m_insertBase;
        m_insertOpen = true;
        m_nextInsertPage += 1;
    } else {
        text = kRestoreDevice;
        m_insertOpen = false;
        advanceList();
    }
    return text;
}

std::string PageInserts::pagesOnBothSides(const CoverSheets& covers)
{
    const std::string& pageEnd = m_sheets.pageEnd();
    std::string text;
    if (!m_insertOpen) {
        if (m_chainedInsert) {
            text = pageEnd + kRestoreDevice + kSaveDevice + m_insertPaper + "\n";
            m_chainedInsert = false;
        } else {
            text = blankSideFirst(covers) + kSaveDevice + m_insertPaper + "\n";
        }
        closeAfterOneOrTwoPages(covers);
    } else {
        const int listed = m_list[m_index];
        // chain holds when the two items after this one are consecutive pages. With items 4, 5, 6,
        // the close before page 5 opens the sheet for pages 5 and 6, and the cursor moves straight
        // to 6.
        bool chain = m_index + 2 < m_list.size() && m_list[m_index + 2] == m_list[m_index + 1] + 1;
        // A cursor two past the listed page, or a phase off the base, means both sides are
        // printed, so only the device is restored.
        if (m_nextInsertPage != listed + 1 || m_duplexPhase != m_insertBase) {
            text = kRestoreDevice;
        } else if (chain) {
            // The next two listed pages share the sheet that opens right here.
            text = "\n" + pageEnd + kRestoreDevice + kSaveDevice + m_insertPaper + "\n";
            m_chainedInsert = true;
            ++m_index;
        } else {
            text = "\n" + pageEnd + kRestoreDevice;
        }
        m_insertOpen = false;
        advanceList();
    }
    m_insertPaper += "\n" + m_sheets.transfer() + "\n";
    return text;
}

void PageInserts::closeAfterOneOrTwoPages(const CoverSheets& covers)
{
    m_insertBase = m_nextInsertPage - covers.coverPagesDone();
    bool nextListed = m_index + 1 < m_list.size() && m_list[m_index + 1] == m_nextInsertPage + 1;
    // The sheet holds only this page when the next listed page follows at once or no room is left
    // before the back cover. Otherwise it takes this page and the next: with list 4 in a 10-page
    // job without covers, it closes before page 6.
    if (nextListed || m_nextInsertPage >= m_sheets.pageCount() - covers.backCoverSides()) {
        m_duplexPhase = m_insertBase;
        m_nextInsertPage += 1;
    } else {
        m_duplexPhase = m_insertBase + 1;
        m_nextInsertPage += 2;
    }
    m_insertOpen = true;
}

} // namespace orv::ps
