/*
 * Provides the fuzz targets' shared helpers: two ways to hold an input's bytes as a file, a
 * splitter for "\n"-separated input fields, and a check on PJL headers. MemFile keeps the bytes in
 * anonymous memory and names them by a /proc path, while DiskFile writes a regular temporary file
 * and unlinks it on destruction. Each constructor writes the whole content and throws
 * std::runtime_error on failure, so a caller only ever holds a filled file.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "common/FdStream.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace orv::fuzz {

MemFile::MemFile(std::string_view content) : m_fd(memfd_create("orvfuzz", MFD_CLOEXEC))
{
    if (m_fd < 0 || !writeAllFd(m_fd, content.data(), content.size()))
        throw std::runtime_error("memfd_create failed");
    // Rewinds after the write so a reader that uses fd() directly starts at the first byte instead
    // of at the end.
    lseek(m_fd, 0, SEEK_SET);
}

MemFile::~MemFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::string MemFile::path() const
{
    return "/proc/self/fd/" + std::to_string(m_fd);
}

DiskFile::DiskFile(std::string_view content)
{
    char tmpl[] = "/tmp/orvfuzzfile-XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    m_path = tmpl;
    bool written = writeAllFd(fd, content.data(), content.size());
    close(fd);
    if (!written) {
        // The destructor does not run when the constructor throws, so the written file is removed
        // here.
        unlink(m_path.c_str());
        throw std::runtime_error("writing the fuzz file failed");
    }
}

DiskFile::~DiskFile()
{
    unlink(m_path.c_str());
}

std::string_view FuzzInput::line()
{
    std::size_t nl = m_rest.find('\n');
    std::string_view field = m_rest.substr(0, nl);
    // For "a\nb", the first call returns "a" and leaves "b", and the next returns "b" and leaves
    // nothing; a field without a newline takes all the rest.
    m_rest = nl == std::string_view::npos ? std::string_view() : m_rest.substr(nl + 1);
    return field;
}

bool writeAllFdForFuzz(int fd, std::string_view text)
{
    return writeAllFd(fd, text.data(), text.size());
}

bool onlyPjlLines(std::string_view header, std::string_view uel)
{
    if (!header.starts_with(uel))
        return false;
    header.remove_prefix(uel.size());
    while (!header.empty()) {
        std::size_t nl = header.find('\n');
        // A final line without its newline fails, so "UEL@PJL\n" passes but "UEL@PJL" does not.
        if (nl == std::string_view::npos || !header.starts_with("@PJL"))
            return false;
        header.remove_prefix(nl + 1);
    }
    return true;
}

} // namespace orv::fuzz
