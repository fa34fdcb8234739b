#pragma once

#include <string>
#include <string_view>

namespace orv {

// A value from outside (title, user, codes, logins) made safe to stand between
// PJL double quotes or in a DSC comment: control bytes (below 0x20), DEL and the
// double quote are dropped, so it can neither end the quoted value nor start a
// new PJL or scheduler line. Every other byte (UTF-8 included) is kept.
std::string cleanPjlValue(std::string_view value);

// The job name as a PJL job header carries it: cleaned, then cut to fit the
// device's 79-byte name field (at most 78 bytes, 65 with a date after it)
// without leaving a partial UTF-8 character.
std::string cutJobName(std::string_view name, bool withDate);

// Only the ASCII digits of a value that the device reads as a number.
std::string digitsOnly(std::string_view value);

} // namespace orv
