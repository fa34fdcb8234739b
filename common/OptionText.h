#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

// The options text of a filter's sixth argument as libcups reads it.

// The blanks that separate options for cupsParseOptions.
bool isOptionSpace(char c);

// The end of an option's value that starts at i: quoted pieces and nested
// braces may hold blanks, a backslash takes the next character as it is,
// anything else runs to the next blank.
std::size_t optionValueEnd(std::string_view text, std::size_t i);

// True when the two names are one option to libcups, which compares option
// names without regard to (ASCII) case.
bool sameOptionName(std::string_view a, std::string_view b);

// The option list cupsParseOptions makes of the text: a repeated name (in any
// spelling) once, with its last value; a bare name "true", or "false" after a
// "no"; quotes, braces and escapes as libcups reads them. In libcups's order,
// which is by name, not that of the text.
std::vector<std::pair<std::string, std::string>> parseOptionText(std::string_view text);

} // namespace orv
