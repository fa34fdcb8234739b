#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// The options text of a filter's sixth argument, read piece by piece the way
// libcups's cupsParseOptions reads it, for a reader that must keep the order
// of the text.

// The blanks that separate options for cupsParseOptions.
bool isOptionSpace(char c);

// The end of an option's value that starts at i: quoted pieces and nested
// braces may hold blanks, a backslash takes the next character as it is,
// anything else runs to the next blank.
std::size_t optionValueEnd(std::string_view text, std::size_t i);

// The value libcups gives for the value text as written (from the "=" to
// optionValueEnd): quotes and escaping backslashes taken away.
std::string parsedOptionValue(std::string_view written);

} // namespace orv
