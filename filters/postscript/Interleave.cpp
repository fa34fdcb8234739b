#include "filters/postscript/Interleave.h"

#include "filters/postscript/JobState.h"
#include "filters/postscript/PageBlocks.h"
#include "filters/postscript/SheetWriter.h"

#include <algorithm>

namespace orv::ps {

namespace {

// A page kept for its second run is stored in parts of at most this size, so
// it is never copied to grow.
constexpr std::size_t kPagePart = 256 * 1024;

} // namespace

Interleave::Interleave(const SheetMedia& media, const SheetWriter& sheets)
    : m_sheets(sheets), m_backingPaper(media.timediaStr), m_startMarker(Marker::page(1)), m_endMarker(endOfPage(1))
{
}

Marker Interleave::endOfPage(int page) const
{
    const int pageCount = m_sheets.pageCount();
    if (page == pageCount)
        return Marker::trailer();
    if (page > pageCount)
        return Marker::none();
    return Marker::page(page + 1);
}

void Interleave::writeBackingSheets(BlockStream& blocks)
{
    std::size_t from = 0;
    for (;;) {
        std::size_t at = blocks.find(m_endMarker, from);
        if (at == std::string_view::npos)
            return;
        m_sheets.insert(blocks, at,
                        kSaveDevice + m_backingPaper + "\n" + m_sheets.pageEnd() + kRestoreDevice);
        ++m_pageNumber;
        m_endMarker = endOfPage(m_pageNumber);
        from = at + 1;
    }
}

// Stores bytes of the current block as part of the page being collected.
void Interleave::keepPageText(std::string_view block, std::size_t from, std::size_t to)
{
    std::string_view text = block.substr(from, to - from);
    if (text.empty())
        return;
    // Each new part holds as much as the parts before it, up to a limit.
    if (m_pageParts.empty() || m_pageParts.back().capacity() - m_pageParts.back().size() < text.size()) {
        m_pageParts.emplace_back();
        m_pageParts.back().reserve(std::max(text.size(), std::min(kPagePart, m_pageBytes)));
    }
    m_pageParts.back().append(text);
    m_pageBytes += text.size();
}

// A page's second run must start in the state its first run started in:
// some producers' pages change it for good as they run (Ghostscript's
// ps2write registers each page's PDF objects, and a page run again finds
// its objects taken). So the first run is saved around and undone, the
// backing paper is selected, and the second run is the one whose effects
// stay. The saved state and page device wait in userdict, not on the
// operand stack, which the page sees as its first run did.
void Interleave::writeReprints(BlockStream& blocks)
{
    static constexpr std::string_view firstRun = "userdict/orvpagesave save put\n";
    std::size_t start = 0, searchFrom = 0;
    if (!m_collecting) {
        std::size_t at = blocks.find(m_startMarker);
        if (at == std::string_view::npos)
            return;
        blocks.insert(at, std::string(firstRun));
        m_collecting = true;
        start = at;
        searchFrom = at + 1;
    }
    for (;;) {
        std::size_t end = blocks.find(m_endMarker, searchFrom);
        if (end == std::string_view::npos) {
            keepPageText(blocks.data(), start, blocks.data().size());
            return;
        }
        keepPageText(blocks.data(), start, end);
        // The reprinted page is the document's own text: only the sheet around it is ours.
        blocks.insert(end, m_sheets.sheet("userdict/orvpagesave get restore\n"
                                          "userdict/orvpagedevice currentpagedevice put\n" +
                                          m_backingPaper + "\n"));
        for (auto& part : m_pageParts)
            blocks.insert(end, std::move(part));
        m_pageParts.clear();
        m_pageBytes = 0;
        blocks.insert(end, m_sheets.sheet("\nuserdict/orvpagedevice get setpagedevice\n"));
        ++m_reprints;
        ++m_pageNumber;
        m_startMarker = m_endMarker;
        m_endMarker = endOfPage(m_pageNumber);
        if (m_endMarker.isNone()) {
            m_collecting = false;
            return;
        }
        blocks.insert(end, std::string(firstRun));
        start = end;
        searchFrom = end + 1;
    }
}

} // namespace orv::ps
