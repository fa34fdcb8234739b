#include "common/OptionFile.h"

#include "common/Logger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orv {

std::optional<std::string> readOptionFileValue(int fd, std::string_view key, std::size_t maxBytes, int* readError)
{
    if (readError)
        *readError = 0;
    // A wanted key with "=" or a newline can never be the text before a line's first "=".
    if (key.find('=') != std::string_view::npos || key.find('\n') != std::string_view::npos)
        return std::nullopt;

    // Streaming match over a block buffer: a line is compared with key + "=" as
    // it goes by, so long lines that do not match cost nothing, and of the
    // matching line only the first maxBytes bytes of the value are kept.
    enum class State { Matching, SkipLine, Value };
    State state = State::Matching;
    std::size_t pos = 0; // bytes of the line matched so far
    std::string value;
    char buffer[16384];
    for (;;) {
        long n = readSomeFd(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (readError)
                *readError = errno;
            return std::nullopt;
        }
        if (n == 0)
            break;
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
            case State::Value: {
                const char* end = static_cast<const char*>(std::memchr(buffer + i, '\n', static_cast<std::size_t>(n - i)));
                const std::size_t run = static_cast<std::size_t>((end ? end : buffer + n) - (buffer + i));
                value.append(buffer + i, std::min(run, maxBytes - value.size()));
                if (end || value.size() == maxBytes) {
                    // The first matching line decides: once its value is whole,
                    // or as long as the caller keeps, nothing after it matters.
                    if (value.empty())
                        return std::nullopt;
                    return value;
                }
                i = n; // the rest of this block belongs to the value's line
                break;
            }
            }
        }
    }
    // The whole file was read: a last line without "\n" ends at the end of the file.
    if (state == State::Value && !value.empty())
        return value;
    return std::nullopt;
}

SettingsFile::SettingsFile(std::optional<std::string> path, FileOwners owners, Logger* log, std::string lookupTrace)
    : m_path(std::move(path)), m_owners(owners), m_log(log), m_lookupTrace(std::move(lookupTrace))
{
}

std::optional<std::string> SettingsFile::value(std::string_view key, std::size_t maxBytes) const
{
    if (m_log && !m_lookupTrace.empty())
        m_log->write(m_lookupTrace);
    if (!m_path)
        return std::nullopt;
    OwnedFile file = openOwnedFile(*m_path, m_owners);
    if (file.status == OwnedFile::Status::Refused)
        warnOnce(file.reason);
    if (file.status != OwnedFile::Status::Open)
        return std::nullopt;
    int readError = 0;
    auto value = readOptionFileValue(file.fd.get(), key, maxBytes, &readError);
    if (readError)
        warnOnce(std::strerror(readError));
    return value;
}

void SettingsFile::warnOnce(std::string_view reason) const
{
    if (m_warned || !m_log)
        return;
    m_warned = true;
    m_log->warning("Cannot read settings file \"" + forLog(*m_path) + "\": " + forLog(reason));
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
