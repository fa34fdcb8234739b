#include "filters/postscript/JobOptions.h"

#include <cups/cups.h>

namespace orv::ps {

JobOptions JobOptions::parse(std::string_view text)
{
    JobOptions result;
    std::string copy(text);
    cups_option_t* options = nullptr;
    int count = cupsParseOptions(copy.c_str(), 0, &options);
    for (int i = 0; i < count; ++i)
        result.m_options.emplace_back(options[i].name, options[i].value ? options[i].value : "");
    cupsFreeOptions(count, options);
    return result;
}

std::optional<std::string_view> JobOptions::get(std::string_view name) const
{
    for (const auto& [key, value] : m_options)
        if (key == name)
            return std::string_view(value);
    return std::nullopt;
}

void JobOptions::addIfAbsent(std::string_view name, std::string_view value)
{
    if (!has(name))
        m_options.emplace_back(std::string(name), std::string(value));
}

} // namespace orv::ps
