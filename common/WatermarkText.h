#pragma once

// The characters a watermark can print, shared by the settings application
// (which refuses any other as the user types it) and the PostScript filter
// (which draws the text in its watermark font re-encoded to these bytes).
// The encoding is Windows-1252: ASCII, the typographic punctuation, the euro
// sign and a few letters at 0x80 to 0x9F, ISO Latin 1 at 0xA0 to 0xFF; the
// filter's encoding vector (WatermarkProcs.ps) names the same glyphs.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The byte that shows the character in the watermark encoding; nothing for a
// character no watermark font shows (control characters included).
std::optional<unsigned char> watermarkByte(char32_t c);

// The UTF-8 text in the watermark encoding: a character no watermark font
// shows, and each byte that is not part of a UTF-8 character, becomes "?".
std::string watermarkBytes(std::string_view utf8);

} // namespace orv
