#include "common/TextCut.h"

namespace orv {

std::string cutBytes(std::string_view text, std::size_t max)
{
    return std::string(text.substr(0, max));
}

std::size_t utf8CutPoint(std::string_view text, std::size_t max)
{
    if (text.size() <= max)
        return text.size();
    std::size_t n = max;
    // The byte at the cut starts what is dropped; while it continues a
    // character, that character's earlier bytes must go too.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

std::string utf8Cut(std::string_view text, std::size_t max)
{
    return std::string(text.substr(0, utf8CutPoint(text, max)));
}

} // namespace orv
