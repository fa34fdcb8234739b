// Settings-file lookups on arbitrary files: first line the key, the rest the file.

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
    auto value = readOptionFileValue(file.path(), key);
    if (value) {
        // A value is never empty, never spans lines, and stands in the file after its key.
        require(!value->empty());
        require(value->find('\n') == std::string::npos);
        require(content.find(key + "=" + *value) != std::string_view::npos);
    }
    // The list reader walks the same lines: its first entry is the lookup's
    // answer (an empty first entry is no value), and every entry is one line.
    auto values = readOptionFileValues(file.path(), key);
    if (values.empty() || values.front().empty())
        require(!value);
    else
        require(value == values.front());
    for (const auto& v : values)
        require(v.find('\n') == std::string::npos);
    return 0;
}

} // namespace orv::fuzz
