#include "filters/postscript/Spool.h"

#include "common/FdStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <stdlib.h>
#include <unistd.h>

namespace orv::ps {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

} // namespace

std::unique_ptr<Spool> Spool::create(const std::string& dir, std::string& error)
{
    std::string name = (dir.empty() ? std::string("/tmp") : dir) + "/orvfilter-XXXXXX";
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // Nameless from here on: a cancelled job leaves nothing behind.
    ::unlink(name.c_str());
    return std::unique_ptr<Spool>(new Spool(fd));
}

Spool::Spool(int fd) : m_fd(fd), m_buffer(kBufferSize) {}

Spool::~Spool()
{
    ::close(m_fd);
}

Spool::FillResult Spool::fill(std::istream& in, std::string& error)
{
    std::vector<char> block(kBufferSize);
    for (;;) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        std::streamsize got = in.gcount();
        if (got > 0 && !writeAllFd(m_fd, block.data(), static_cast<std::size_t>(got))) {
            error = std::strerror(errno);
            return FillResult::WriteFailed;
        }
        if (in)
            continue;
        // A short read is the end of the input or a failure held back until
        // the bytes before it were handed over: one more look tells which.
        if (!in.bad()) {
            in.clear();
            in.peek();
        }
        if (in.bad()) {
            error = "read error";
            return FillResult::ReadFailed;
        }
        if (in.eof())
            return FillResult::Ok;
    }
}

bool Spool::rewind()
{
    m_pos = m_end = 0;
    m_lastLine = 0;
    m_eof = false;
    m_failed = false;
    return ::lseek(m_fd, 0, SEEK_SET) == 0;
}

bool Spool::refill()
{
    if (m_eof || m_failed)
        return false;
    if (m_pos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    long n = readSomeFd(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (n < 0) {
        m_failed = true;
        m_errno = errno;
        return false;
    }
    if (n == 0) {
        m_eof = true;
        return false;
    }
    m_end += static_cast<std::size_t>(n);
    return true;
}

void Spool::unreadLine()
{
    m_pos -= m_lastLine;
    m_lastLine = 0;
}

bool Spool::nextLine(std::string_view& line)
{
    m_lastLine = 0;
    if (!readLine(line))
        return false;
    m_lastLine = line.size();
    return true;
}

bool Spool::readLine(std::string_view& line)
{
    std::size_t scanned = 0; // bytes of the line already known not to end it
    for (;;) {
        const char* start = m_buffer.data() + m_pos;
        std::size_t avail = m_end - m_pos;
        std::size_t limit = std::min(avail, kMaxLine);
        for (std::size_t i = scanned; i < limit; ++i) {
            if (start[i] == '\n') {
                line = std::string_view(start, i + 1);
                m_pos += i + 1;
                return true;
            }
            if (start[i] == '\r') {
                // A carriage return ends the line; a newline right after it belongs to it.
                if (i + 1 == avail && refill())
                    return readLine(line);
                std::size_t len = (i + 1 < m_end - m_pos && start[i + 1] == '\n') ? i + 2 : i + 1;
                line = std::string_view(start, len);
                m_pos += len;
                return true;
            }
        }
        scanned = limit;
        if (avail >= kMaxLine) {
            line = std::string_view(start, kMaxLine);
            m_pos += kMaxLine;
            return true;
        }
        if (!refill()) {
            if (avail == 0)
                return false;
            line = std::string_view(m_buffer.data() + m_pos, avail);
            m_pos += avail;
            return true;
        }
        // refill moved the unread bytes to the front; the scan resumes where it stopped.
    }
}

std::size_t Spool::readBlock(char* dst, std::size_t max)
{
    m_lastLine = 0;
    std::size_t done = 0;
    while (done < max) {
        if (m_pos == m_end) {
            m_pos = m_end = 0;
            // Large requests skip the buffer.
            if (max - done >= m_buffer.size()) {
                if (m_eof || m_failed)
                    break;
                long n = readSomeFd(m_fd, dst + done, max - done);
                if (n < 0) {
                    m_failed = true;
                    m_errno = errno;
                    break;
                }
                if (n == 0) {
                    m_eof = true;
                    break;
                }
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (!refill())
                break;
        }
        std::size_t take = std::min(max - done, m_end - m_pos);
        std::memcpy(dst + done, m_buffer.data() + m_pos, take);
        m_pos += take;
        done += take;
    }
    return done;
}

} // namespace orv::ps
