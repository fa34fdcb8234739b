#pragma once

#include <optional>
#include <string_view>

namespace orv {

// A boolean option value: "true" or "false" in any case; anything else gives no value.
inline std::optional<bool> booleanChoice(std::string_view value)
{
    auto equalsIgnoringCase = [value](std::string_view word) {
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
    };
    if (equalsIgnoringCase("true"))
        return true;
    if (equalsIgnoringCase("false"))
        return false;
    return std::nullopt;
}

} // namespace orv
