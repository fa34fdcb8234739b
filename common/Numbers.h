#pragma once

#include <string_view>

namespace orv {

// Reads a decimal number the way atoi does (leading blanks, optional sign, then
// digits; anything else ends it; no digits gives 0), independent of the locale
// and without undefined behaviour: values beyond int are clamped.
int parseDecimal(std::string_view text);

// Reads a floating-point number the way atof does (leading blanks, sign,
// digits, fraction, exponent; anything else ends it; nothing or a value out of
// range gives 0), independent of the locale.
double parseDouble(std::string_view text);

} // namespace orv
