#pragma once

#include <optional>
#include <string_view>

namespace orv {

// True when value is word (lower case) in any case.
inline bool equalsIgnoringCase(std::string_view value, std::string_view word)
{
    if (value.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = value[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// A boolean option value: "true" or "false" in any case; anything else gives no value.
inline std::optional<bool> booleanChoice(std::string_view value)
{
    if (equalsIgnoringCase(value, "true"))
        return true;
    if (equalsIgnoringCase(value, "false"))
        return false;
    return std::nullopt;
}

// A switch turned on: "true", "on" or "yes" in any case. Anything else, an
// absent option included, leaves it off.
inline bool switchedOn(std::optional<std::string_view> value)
{
    return value && (equalsIgnoringCase(*value, "true") || equalsIgnoringCase(*value, "on") ||
                     equalsIgnoringCase(*value, "yes"));
}

} // namespace orv
