#include "filters/postscript/PageLines.h"

#include "common/Logger.h"

#include <ostream>

namespace orv::ps {

PageLines::PageLines(Logger& log, const std::vector<std::uint64_t>& pageStarts, int copies)
    : m_log(log), m_pageStarts(pageStarts), m_copies(copies)
{
}

void PageLines::sent(std::ostream& out, std::uint64_t spoolOffset, int sheetSides)
{
    if (spoolOffset > m_writtenTo)
        m_writtenTo = spoolOffset;
    if (!counting())
        return;
    // Page n is whole once the comment of page n + 1 is reached.
    std::size_t pages = m_pagesSent;
    while (pages + 1 < m_pageStarts.size() && m_pageStarts[pages + 1] <= spoolOffset)
        ++pages;
    if (pages == m_pagesSent && sheetSides <= m_sheetSidesSent)
        return;
    // Counted only once the device has the bytes, not while they wait here.
    out.flush();
    if (out)
        write(pages, sheetSides);
}

void PageLines::finish(int sheetSides)
{
    if (counting())
        write(m_pageStarts.size(), sheetSides);
}

void PageLines::write(std::size_t pages, int sheetSides)
{
    const auto sides = static_cast<int>(pages - m_pagesSent) + (sheetSides - m_sheetSidesSent);
    if (sides > 0)
        m_log.pages(sides, m_copies, m_lines + 1);
    m_lines += sides > 0 ? sides : 0;
    m_pagesSent = pages;
    m_sheetSidesSent = sheetSides;
}

} // namespace orv::ps
