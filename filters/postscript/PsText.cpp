/*
 * Escapes text for the body of a PostScript string, checks for digit-only values and finds the
 * bytes that end a name. watermarkString passes the bytes from watermarkBytes through the same
 * psString escaping.
 */
#include "filters/postscript/PsText.h"

#include "common/WatermarkText.h"

#include <cstdio>

namespace orv::ps {

std::string psString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '(' || c == ')') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b >= 0x7F) {
            char escaped[5];
            // Five bytes hold a backslash, three octal digits and the terminator; the largest
            // byte, 0xFF, gives "\377", so nothing is cut off.
            std::snprintf(escaped, sizeof escaped, "\\%03o", b);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string watermarkString(std::string_view utf8)
{
    return psString(watermarkBytes(utf8));
}

bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}


bool isNameEnd(char c)
{
    switch (c) {
    // A NUL byte also ends a name here.
    case ' ': case '\t': case '\r': case '\n': case '\f': case '\0':
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
        return true;
    default:
        return false;
    }
}

} // namespace orv::ps
