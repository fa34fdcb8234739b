/*
 * Stateless text routines the PostScript filter applies to its lines and option values; each takes
 * a string_view, reads only within its bounds and returns a new string or a narrower view.
 */
#include "filters/postscript/TextHelpers.h"

#include <array>
#include <climits>
#include <cstring>

namespace orv::ps {

bool startsWith(std::string_view line, std::string_view pattern)
{
    // Comparing only the shorter length is what lets a truncated last line match, e.g. line "%%Pa"
    // against pattern "%%Page:".
    std::size_t n = std::min(line.size(), pattern.size());
    // Most lines differ in their first byte: no call for them.
    if (n == 0)
        return true;
    return line[0] == pattern[0] && std::memcmp(line.data(), pattern.data(), n) == 0;
}

int firstNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9'))
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Clamping after each digit keeps value * 10 inside long long, so "abc99999999999" yields
        // INT_MAX rather than wrapping.
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return static_cast<int>(value);
}

std::string substringCopy(std::string_view text, std::size_t start, std::size_t length)
{
    // Position 0 is read as 1; e.g. "abcdef" with start 2 and length 3 gives "bcd", and substr
    // trims a length that runs past the end.
    if (start == 0)
        start = 1;
    if (start > text.size())
        return {};
    return std::string(text.substr(start - 1, length));
}

std::string unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // The escaped byte and the one after it are taken as they are.
        if (i + 1 < text.size())
            out += text[++i];
        if (i + 1 < text.size())
            out += text[++i];
    }
    return out;
}

bool isCustomWatermarkText(std::string_view text)
{
    static constexpr std::array<std::string_view, 7> kBuiltIn = {
        "Confidential", "Original", "Copy", "DoNotPhotoCopy", "Draft", "Final", "Proof"};
    for (std::string_view name : kBuiltIn)
        if (text == name)
            return false;
    return true;
}

std::string_view chompLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace orv::ps
