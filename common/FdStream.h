#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

namespace orv {

// Writes the whole buffer to a file descriptor, retrying short writes and EINTR.
// Returns false (errno set) on the first failure.
bool writeAllFd(int fd, const void* data, std::size_t size);

// Reads up to size bytes, retrying EINTR. Returns the count, 0 at end of
// input, -1 on error (errno set).
long readSomeFd(int fd, void* data, std::size_t size);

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
