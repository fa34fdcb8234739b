#pragma once

#include "common/OwnedFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Logger;

// A settings or profile file larger than this is taken as no file, by the
// filters and the settings application alike: the application writes a few
// kilobytes, and a huge file would hold the job or the window while read.
inline constexpr long long kSettingsFileLimit = 16LL * 1024 * 1024;

// A settings file's text, read once whole.
struct SettingsFileText {
    enum class Status {
        Read,     // text holds the file
        TooLarge, // more than kSettingsFileLimit bytes: not read beyond that
        ReadError // error holds the errno
    };
    Status status = Status::Read;
    std::string text;
    int error = 0;
};

// Reads the file open at its start (the descriptor is not closed) when it
// holds at most kSettingsFileLimit bytes, by its size or, for a file that
// grows meanwhile, by what the reads find.
SettingsFileText readSettingsFileText(int fd);

// The value of the key's first line in a settings file's text, by the line
// rule of readOptionFileValue; an empty value comes back empty. No line of
// the key: no value.
std::optional<std::string_view> firstOptionValue(std::string_view text, std::string_view key);

// Looks a key up in a settings file open at its start (the descriptor is read,
// not closed): the first line whose text before its first "=" equals the key
// (exact bytes) decides; its value is the rest of the line up to, not
// including, "\n" or the end of the file. Only the first maxBytes bytes of the
// value are kept, however long its line; the file is streamed, never held. An
// empty value, a missing key or line give no value; so does a read error, which
// is then set in *readError (else 0).
std::optional<std::string> readOptionFileValue(int fd, std::string_view key, std::size_t maxBytes,
                                               int* readError = nullptr);

// The same lookup on a file opened by path (the settings application's own
// files; the filters go through SettingsFile). No regular file: no value.
std::optional<std::string> readOptionFileValue(const std::string& path, std::string_view key,
                                               std::size_t maxBytes = std::string::npos);

// Every value of the key, in file order, by the same line rule: all lines whose
// text before the first "=" equals the key, empty values included, each cut to
// maxBytes. The settings application reads lists (custom watermarks, account
// IDs) this way. A read error gives no values.
std::vector<std::string> readOptionFileValues(const std::string& path, std::string_view key,
                                              std::size_t maxBytes = std::string::npos);

// A user's settings file for the queue, as one job sees it. The first lookup
// opens the file (openOwnedFile: the user's or root's own regular file, no
// link, no blocking) and reads it whole; every lookup of the job answers from
// that one reading. No path (an unsafe user or queue name) or no file: no
// value, silently. A file that is there but refused, unreadable or over
// kSettingsFileLimit gives no value for every key and one warning line for the
// job, naming the file and the reason. A filter forms the path by its own rule
// (FilterFrame::settingsFile). Not copied: a copy would read the file again.
class SettingsFile {
public:
    // Without owners, only root's files are taken; without a logger nothing is
    // said. A lookup trace is written to the logger before every lookup.
    SettingsFile(std::optional<std::string> path, FileOwners owners = FileOwners::rootOnly(),
                 Logger* log = nullptr, std::string lookupTrace = {});
    SettingsFile(std::nullopt_t) : SettingsFile(std::optional<std::string>()) {}
    SettingsFile(SettingsFile&&) = default;
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const std::optional<std::string>& path() const { return m_path; }
    // The key's value, at most maxBytes bytes of it.
    std::optional<std::string> value(std::string_view key, std::size_t maxBytes) const;
    // How often the file was opened: once at most, at the first lookup.
    int reads() const { return m_reads; }

private:
    void load() const;

    std::optional<std::string> m_path;
    FileOwners m_owners;
    Logger* m_log;
    std::string m_lookupTrace;
    mutable bool m_loaded = false;
    mutable std::string m_text; // the file as read; empty for none
    mutable int m_reads = 0;
};

// Base name of the PPD path (the PPD environment variable's value): a "/" starts
// the name afresh, a "." ends the scan. Logs "PPD: %s\n". No PPD gives no value.
// The name holds at most 255 bytes.
std::optional<std::string> ppdBaseName(const char* ppdEnv, Logger& log);

} // namespace orv
