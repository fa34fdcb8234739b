/*
 * Reads a filter's option text the way libcups does. isOptionSpace and optionValueEnd find where a
 * value ends without parsing it, sameOptionName compares names ignoring ASCII case, and
 * parseOptionText passes the text to cupsParseOptions and copies the resulting pairs out before
 * freeing libcups's list.
 */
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
    // A backslash escapes only when a character follows it; a backslash at the very end counts as
    // a plain byte.
    auto escaped = [&](std::size_t at) { return text[at] == '\\' && at + 1 < end; };
    while (i < end && !isOptionSpace(text[i])) {
        const char c = text[i];
        // After a quoted or braced piece, a comma continues the same value, so 'a b','c d' is one
        // value.
        if (c == ',') {
            ++i;
        } else if (c == '"' || c == '\'') {
            // A quote that is never closed runs the value to the end of the text.
            for (++i; i < end && text[i] != c; ++i)
                if (escaped(i))
                    ++i;
            if (i < end)
                ++i; // the closing quote
        } else if (c == '{') {
            // depth starts at 0 and the opening brace itself raises it to 1; when the braces never
            // balance, the value runs to the end, blanks included.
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
            // A plain run stops only at a blank, so quotes, braces and commas inside it do not end
            // it.
            for (; i < end && !isOptionSpace(text[i]); ++i)
                if (escaped(i))
                    ++i;
        }
    }
    return i;
}

bool sameOptionName(std::string_view a, std::string_view b)
{
    // Only A to Z are folded, so bytes beyond ASCII must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::vector<std::pair<std::string, std::string>> parseOptionText(std::string_view text)
{
    // cupsParseOptions needs a NUL-terminated string, which a string_view need not be.
    const std::string copy(text);
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(copy.c_str(), 0, &options);
    std::vector<std::pair<std::string, std::string>> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        list.emplace_back(options[i].name, options[i].value ? options[i].value : "");
    cupsFreeOptions(count, options);
    return list;
}

} // namespace orv
