#include "common/OptionFile.h"

#include "common/FdStream.h"
#include "common/Logger.h"

namespace orv {

namespace {

// Calls found(value) for each line whose key is the wanted key, in file order,
// until it returns false. Streaming match, one byte at a time over a block
// buffer: a line is compared with key + "=" as it goes by, so long lines that
// do not match cost nothing and no piece of a line is taken for a line.
template <typename Found>
void scanOptionFile(const std::string& path, std::string_view key, Found found)
{
    // A wanted key with "=" or a newline can never be the text before a line's first "=".
    if (key.find('=') != std::string_view::npos || key.find('\n') != std::string_view::npos)
        return;

    UniqueFd file(openReadOnly(path));
    if (!file)
        return;

    enum class State { Matching, SkipLine, Value };
    State state = State::Matching;
    std::size_t pos = 0; // bytes of the line matched so far
    std::string value;
    char buffer[16384];
    for (;;) {
        long n = readSomeFd(file.get(), buffer, sizeof buffer);
        if (n <= 0)
            break; // end of file (or an unreadable file): what was gathered stands
        for (long i = 0; i < n; ++i) {
            char c = buffer[i];
            switch (state) {
            case State::Matching:
                if (c == '\n') {
                    pos = 0; // a line without "=" matches nothing
                } else if (pos < key.size()) {
                    if (c == key[pos])
                        ++pos;
                    else
                        state = State::SkipLine;
                } else if (c == '=') {
                    state = State::Value;
                } else {
                    state = State::SkipLine;
                }
                break;
            case State::SkipLine:
                if (c == '\n') {
                    state = State::Matching;
                    pos = 0;
                }
                break;
            case State::Value:
                if (c == '\n') {
                    if (!found(std::move(value)))
                        return;
                    value.clear();
                    state = State::Matching;
                    pos = 0;
                    break;
                }
                value += c;
                break;
            }
        }
    }
    if (state == State::Value)
        found(std::move(value));
}

} // namespace

std::optional<std::string> readOptionFileValue(const std::string& path, std::string_view key)
{
    std::optional<std::string> first;
    scanOptionFile(path, key, [&](std::string value) {
        if (!value.empty())
            first = std::move(value);
        return false; // the first line of the key decides, even an empty one
    });
    return first;
}

std::vector<std::string> readOptionFileValues(const std::string& path, std::string_view key)
{
    std::vector<std::string> values;
    scanOptionFile(path, key, [&](std::string value) {
        values.push_back(std::move(value));
        return true;
    });
    return values;
}

std::optional<std::string> readOptionFileValue(const std::optional<std::string>& path,
                                               std::string_view key)
{
    if (!path)
        return std::nullopt;
    return readOptionFileValue(*path, key);
}

std::optional<std::string> ppdBaseName(const char* ppdEnv, Logger& log)
{
    if (!ppdEnv)
        return std::nullopt;
    log.format("PPD: %s\n", ppdEnv);
    std::string name;
    for (const char* p = ppdEnv; *p; ++p) {
        if (*p == '/')
            name.clear();
        else if (*p == '.')
            break;
        else if (name.size() < 255)
            name += *p;
    }
    return name;
}

} // namespace orv
