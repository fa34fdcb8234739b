#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// The first max bytes of the text (the whole text when shorter).
std::string cutBytes(std::string_view text, std::size_t max);

// Where a cut of the text to max bytes falls once it is moved back over UTF-8
// continuation bytes, so no partial character is left at the end. A cut that
// falls between characters (always for ASCII) stays where it is.
std::size_t utf8CutPoint(std::string_view text, std::size_t max);

// The text cut to at most max bytes without a partial UTF-8 character at the end.
std::string utf8Cut(std::string_view text, std::size_t max);

} // namespace orv
