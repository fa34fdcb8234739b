#include "common/OptionFile.h"

#include "common/FdStream.h"
#include "common/Logger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

SettingsFileText readSettingsFileText(int fd)
{
    SettingsFileText result;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.status = SettingsFileText::Status::ReadError;
        result.error = errno;
        return result;
    }
    if (st.st_size > kSettingsFileLimit) {
        result.status = SettingsFileText::Status::TooLarge;
        return result;
    }
    // The size it had and one byte more, to see it grow; never more than one
    // byte over the limit, however it grows while read.
    constexpr std::size_t kMost = static_cast<std::size_t>(kSettingsFileLimit) + 1;
    std::string& text = result.text;
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    while (filled < kMost) {
        if (filled == text.size())
            text.resize(kMost);
        const long got = readSomeFd(fd, text.data() + filled, text.size() - filled);
        if (got < 0) {
            result.status = SettingsFileText::Status::ReadError;
            result.error = errno;
            text.clear();
            return result;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled == kMost) {
        result.status = SettingsFileText::Status::TooLarge;
        text.clear();
        return result;
    }
    text.resize(filled);
    text.shrink_to_fit();
    return result;
}

std::optional<std::string_view> firstOptionValue(std::string_view text, std::string_view key)
{
    // A wanted key with "=" or a newline can never be the text before a line's first "=".
    if (key.find('=') != std::string_view::npos || key.find('\n') != std::string_view::npos)
        return std::nullopt;
    // The key's line starts the text or follows a newline.
    std::string needle = "\n";
    needle += key;
    needle += '=';
    std::size_t start;
    if (text.starts_with(std::string_view(needle).substr(1)))
        start = needle.size() - 1;
    else if (std::size_t at = text.find(needle); at != std::string_view::npos)
        start = at + needle.size();
    else
        return std::nullopt;
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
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
    load();
    const auto value = firstOptionValue(m_text, key);
    if (!value || value->empty())
        return std::nullopt;
    return std::string(value->substr(0, maxBytes));
}

void SettingsFile::load() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    auto warn = [this](const std::string& text) {
        if (m_log)
            m_log->warning(text);
    };
    const std::string cannotRead = "Cannot read settings file \"" + forLog(*m_path) + "\": ";
    OwnedFile file = openOwnedFile(*m_path, m_owners);
    if (file.status == OwnedFile::Status::Refused)
        warn(cannotRead + forLog(file.reason));
    if (file.status != OwnedFile::Status::Open)
        return;
    ++m_reads;
    SettingsFileText read = readSettingsFileText(file.fd.get());
    switch (read.status) {
    case SettingsFileText::Status::Read:
        m_text = std::move(read.text);
        break;
    case SettingsFileText::Status::TooLarge:
        static_assert(kSettingsFileLimit == 16LL << 20, "the line names the limit");
        warn("Ignoring settings file \"" + forLog(*m_path) + "\": larger than 16 MiB");
        break;
    case SettingsFileText::Status::ReadError:
        warn(cannotRead + std::strerror(read.error));
        break;
    }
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
