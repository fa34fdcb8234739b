#pragma once

// The user's named custom watermarks as the settings file stores them: one
// "CustomWatermarkStore" value per watermark, the name, "=", then seven
// decimal numbers (font, size, colour, angle, style and fill list indices,
// repeat 1 or 0) separated by blanks. Pure text functions; the watermark page
// keeps the store.

#include <QMap>
#include <QString>

#include <optional>
#include <utility>

// A stored watermark's appearance: indices in the page's lists (-1: none).
struct WatermarkLook {
    int font = 0;
    int size = 0;
    int color = 0;
    int angle = 0;
    int style = 0;
    int fill = 0;
    int repeat = 0;

    bool operator==(const WatermarkLook&) const = default;
};

// Name -> appearance; QString's order is the order of UTF-16 code units.
using CustomWatermarkStore = QMap<QString, WatermarkLook>;

// The number part of a store line holds at most this many bytes.
inline constexpr qsizetype kWatermarkNumbersLimit = 127;

// Whether a name may be stored and sent: not empty (an empty list item is the
// separator) and without double quote, backslash or control character, which
// would break the quoted lpoptions value and the settings line it travels in.
bool isSafeWatermarkName(const QString& name);

// A store line's value, built by concatenation, so a name holding "%1" or
// "=" is written as it is.
QString customWatermarkLine(const QString& name, const WatermarkLook& look);

// A store line read back: the name before the last "=", the numbers after it
// (a line without "=" gives the whole line to both); runs of blanks separate
// the numbers, each read up to its first non-digit (none: 0), missing ones 0.
// Nothing for a number part over the limit or a name that is not safe.
std::optional<std::pair<QString, WatermarkLook>> parseCustomWatermarkLine(const QString& line);

// The Wtxt value of a custom text: between double quotes, each blank, "!",
// "#", "$" and "@" preceded by a backslash.
QString quotedWatermarkText(const QString& name);
