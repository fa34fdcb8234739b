#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace orv::fuzz {

// An in-memory file with a path (/proc/self/fd/N), for code that opens files by name.
class MemFile {
public:
    explicit MemFile(std::string_view content);
    ~MemFile();
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;
    std::string path() const;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The same as a regular file in /tmp, removed again, for readers that take
// regular files only (a /proc/self/fd path is a symbolic link).
class DiskFile {
public:
    explicit DiskFile(std::string_view content);
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Splits a fuzz input into "\n"-separated fields, the last one taking the rest.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size)
    {
    }
    std::string_view line();
    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

// The moment every fuzz run's clock shows.
inline std::tm fixedFuzzTime()
{
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mday = 1;
    return tm;
}

// A property every run must keep; a broken one is a crash for the fuzzer.
inline void require(bool ok, const char* what = "a property of the target")
{
    if (!ok) {
        std::fprintf(stderr, "fuzz: broken: %s\n", what);
        std::abort();
    }
}

// Writes the whole text to the descriptor.
bool writeAllFdForFuzz(int fd, std::string_view text);

// Every line of a PJL header starts with "@PJL" (the first after the UEL) and
// ends with "\n": no outside value started a line of its own.
bool onlyPjlLines(std::string_view header, std::string_view uel);

} // namespace orv::fuzz
