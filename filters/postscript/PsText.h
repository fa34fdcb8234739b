#pragma once

#include <string>
#include <string_view>

namespace orv::ps {

// The text as the body of a PostScript string between parentheses: backslash
// and both parentheses escaped, control bytes, DEL and bytes above 127 written
// as octal escapes, so no outside text can end the string or start a new line
// of the job, and the job stays ASCII.
std::string psString(std::string_view text);

// The user's watermark text (UTF-8) as the body of a PostScript string in the
// watermark font's encoding: "?" for what the font cannot show, then escaped
// as psString does.
std::string watermarkString(std::string_view utf8);

// True for a non-empty text of ASCII digits only (values the device reads as numbers).
bool isDigits(std::string_view text);

// True for a PostScript white-space or delimiter byte: one that ends a name.
bool isNameEnd(char c);

} // namespace orv::ps
