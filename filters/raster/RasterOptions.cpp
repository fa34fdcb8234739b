#include "filters/raster/RasterOptions.h"

#include "common/BooleanChoice.h"

#include <array>
#include <cstdlib>

namespace orv::raster {

std::string optionFromString(std::string_view options, std::string_view name, std::size_t size)
{
    std::string value;
    if (name.empty() || size == 0)
        return value;
    std::size_t first = options.find(name);
    if (first == std::string_view::npos)
        return value;
    std::string withEquals(name);
    withEquals += '=';
    std::size_t at = options.find(withEquals, first);
    if (at == std::string_view::npos)
        return value;
    for (std::size_t i = at + withEquals.size(); i < options.size() && value.size() < size - 1; ++i) {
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

float optionFloat(std::string_view options, std::string_view name)
{
    std::string text = optionFromString(options, name, 256);
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

std::string hideSecretOptions(std::string_view options)
{
    static constexpr std::array<std::string_view, 3> kSecrets = {
        "AccessCodeValue", "OmUserLoginIDValue", "OmUserLoginPasswordValue"};
    std::string out;
    std::size_t i = 0;
    while (i < options.size()) {
        // One option: its name up to "=" or a blank, then its value, which may
        // be quoted or hold escaped blanks (as cupsParseOptions reads it).
        std::size_t nameStart = i;
        while (i < options.size() && options[i] != '=' && options[i] != ' ' && options[i] != '\t')
            ++i;
        std::string_view name = options.substr(nameStart, i - nameStart);
        out.append(name);
        if (i >= options.size() || options[i] != '=') {
            if (i < options.size())
                out += options[i++];
            continue;
        }
        out += options[i++];
        std::size_t valueStart = i;
        char quote = 0;
        while (i < options.size()) {
            char c = options[i];
            if (c == '\\' && i + 1 < options.size()) {
                i += 2;
                continue;
            }
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                break;
            }
            ++i;
        }
        bool secret = false;
        for (std::string_view s : kSecrets)
            secret = secret || name.find(s) != std::string_view::npos;
        if (secret)
            out += "***";
        else
            out.append(options.substr(valueStart, i - valueStart));
    }
    return out;
}

OptionList::OptionList(const std::string& text)
{
    m_count = cupsParseOptions(text.c_str(), 0, &m_options);
}

OptionList::~OptionList()
{
    cupsFreeOptions(m_count, m_options);
}

const char* OptionList::get(const char* name) const
{
    return cupsGetOption(name, m_count, m_options);
}

bool OptionList::is(const char* name, std::string_view value) const
{
    const char* v = get(name);
    return v && value == v;
}

bool OptionList::isTrue(const char* name) const
{
    const char* v = get(name);
    return v && booleanChoice(v).value_or(false);
}

void OptionList::add(const char* name, const char* value)
{
    m_count = cupsAddOption(name, value, m_count, &m_options);
}

void collationFromStandardOption(OptionList& options)
{
    if (options.has("Coll"))
        return;
    const char* collate = options.get("collate");
    if (auto collated = collate ? booleanChoice(collate) : std::nullopt)
        options.add("Coll", *collated ? "True" : "False");
}

} // namespace orv::raster
