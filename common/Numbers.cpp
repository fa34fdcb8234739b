#include "common/Numbers.h"

#include <charconv>
#include <climits>

namespace orv {

namespace {

// Skips leading blanks (isspace() in the C locale: blank, \t \n \v \f \r) and
// one sign; returns the index of the first digit and whether the sign was minus.
std::size_t skipBlanksAndSign(std::string_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

} // namespace

int parseDecimal(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit; // keep clamping while the digits run on
    }
    return static_cast<int>(negative ? -value : value);
}

double parseDouble(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);
    // A second sign is no number; from_chars reads the rest, its special forms aside.
    if (i >= text.size() || text[i] == '-' || text[i] == '+')
        return 0.0;
    double value = 0.0;
    auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

} // namespace orv
