#pragma once

#include <string_view>

namespace orv {

// True when the text holds what anywhere (byte for byte).
inline bool contains(std::string_view text, std::string_view what)
{
    return text.find(what) != std::string_view::npos;
}

// The same for a C text that may be missing (an absent option): a missing
// text holds nothing.
inline bool contains(const char* text, std::string_view what)
{
    return text && contains(std::string_view(text), what);
}

} // namespace orv
