#pragma once

#include <cstddef>
#include <istream>
#include <limits>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace orv {

// Writes the whole buffer to a file descriptor, retrying short writes and EINTR.
// Returns false (errno set) on the first failure.
bool writeAllFd(int fd, const void* data, std::size_t size);

// Reads up to size bytes, retrying EINTR. Returns the count, 0 at end of
// input, -1 on error (errno set).
long readSomeFd(int fd, void* data, std::size_t size);

// Owns a file descriptor and closes it on every path out.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    UniqueFd& operator=(UniqueFd&& other) noexcept;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Opens a file read-only (close-on-exec), retrying EINTR; -1 on failure.
int openReadOnly(const std::string& path);

// Opens a regular file read-only (close-on-exec, a link followed); -1 for a
// FIFO, a device or a directory, whose reads could wait or never end.
int openRegularFile(const std::string& path);

// The file's bytes, at most maxBytes of them; no value when it cannot be
// opened or a read fails.
std::optional<std::string> readFileBytes(const std::string& path,
                                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// The whole file when it is a regular file (openRegularFile).
std::optional<std::string> readRegularFileBytes(const std::string& path);

// Why a stream failed: the errno its descriptor buffer kept, else "I/O error".
std::string streamErrorText(const std::ios& stream);

// One block read from a stream. A short read is the end of the input or a
// failure held back until the bytes before it were handed over (see FdInBuf):
// one more look tells which, so a failed read never passes for the end.
struct StreamBlock {
    enum class Status { More, End, Failed };
    std::size_t bytes = 0;
    Status status = Status::More;
};
StreamBlock readStreamBlock(std::istream& in, char* data, std::size_t size);

// Output stream buffer over a file descriptor with a large buffer, so a filter
// makes few system calls. A failed write makes the stream bad; the errno of the
// failure is kept for the error line.
class FdOutBuf final : public std::streambuf {
public:
    explicit FdOutBuf(int fd, std::size_t bufferSize = 64 * 1024);
    ~FdOutBuf() override;
    FdOutBuf(const FdOutBuf&) = delete;
    FdOutBuf& operator=(const FdOutBuf&) = delete;

    int lastError() const { return m_errno; }

    // Writes what is buffered; the descriptor when that worked (and nothing
    // failed before), else -1. For a copy that goes on below the stream.
    int flushedDescriptor();
    // A write below the stream failed: the stream reports it as its own.
    void setFailed(int error);

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool flushBuffer();

    int m_fd;
    std::vector<char> m_buffer;
    int m_errno = 0;
};

// Input stream buffer over a file descriptor. A read error (not the end of
// input) throws from underflow, which the istream turns into badbit, so callers
// can tell a failed read from the end of the job.
class FdInBuf final : public std::streambuf {
public:
    explicit FdInBuf(int fd, std::size_t bufferSize = 64 * 1024);
    FdInBuf(const FdInBuf&) = delete;
    FdInBuf& operator=(const FdInBuf&) = delete;

    int lastError() const { return m_errno; }

    // The descriptor when no byte is read ahead and no failure held back, so
    // a copy can go on below the stream; else -1.
    int drainedDescriptor() const { return gptr() == egptr() && !m_pendingError ? m_fd : -1; }
    // The descriptor read, whatever the buffer holds.
    int descriptor() const { return m_fd; }

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* s, std::streamsize n) override;

private:
    long fill();
    void raisePending();

    int m_fd;
    std::vector<char> m_buffer;
    int m_errno = 0;
    bool m_pendingError = false;
};

} // namespace orv
