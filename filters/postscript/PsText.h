#pragma once

#include <string>
#include <string_view>

namespace orv::ps {

// The text as the body of a PostScript string between parentheses: backslash
// and both parentheses escaped, control bytes and DEL written as octal escapes,
// so no outside text can end the string or start a new line of the job.
std::string psString(std::string_view text);

// True for a non-empty text of ASCII digits only (values the device reads as numbers).
bool isDigits(std::string_view text);

// True for a PostScript white-space or delimiter byte: one that ends a name.
bool isNameEnd(char c);

} // namespace orv::ps
