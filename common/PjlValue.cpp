#include "common/PjlValue.h"

#include "common/TextCut.h"

namespace orv {

std::string cleanPjlValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || b == '"')
            continue;
        out += c;
    }
    return out;
}

std::string cutJobName(std::string_view name, bool withDate)
{
    std::string clean = cleanPjlValue(name);
    // The byte at the cut position decides how much is kept: one byte more when it
    // continues a UTF-8 character. A byte past the end counts as 0.
    const std::size_t cutPos = withDate ? 79 - 13 : 79;
    unsigned char at = cutPos < clean.size() ? static_cast<unsigned char>(clean[cutPos]) : 0;
    std::size_t keep = (at & 0xC0) == 0x80 ? cutPos - 1 : cutPos - 2;
    // Never end on part of a character (three- and four-byte characters).
    return utf8Cut(clean, keep);
}

std::string digitsOnly(std::string_view value)
{
    std::string out;
    for (char c : value)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

} // namespace orv
