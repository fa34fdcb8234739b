#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace orv {
class Logger;
}

namespace orv::ps {

// The scheduler's page count of a job (neither pstops nor pdftopdf logs pages
// when a driver's filter comes after it): a "PAGE:" line for every side sent,
// with the copies the device makes of it, written once the side has reached
// the device, so a job cancelled on its way counts the pages it printed.
// A document page has gone out whole once the bytes up to the next page's
// comment have; the last one once the whole document has, however the job
// ends (a cancel that comes after its last byte still leaves every page on
// paper).
class PageLines {
public:
    // pageStarts: where each page of the document starts in the spool; none
    // means the job cannot be counted, and no line is written.
    PageLines(Logger& log, const std::vector<std::uint64_t>& pageStarts, int copies);

    // The output holds the document's bytes before the spool offset and the
    // first sheetSides sides of the page engine's own sheets: out is flushed
    // and every side whole by then is counted.
    void sent(std::ostream& out, std::uint64_t spoolOffset, int sheetSides);
    // The whole document went out (and out is flushed): every side left is
    // counted.
    void finish(int sheetSides);

    bool counting() const { return !m_pageStarts.empty(); }
    // The spool offset the document has been written up to, as sent was told.
    std::uint64_t writtenTo() const { return m_writtenTo; }

private:
    void write(std::size_t pages, int sheetSides);

    Logger& m_log;
    const std::vector<std::uint64_t>& m_pageStarts;
    const int m_copies;
    std::uint64_t m_writtenTo = 0;
    std::size_t m_pagesSent = 0;  // document pages counted
    int m_sheetSidesSent = 0;     // the engine's sides counted
    int m_lines = 0;
};

} // namespace orv::ps
