// Settings-file lookups on arbitrary files: first line the key, the rest the
// file; the limit of the kept value follows from the file's length. The
// streamed lookup, the lookup in the text read once and the list reader agree.

#include "common/OptionFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

int fuzzOptionFile(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    std::string key(input.line());
    std::string_view content = input.rest();
    MemFile file(content);
    const std::size_t limit = 1 + content.size() % 97;
    auto value = readOptionFileValue(file.fd(), key, limit);
    if (value) {
        // A value is never empty nor over the limit, never spans lines, and
        // stands in the file after its key.
        require(!value->empty() && value->size() <= limit);
        require(value->find('\n') == std::string::npos);
        require(content.find(key + "=" + *value) != std::string_view::npos);
    }
    // A job's lookups, from the file read once, answer the same.
    auto first = firstOptionValue(content, key);
    require(value == (first && !first->empty() ? std::optional<std::string>(first->substr(0, limit)) : std::nullopt));
    // The list reader walks the same lines: its first entry is the lookup's
    // answer (an empty first entry is no value), and every entry is one line.
    auto whole = readOptionFileValue(file.path(), key);
    auto values = readOptionFileValues(file.path(), key);
    if (values.empty() || values.front().empty())
        require(!whole);
    else
        require(whole == values.front());
    for (const auto& v : values)
        require(v.find('\n') == std::string::npos);
    return 0;
}

} // namespace orv::fuzz
