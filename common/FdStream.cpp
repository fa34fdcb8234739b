/*
 * Wraps POSIX descriptors for the filters: helpers that retry EINTR and short transfers, an owning
 * holder, whole-file readers and two stream buffers. FdOutBuf gathers output and keeps the first
 * write errno, after which nothing more is written. FdInBuf throws on a read error so the istream
 * goes bad, and it holds back an error met after some bytes until the next read. readStreamBlock
 * and streamErrorText sit on top, telling the end of input from a failure and naming the kept
 * errno.
 */
#include "common/FdStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orv {

bool writeAllFd(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A write may take fewer bytes than asked; the loop advances past them. A size of 0 writes
        // nothing and gives true.
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

long readSomeFd(int fd, void* data, std::size_t size)
{
    for (;;) {
        ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        return static_cast<long>(n);
    }
}

UniqueFd::~UniqueFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        // The descriptor already held is closed before the other's is taken; moving into itself
        // does nothing.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

int openReadOnly(const std::string& path)
{
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int openRegularFile(const std::string& path)
{
    // Without O_NONBLOCK the open itself would wait for a FIFO's writer.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    struct stat st {};
    // The check runs on the opened descriptor, so it judges the very file that will be read.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        // EINVAL replaces fstat's errno, so a caller sees one reason for "not a regular file".
        errno = EINVAL;
        return -1;
    }
    return fd;
}

namespace {

std::optional<std::string> readAllBytes(int descriptor, std::size_t maxBytes)
{
    // The holder takes ownership, so the descriptor is closed on every return; the -1 of a failed
    // open gives no value.
    UniqueFd fd(descriptor);
    if (!fd)
        return std::nullopt;
    std::string text;
    char buffer[16384];
    while (text.size() < maxBytes) {
        // Each read is capped by the room left. For maxBytes 20000, the first read asks 16384
        // bytes and the second at most 3616.
        long n = readSomeFd(fd.get(), buffer, std::min(sizeof buffer, maxBytes - text.size()));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

} // namespace

std::optional<std::string> readFileBytes(const std::string& path, std::size_t maxBytes)
{
    return readAllBytes(openReadOnly(path), maxBytes);
}

std::optional<std::string> readRegularFileBytes(const std::string& path)
{
    return readAllBytes(openRegularFile(path), std::numeric_limits<std::size_t>::max());
}

std::string streamErrorText(const std::ios& stream)
{
    int err = 0;
    // Only these two buffers keep an errno; any other buffer, or a kept 0, gives "I/O error".
    if (auto* in = dynamic_cast<FdInBuf*>(stream.rdbuf()))
        err = in->lastError();
    else if (auto* out = dynamic_cast<FdOutBuf*>(stream.rdbuf()))
        err = out->lastError();
    return err ? std::strerror(err) : "I/O error";
}

StreamBlock readStreamBlock(std::istream& in, char* data, std::size_t size)
{
    StreamBlock block;
    in.read(data, static_cast<std::streamsize>(size));
    block.bytes = static_cast<std::size_t>(in.gcount());
    if (in)
        return block;
    // A short read sets failbit. Clearing it and peeking once lets FdInBuf raise a held-back
    // error, which the istream turns into badbit.
    if (!in.bad()) {
        in.clear();
        in.peek();
    }
    if (in.bad())
        block.status = StreamBlock::Status::Failed;
    else if (in.eof())
        block.status = StreamBlock::Status::End;
    return block;
}

// A size of 0 becomes 1, so overflow always has room to store its character.
FdOutBuf::FdOutBuf(int fd, std::size_t bufferSize) : m_fd(fd), m_buffer(std::max<std::size_t>(bufferSize, 1))
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

FdOutBuf::~FdOutBuf()
{
    flushBuffer();
}

bool FdOutBuf::flushBuffer()
{
    std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    if (pending == 0)
        return m_errno == 0;
    // Once an errno is kept, nothing more is written, and the reset below drops the pending bytes.
    bool ok = m_errno == 0 && writeAllFd(m_fd, pbase(), pending);
    if (!ok && m_errno == 0)
        m_errno = errno ? errno : EIO;
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return ok;
}

FdOutBuf::int_type FdOutBuf::overflow(int_type ch)
{
    if (!flushBuffer())
        return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

std::streamsize FdOutBuf::xsputn(const char* s, std::streamsize n)
{
    // After a failure every write returns 0, which makes the ostream bad.
    if (m_errno)
        return 0;
    if (n <= 0)
        return 0; // nothing to copy (the text may even be a null pointer)
    std::size_t size = static_cast<std::size_t>(n);
    std::size_t room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
        return n;
    }
    // Large writes go straight out after what is buffered, keeping the order.
    if (!flushBuffer())
        return 0;
    // After the flush, a write smaller than the buffer is still buffered. With a 64 KiB buffer and
    // 10 KiB free, 20 KiB is buffered, but 70 KiB is written straight to the descriptor.
    if (size < m_buffer.size()) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
        return n;
    }
    if (!writeAllFd(m_fd, s, size)) {
        m_errno = errno ? errno : EIO;
        return 0;
    }
    return n;
}

int FdOutBuf::flushedDescriptor()
{
    return flushBuffer() ? m_fd : -1;
}

void FdOutBuf::setFailed(int error)
{
    // The first error is kept; an error of 0 becomes EIO.
    if (m_errno == 0)
        m_errno = error ? error : EIO;
}

int FdOutBuf::sync()
{
    return flushBuffer() ? 0 : -1;
}

FdInBuf::FdInBuf(int fd, std::size_t bufferSize) : m_fd(fd), m_buffer(std::max<std::size_t>(bufferSize, 1))
{
    // An empty get area makes the first read call underflow.
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
}

long FdInBuf::fill()
{
    long n = readSomeFd(m_fd, m_buffer.data(), m_buffer.size());
    if (n < 0) {
        m_errno = errno;
        return -1;
    }
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + n);
    return n;
}

void FdInBuf::raisePending()
{
    if (m_pendingError) {
        m_pendingError = false;
        // The held-back error is thrown once and cleared, so the next read tries the descriptor
        // again.
        throw std::system_error(m_errno, std::generic_category(), "read");
    }
}

FdInBuf::int_type FdInBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    raisePending();
    long n = fill();
    if (n < 0)
        throw std::system_error(m_errno, std::generic_category(), "read");
    if (n == 0)
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

std::streamsize FdInBuf::xsgetn(char* s, std::streamsize n)
{
    // istream::read needs exactly n bytes unless the input ends, so loop. A
    // failure after some bytes hands those over and is reported by the next read.
    raisePending();
    std::streamsize done = 0;
    while (done < n) {
        std::streamsize avail = egptr() - gptr();
        if (avail > 0) {
            std::streamsize take = std::min(avail, n - done);
            std::memcpy(s + done, gptr(), static_cast<std::size_t>(take));
            gbump(static_cast<int>(take));
            done += take;
            continue;
        }
        long r;
        // With a 64 KiB buffer, a 100-byte request refills the buffer and copies from it; a 1 MiB
        // request reads straight into the caller's memory.
        if (static_cast<std::size_t>(n - done) < m_buffer.size()) {
            r = fill();
        } else {
            // Large requests go straight from the descriptor into the caller's buffer.
            r = readSomeFd(m_fd, s + done, static_cast<std::size_t>(n - done));
            if (r < 0)
                m_errno = errno;
            else
                done += r;
        }
        if (r < 0) {
            if (done == 0)
                throw std::system_error(m_errno, std::generic_category(), "read");
            m_pendingError = true;
            break;
        }
        // At the end of input the bytes gathered so far are returned, possibly fewer than n.
        if (r == 0)
            break;
    }
    return done;
}

} // namespace orv
