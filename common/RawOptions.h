#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Values read straight from a filter's options argument, as the job itself
// carries them (no PPD default, no settings file). Both rules find the name
// anywhere, even inside a longer option name, and copy the value up to an
// unescaped blank or the end, a backslash taking the next byte as it is (a
// trailing backslash just ends the value). They differ in where the value
// starts and how it is cut.

// The raster filter's rule: the value starts after the first "name=" at or
// after the first occurrence of name. At most size - 1 bytes are kept; no
// match gives an empty text.
std::string rawOptionValue(std::string_view options, std::string_view name, std::size_t size);

// The PostScript filter's rule: the value starts after the first "=Custom."
// that follows the first occurrence of name, else after the first "=" that
// follows it. At most size - 1 bytes are kept, never ending inside a UTF-8
// character. No value when the name or an "=" is missing.
std::optional<std::string> rawCustomOptionValue(std::string_view options, std::string_view name,
                                                std::size_t size);

} // namespace orv
