#include "filters/postscript/JobOptions.h"

#include "common/OptionText.h"

namespace orv::ps {

JobOptions JobOptions::parse(std::string_view text)
{
    JobOptions result;
    result.m_options = parseOptionText(text);
    return result;
}

std::optional<std::string_view> JobOptions::get(std::string_view name) const
{
    // In any case, as libcups (and so pstops) finds an option.
    for (const auto& [key, value] : m_options)
        if (sameOptionName(key, name))
            return std::string_view(value);
    return std::nullopt;
}

void JobOptions::addIfAbsent(std::string_view name, std::string_view value)
{
    if (!has(name))
        m_options.emplace_back(std::string(name), std::string(value));
}

} // namespace orv::ps
