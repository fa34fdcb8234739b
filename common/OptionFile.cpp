#include "common/OptionFile.h"

#include "common/FdStream.h"
#include "common/Logger.h"

namespace orv {

std::optional<std::string> readOptionFileValue(const std::string& path, std::string_view key)
{
    // A wanted key with "=" or a newline can never be the text before a line's first "=".
    if (key.find('=') != std::string_view::npos || key.find('\n') != std::string_view::npos)
        return std::nullopt;

    UniqueFd file(openReadOnly(path));
    if (!file)
        return std::nullopt;

    // Streaming match, one byte at a time over a block buffer: a line is compared
    // with key + "=" as it goes by, so long lines that do not match cost nothing.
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
                    if (value.empty())
                        return std::nullopt;
                    return value;
                }
                value += c;
                break;
            }
        }
    }
    if (state == State::Value && !value.empty())
        return value;
    return std::nullopt;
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
