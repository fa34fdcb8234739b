#pragma once

// Text helpers of the whole filter; those the other filters share (contains)
// come from the common library.
#include "common/TextSearch.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orv::ps {

// True when the two texts agree up to the end of the shorter one, so a line
// that begins with the pattern matches, and so does a (last, unterminated) line
// that is itself a beginning of the pattern. Compared by length: NUL bytes are data.
bool startsWith(std::string_view line, std::string_view pattern);

// The value of the first run of decimal digits in the text; 0 when there is
// none. Values beyond int are clamped.
int firstNumber(std::string_view text);

// length bytes from the 1-based position start, stopping at the end of the text.
std::string substringCopy(std::string_view text, std::size_t start, std::size_t length);

// Drops each backslash and takes the byte after it unchanged; the byte right
// after such an escaped byte is always taken as it is. A trailing backslash is
// dropped; nothing past the end is ever read.
std::string unescape(std::string_view text);

// False for the built-in watermark texts, true for anything else (empty included).
bool isCustomWatermarkText(std::string_view text);

// The line without its terminator ("\n", "\r\n" or "\r").
std::string_view chompLine(std::string_view line);

} // namespace orv::ps
