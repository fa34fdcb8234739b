#include "common/PjlValue.h"

namespace orv {

std::string cleanPjlValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || b == '"')
            continue;
        out += c;
    }
    return out;
}

std::string digitsOnly(std::string_view value)
{
    std::string out;
    for (char c : value)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

} // namespace orv
