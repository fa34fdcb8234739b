#include "common/OptionText.h"

#include <cups/cups.h>

namespace orv {

bool isOptionSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t optionValueEnd(std::string_view text, std::size_t i)
{
    const std::size_t end = text.size();
    auto escaped = [&](std::size_t at) { return text[at] == '\\' && at + 1 < end; };
    while (i < end && !isOptionSpace(text[i])) {
        const char c = text[i];
        if (c == ',') {
            ++i;
        } else if (c == '"' || c == '\'') {
            for (++i; i < end && text[i] != c; ++i)
                if (escaped(i))
                    ++i;
            if (i < end)
                ++i; // the closing quote
        } else if (c == '{') {
            for (int depth = 0; i < end; ++i) {
                if (text[i] == '{') {
                    ++depth;
                } else if (text[i] == '}') {
                    if (--depth == 0) {
                        ++i;
                        break;
                    }
                } else if (escaped(i)) {
                    ++i;
                }
            }
        } else {
            for (; i < end && !isOptionSpace(text[i]); ++i)
                if (escaped(i))
                    ++i;
        }
    }
    return i;
}

std::string parsedOptionValue(std::string_view written)
{
    // libcups itself reads the value, behind a name of its own.
    const std::string text = "v=" + std::string(written);
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(text.c_str(), 0, &options);
    const char* value = cupsGetOption("v", count, options);
    std::string parsed = value ? value : "";
    cupsFreeOptions(count, options);
    return parsed;
}

} // namespace orv
