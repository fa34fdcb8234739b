#include "filters/postscript/PageBlocks.h"

#include "common/Numbers.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/Spool.h"

#include <algorithm>

namespace orv::ps {

std::string pageMarker(std::string_view label, int n)
{
    // The number in the label, with what stands around it kept.
    std::size_t digits = label.find_first_of("0123456789");
    std::string text;
    if (digits == std::string_view::npos) {
        text = n == 1 && !label.empty() ? std::string(label) : std::to_string(n);
    } else {
        std::size_t end = label.find_first_not_of("0123456789", digits);
        if (end == std::string_view::npos)
            end = label.size();
        long long first = parseDecimal(label.substr(digits, end - digits));
        text = std::string(label.substr(0, digits)) + std::to_string(first + n - 1) + std::string(label.substr(end));
    }
    return "%%Page: " + text + " " + std::to_string(n);
}

bool BlockStream::read(std::string& into)
{
    into.resize(kPageBlock);
    std::size_t n = m_spool.readBlock(into.data(), kPageBlock);
    into.resize(n);
    return n > 0;
}

void BlockStream::frame()
{
    m_final = m_next.empty();
    m_window = m_block;
    m_window.append(m_next, 0, kLookAhead);
}

bool BlockStream::start()
{
    if (!read(m_block))
        return false;
    read(m_next);
    frame();
    return true;
}

bool BlockStream::next()
{
    write();
    m_block.swap(m_next);
    if (m_block.empty())
        return false;
    read(m_next);
    frame();
    return true;
}

void BlockStream::copyRest()
{
    std::string block;
    while (read(block))
        put(m_out, block);
}

void BlockStream::write()
{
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

std::size_t BlockStream::find(std::string_view marker, std::size_t from) const
{
    if (marker.empty())
        return std::string_view::npos;
    std::string_view w = m_window;
    const std::size_t blockSize = m_block.size();
    for (std::size_t at = w.find(marker, from); at != std::string_view::npos; at = w.find(marker, at + 1)) {
        if (at >= blockSize)
            return std::string_view::npos;  // starts in the next block: found with it
        // A page comment must be the whole label and ordinal: the line ends after it.
        std::size_t end = at + marker.size();
        if (marker != kTrailerMarker && end < w.size() && w[end] != '\n' && w[end] != '\r')
            continue;
        if (marker != kTrailerMarker && end == w.size() && !m_final)
            return std::string_view::npos;
        return at;
    }
    return std::string_view::npos;
}

} // namespace orv::ps
