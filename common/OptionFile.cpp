#include "common/OptionFile.h"

#include "common/FdStream.h"
#include "common/Logger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orv {

namespace {

// Streams the file over a block buffer and calls found(value) for each line
// whose text before its first "=" is the key, in file order, until found
// returns false. A line is compared with key + "=" as it goes by, so long lines
// that do not match cost nothing; of a matching line only the first maxBytes
// bytes of the value are kept. With firstOnly, a value that reaches maxBytes is
// handed over at once and the rest of the file is not read. Returns 0, or the
// errno of a read error (then nothing more is handed over).
template <typename Found>
int scanOptionFile(int fd, std::string_view key, std::size_t maxBytes, bool firstOnly, Found found)
{
    // A wanted key with "=" or a newline can never be the text before a line's first "=".
    if (key.find('=') != std::string_view::npos || key.find('\n') != std::string_view::npos)
        return 0;

    enum class State { Matching, SkipLine, Value };
    State state = State::Matching;
    std::size_t pos = 0; // bytes of the line matched so far
    std::string value;
    char buffer[16384];
    for (;;) {
        long n = readSomeFd(fd, buffer, sizeof buffer);
        if (n < 0)
            return errno;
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
                if (value.size() < maxBytes)
                    value.append(buffer + i, std::min(run, maxBytes - value.size()));
                if (end) {
                    if (!found(std::move(value)))
                        return 0;
                    value.clear();
                    state = State::Matching;
                    pos = 0;
                    i = end - buffer; // the loop steps past the "\n"
                } else if (firstOnly && value.size() == maxBytes) {
                    // As much as the caller keeps: nothing after it matters.
                    found(std::move(value));
                    return 0;
                } else {
                    i = n; // the rest of this block belongs to the value's line
                }
                break;
            }
            }
        }
    }
    // A last line without "\n" ends at the end of the file.
    if (state == State::Value)
        found(std::move(value));
    return 0;
}

// The first value of the key; an empty first value is no value.
std::optional<std::string> firstValue(int fd, std::string_view key, std::size_t maxBytes, int* readError)
{
    std::optional<std::string> first;
    int error = scanOptionFile(fd, key, maxBytes, true, [&](std::string value) {
        if (!value.empty())
            first = std::move(value);
        return false; // the first line of the key decides, even an empty one
    });
    if (readError)
        *readError = error;
    if (error)
        return std::nullopt;
    return first;
}

} // namespace

std::optional<std::string> readOptionFileValue(int fd, std::string_view key, std::size_t maxBytes, int* readError)
{
    return firstValue(fd, key, maxBytes, readError);
}

std::optional<std::string> readOptionFileValue(const std::string& path, std::string_view key, std::size_t maxBytes)
{
    UniqueFd file(openRegularFile(path));
    if (!file)
        return std::nullopt;
    return firstValue(file.get(), key, maxBytes, nullptr);
}

std::vector<std::string> readOptionFileValues(const std::string& path, std::string_view key, std::size_t maxBytes)
{
    std::vector<std::string> values;
    UniqueFd file(openRegularFile(path));
    if (!file)
        return values;
    int error = scanOptionFile(file.get(), key, maxBytes, false, [&](std::string value) {
        values.push_back(std::move(value));
        return true;
    });
    if (error)
        values.clear();
    return values;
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
