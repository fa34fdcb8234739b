#include "common/RawOptions.h"

#include "common/TextCut.h"

namespace orv {

namespace {

// The value that starts at start: up to an unescaped blank or the end, at most
// maxBytes bytes of it.
std::string valueFrom(std::string_view options, std::size_t start, std::size_t maxBytes)
{
    std::string value;
    for (std::size_t i = start; i < options.size() && value.size() < maxBytes; ++i) {
        char c = options[i];
        if (c == ' ')
            break;
        if (c == '\\') {
            if (++i >= options.size())
                break;
            c = options[i];
        }
        value += c;
    }
    return value;
}

} // namespace

std::string rawOptionValue(std::string_view options, std::string_view name, std::size_t size)
{
    if (name.empty() || size == 0)
        return {};
    std::size_t first = options.find(name);
    if (first == std::string_view::npos)
        return {};
    std::string withEquals(name);
    withEquals += '=';
    std::size_t at = options.find(withEquals, first);
    if (at == std::string_view::npos)
        return {};
    return valueFrom(options, at + withEquals.size(), size - 1);
}

std::optional<std::string> rawCustomOptionValue(std::string_view options, std::string_view name, std::size_t size)
{
    std::size_t at = name.empty() ? std::string_view::npos : options.find(name);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::size_t start;
    std::size_t custom = options.find("=Custom.", at);
    if (custom != std::string_view::npos) {
        start = custom + 8;
    } else {
        std::size_t eq = options.find('=', at);
        if (eq == std::string_view::npos)
            return std::nullopt;
        start = eq + 1;
    }
    // The whole value is read first, so the cut can see where a character ends.
    return utf8Cut(valueFrom(options, start, std::string::npos), size > 0 ? size - 1 : 0);
}

} // namespace orv
