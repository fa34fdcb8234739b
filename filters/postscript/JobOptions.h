#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::ps {

// The job's option list: name/value pairs from the options argument, extended
// by the document's own feature choices. Names compare without regard to case,
// as libcups compares them.
class JobOptions {
public:
    // Parses the CUPS options argument as libcups reads it (cupsParseOptions).
    static JobOptions parse(std::string_view text);

    std::optional<std::string_view> get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name).has_value(); }
    // Adds the pair only when no option of that name exists yet.
    void addIfAbsent(std::string_view name, std::string_view value);

    const std::vector<std::pair<std::string, std::string>>& all() const { return m_options; }

private:
    std::vector<std::pair<std::string, std::string>> m_options;
};

} // namespace orv::ps
