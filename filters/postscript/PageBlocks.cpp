/*
 * Copies the spool to the output in fixed-size blocks so that text can be inserted at positions
 * inside the current block. Page and trailer comments are found through offsets recorded by the
 * first pass. start reads a block and a look-ahead block. Each next writes the current block with
 * its queued inserts, then moves the look-ahead in. The window is the block plus up to kLookAhead
 * bytes of the next block, so a line starting near the block's end can still be read whole.
 */
#include "filters/postscript/PageBlocks.h"

#include "common/Numbers.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/Spool.h"

#include <algorithm>

namespace orv::ps {

int pageCommentOrdinal(std::string_view line)
{
    constexpr std::string_view blanks = " \t";
    // The ordinal is the last of at least two words after the prefix. For example, "%%Page: 3 7"
    // gives 7, while "%%Page: 7" gives -1 because no label precedes it.
    if (!line.starts_with(kPageComment))
        return -1;
    std::string_view rest = line.substr(kPageComment.size());
    std::size_t last = rest.find_last_not_of(blanks);
    if (last == std::string_view::npos)
        return -1;
    rest = rest.substr(0, last + 1);
    std::size_t wordStart = rest.find_last_of(blanks);
    if (wordStart == std::string_view::npos || rest.substr(0, wordStart).find_first_not_of(blanks) == std::string_view::npos)
        return -1;
    std::string_view word = rest.substr(wordStart + 1);
    // At most nine digits, so the number always fits in an int.
    if (word.size() > 9 || word.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return static_cast<int>(parseDecimal(word));
}

bool BlockStream::read(std::string& into)
{
    // The string is shrunk to the bytes actually read; zero bytes means the spool is exhausted.
    into.resize(kPageBlock);
    std::size_t n = m_spool.readBlock(into.data(), kPageBlock);
    into.resize(n);
    return n > 0;
}

void BlockStream::frame()
{
    // An empty look-ahead marks the current block as the last one.
    m_final = m_next.empty();
    m_window = m_block;
    m_window.append(m_next, 0, kLookAhead);
}

bool BlockStream::start()
{
    // Offsets are taken before reading, so the block's position 0 is spool offset m_blockStart.
    m_writtenTo = m_blockStart = m_spool.offset();
    if (!read(m_block))
        return false;
    m_blockEnd = m_spool.offset();
    read(m_next);
    m_nextEnd = m_spool.offset();
    frame();
    return true;
}

bool BlockStream::next()
{
    // The current block goes out with its inserts before the look-ahead replaces it.
    write();
    m_writtenTo = m_blockStart = m_blockEnd;
    m_block.swap(m_next);
    m_blockEnd = m_nextEnd;
    if (m_block.empty())
        return false;
    read(m_next);
    m_nextEnd = m_spool.offset();
    frame();
    return true;
}

void BlockStream::copyRest(const std::function<bool()>& cancelled, const std::function<void(std::uint64_t)>& written)
{
    std::string block;
    // Cancellation is checked before each block; no inserts apply to this rest.
    while (!cancelled() && read(block)) {
        put(m_out, block);
        m_writtenTo = m_spool.offset();
        written(m_writtenTo);
    }
}

void BlockStream::write()
{
    // A stable sort keeps inserts at the same position in the order they were queued. For example,
    // inserts at 10 and 4 write bytes 0 to 4, the first text, bytes 4 to 10, the second text, then
    // the rest.
    std::stable_sort(m_inserts.begin(), m_inserts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string_view data = m_block;
    std::size_t at = 0;
    for (auto& [pos, text] : m_inserts) {
        put(m_out, data.substr(at, pos - at));
        put(m_out, text);
        at = pos;
    }
    put(m_out, data.substr(at));
    m_inserts.clear();
}

std::size_t BlockStream::find(const Marker& marker, std::size_t from) const
{
    if (marker.isNone())
        return std::string_view::npos;
    return marker.isTrailer() ? findTrailer(from) : findPage(marker.ordinal(), from);
}

namespace {

// The first of the sorted offsets at or after from, and the end of the
// offsets that lie before end.
std::pair<std::vector<std::uint64_t>::const_iterator, std::vector<std::uint64_t>::const_iterator>
offsetsWithin(const std::vector<std::uint64_t>& offsets, std::uint64_t from, std::uint64_t end)
{
    auto first = std::lower_bound(offsets.begin(), offsets.end(), from);
    return {first, std::lower_bound(first, offsets.end(), end)};
}

} // namespace

std::size_t BlockStream::findTrailer(std::size_t from) const
{
    // Only trailer offsets inside the current block and at or after from count, returned relative
    // to the block.
    auto [at, end] = offsetsWithin(m_document.trailerStarts, m_blockStart + from, m_blockStart + m_block.size());
    return at != end ? static_cast<std::size_t>(*at - m_blockStart) : std::string_view::npos;
}

std::size_t BlockStream::findPage(int ordinal, std::size_t from) const
{
    std::string_view w = m_window;
    auto [it, last] = offsetsWithin(m_document.pageStarts, m_blockStart + from, m_blockStart + m_block.size());
    for (; it != last; ++it) {
        const auto at = static_cast<std::size_t>(*it - m_blockStart);
        // The ordinal is the last word of the line, so the line's end must be in sight.
        std::size_t end = w.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            // A line cut off by the window is not judged until more is read; in the last block the
            // window's end closes the line.
            if (!m_final)
                return std::string_view::npos;
            end = w.size();
        }
        if (pageCommentOrdinal(w.substr(at, end - at)) == ordinal)
            return at;
    }
    return std::string_view::npos;
}

bool BlockStream::splitsSection(std::size_t pos) const
{
    const std::uint64_t at = m_blockStart + pos;
    const std::vector<SpoolRange>& sections = m_document.sections;
    // The last section that begins before the position.
    auto after = std::lower_bound(sections.begin(), sections.end(), at,
                                  [](const SpoolRange& s, std::uint64_t offset) { return s.begin < offset; });
    // A position equal to a section's begin or end is outside it. For example, with a section
    // [100,200), 100 and 200 give false and 150 gives true.
    return after != sections.begin() && std::prev(after)->end > at;
}

} // namespace orv::ps
