#include "common/Numbers.h"

#include <climits>

namespace orv {

int parseDecimal(std::string_view text)
{
    std::size_t i = 0;
    // isspace() in the C locale: blank, \t \n \v \f \r.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit; // keep clamping while the digits run on
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace orv
