#include "filters/postscript/Spool.h"

#include "common/ByteScan.h"
#include "common/FdCopy.h"
#include "common/FdStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <ostream>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv::ps {

namespace {

constexpr std::uint64_t kNewlines = repeatByte('\n');
constexpr std::uint64_t kReturns = repeatByte('\r');

// The bytes a skip looks for, as a table and as words for the word tests.
struct Wanted {
    std::array<bool, 256> table{};
    std::uint64_t word1 = 0;
    std::uint64_t word2 = 0;
    bool words = false; // the word tests apply: one or two bytes

    explicit Wanted(std::string_view first)
    {
        for (char c : first)
            table[static_cast<unsigned char>(c)] = true;
        if (!first.empty() && first.size() <= 2) {
            word1 = repeatByte(static_cast<std::uint8_t>(first.front()));
            word2 = repeatByte(static_cast<std::uint8_t>(first.back()));
            words = true;
        }
    }
    bool operator[](char c) const { return table[static_cast<unsigned char>(c)]; }
};

// From the line start p (not wanted itself), steps over short lines sixteen
// bytes at a time where SSE2 is there, else eight. A block without a wanted
// byte holds no wanted line start and is passed whole; in the others the
// lines the block's line ends start are looked up. Returns the start of a
// wanted line, or the last line start reached when the buffer runs out or a
// line grows close to the length limit (its cut is left to the line steps).
// A line start reached may be the newline of a carriage return and newline,
// as if it were a line of its own: the next line starts in the same place,
// and a line-end byte is never wanted.
std::size_t jumpShortLines(const char* b, std::size_t p, std::size_t end, const Wanted& wanted)
{
    auto lineEnds = [](std::uint64_t w) { return zeroBytesExact(w ^ kNewlines) | zeroBytesExact(w ^ kReturns); };
    auto isEnd = [](char c) { return c == '\n' || c == '\r'; };
    std::size_t lineStart = p; // where the line of the next block's first byte starts
    std::size_t q = p;
    // A block is looked at only while its last byte lies short of the cut
    // of the line it is in, so no line reaches the limit unseen.
#if defined(__SSE2__)
    const __m128i newlines = _mm_set1_epi8('\n');
    const __m128i returns = _mm_set1_epi8('\r');
    const __m128i first = _mm_set1_epi8(static_cast<char>(wanted.word1 & 0xFF));
    const __m128i second = _mm_set1_epi8(static_cast<char>(wanted.word2 & 0xFF));
    for (; q + 16 <= end && q + 16 - lineStart < Spool::kMaxLine; q += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + q));
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, newlines), _mm_cmpeq_epi8(v, returns))));
        if (const auto hits = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, first), _mm_cmpeq_epi8(v, second))))) {
            unsigned starts = (ends << 1) & 0xFFFFu;
            if (q > p && isEnd(b[q - 1]))
                starts |= 1u;
            if (const unsigned at = starts & hits)
                return q + static_cast<std::size_t>(std::countr_zero(at));
        }
        if (ends)
            lineStart = q + static_cast<std::size_t>(31 - std::countl_zero(ends)) + 1;
    }
#endif
    for (; q + 8 <= end && q + 8 - lineStart < Spool::kMaxLine; q += 8) {
        const std::uint64_t w = loadWord(b + q);
        const std::uint64_t ends = lineEnds(w);
        if (zeroBytes(w ^ wanted.word1) | zeroBytes(w ^ wanted.word2)) {
            std::uint64_t starts = ends << 8;
            if (q > p && isEnd(b[q - 1]))
                starts |= 0x80;
            for (; starts != 0; starts &= starts - 1) {
                const std::size_t at = q + firstMarkedByte(starts);
                if (wanted[b[at]])
                    return at;
            }
        }
        if (ends)
            lineStart = q + lastMarkedByte(ends) + 1;
    }
    return lineStart;
}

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

Spool::Spool(int fd) : m_fd(fd) {}

Spool::~Spool()
{
    unmap();
    ::close(m_fd);
}

void Spool::unmap()
{
    if (m_map)
        ::munmap(m_map + m_mapKept, m_mapSize - m_mapKept);
    m_map = nullptr;
    m_mapSize = m_mapKept = m_winStart = 0;
}

// The written spool is read through a mapping of the file where the system
// allows: its pages are still in memory, and reading them through read()
// would copy each of them once more. Each window is made present before it
// is read, so a failing disk gives a read error as read() would, and the
// pages behind the window are let go, so memory stays flat in job length.
void Spool::mapForReading()
{
    unmap();
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || st.st_size <= 0)
        return;
    const auto size = static_cast<std::size_t>(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, m_fd, 0);
    if (map == MAP_FAILED)
        return;
    m_map = static_cast<char*>(map);
    m_mapSize = size;
}

const char* Spool::data() const
{
    return m_map ? m_map + m_winStart : m_buffer.data();
}

bool Spool::syncOffset()
{
    if (!m_map)
        return true;
    const auto at = static_cast<off_t>(m_winStart + m_end);
    if (::lseek(m_fd, at, SEEK_SET) == at)
        return true;
    m_failed = true;
    m_errno = errno;
    return false;
}

void Spool::emptyBuffer()
{
    m_winStart += m_end;
    m_pos = m_end = 0;
    m_crKnown = false;
}

long Spool::readMapped(std::size_t max)
{
    const std::size_t at = m_winStart + m_end;
    const std::size_t n = std::min(max, m_mapSize - at);
    if (n == 0)
        return 0;
    // Whole pages, from the page of the window's first new byte.
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t from = at / page * page;
    const std::size_t to = std::min(m_mapSize, (at + n + page - 1) / page * page);
#ifdef MADV_POPULATE_READ
    while (::madvise(m_map + from, to - from, MADV_POPULATE_READ) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL) // a system without it: the pages come on first touch
            break;
        if (errno == EFAULT)
            errno = EIO;
        return -1;
    }
#endif
    // The pages well before the window are read; a line handed out a few
    // reads ago still points into memory.
    constexpr std::size_t kKeptBehind = 4 * kBufferSize;
    const std::size_t behind = m_winStart > kKeptBehind ? (m_winStart - kKeptBehind) / page * page : 0;
    if (behind > m_mapKept) {
        ::munmap(m_map + m_mapKept, behind - m_mapKept);
        m_mapKept = behind;
    }
    return static_cast<long>(n);
}

Spool::FillResult Spool::fill(std::istream& in, std::string& error)
{
    // From a descriptor the kernel copies the job into the spool.
    if (auto* source = dynamic_cast<FdInBuf*>(in.rdbuf()); source && in && source->drainedDescriptor() >= 0) {
        const FdCopyResult copied = copyFdToFd(source->drainedDescriptor(), m_fd, kBufferSize, nullptr);
        m_size = copied.bytes;
        switch (copied.status) {
        case FdCopyResult::Status::Done:
        case FdCopyResult::Status::Cancelled:
            return FillResult::Ok;
        case FdCopyResult::Status::ReadFailed:
            error = std::strerror(copied.error);
            return FillResult::ReadFailed;
        case FdCopyResult::Status::WriteFailed:
            error = std::strerror(copied.error);
            return FillResult::WriteFailed;
        }
    }
    std::vector<char> block(kBufferSize);
    for (;;) {
        StreamBlock got = readStreamBlock(in, block.data(), block.size());
        if (got.bytes > 0 && !writeAllFd(m_fd, block.data(), got.bytes)) {
            error = std::strerror(errno);
            return FillResult::WriteFailed;
        }
        m_size += got.bytes;
        if (got.status == StreamBlock::Status::Failed) {
            error = streamErrorText(in);
            return FillResult::ReadFailed;
        }
        if (got.status == StreamBlock::Status::End)
            return FillResult::Ok;
    }
}

bool Spool::rewind()
{
    m_pos = m_end = 0;
    m_lastLine = 0;
    m_crKnown = false;
    m_eof = false;
    m_failed = false;
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    mapForReading();
    if (!m_map && m_buffer.empty())
        m_buffer.resize(kBufferSize);
    return true;
}

bool Spool::refill()
{
    m_crKnown = false; // the bytes move
    if (m_eof || m_failed)
        return false;
    if (m_pos > 0) {
        m_winStart += m_pos;
        if (!m_map)
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    if (!m_map && m_buffer.empty())
        m_buffer.resize(kBufferSize);
    long n = m_map ? readMapped(kBufferSize - m_end)
                   : readSomeFd(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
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
        const char* start = data() + m_pos;
        std::size_t avail = m_end - m_pos;
        std::size_t limit = std::min(avail, kMaxLine);
        if (!m_crKnown || m_cr < m_pos + scanned) {
            const void* cr = std::memchr(start + scanned, '\r', avail - scanned);
            m_cr = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data()) : m_end;
            m_crKnown = true;
        }
        // A newline is looked for only up to the carriage return.
        const std::size_t cr = m_cr - m_pos;
        const std::size_t stop = std::min(limit, cr);
        if (stop > scanned) {
            if (const void* nl = std::memchr(start + scanned, '\n', stop - scanned)) {
                std::size_t len = static_cast<std::size_t>(static_cast<const char*>(nl) - start) + 1;
                line = std::string_view(start, len);
                m_pos += len;
                return true;
            }
        }
        if (cr < limit) {
            // A carriage return ends the line; a newline right after it belongs to it.
            if (cr + 1 == avail) {
                if (refill())
                    return readLine(line);
                start = data() + m_pos; // the bytes may have moved before the end was met
            }
            std::size_t len = (cr + 1 < avail && start[cr + 1] == '\n') ? cr + 2 : cr + 1;
            line = std::string_view(start, len);
            m_pos += len;
            return true;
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
            line = std::string_view(data() + m_pos, avail);
            m_pos += avail;
            return true;
        }
        // refill moved the unread bytes to the front; the scan resumes where it stopped.
    }
}

bool Spool::skipToLineStartingWith(std::string_view first)
{
    const Wanted wanted(first);
    m_lastLine = 0;
    for (;;) {
        // The lines the buffer holds whole are stepped over here by readLine's
        // rules: a newline, a carriage return (with a newline right after it),
        // or kMaxLine bytes end a line.
        const char* b = data();
        const std::size_t end = m_end;
        std::size_t p = m_pos;
        while (p < end) {
            if (wanted[b[p]]) {
                m_pos = p;
                return true;
            }
            if (kWordScan && wanted.words) {
                if (const std::size_t to = jumpShortLines(b, p, end, wanted); to != p) {
                    p = to;
                    continue;
                }
            }
            const std::size_t limit = std::min(end, p + kMaxLine);
            std::size_t q = p;
            if constexpr (kWordScan) {
                // Most lines are short: their end is in the first word.
                for (; q + 8 <= limit; q += 8) {
                    const std::uint64_t w = loadWord(b + q);
                    if (const std::uint64_t ends = zeroBytes(w ^ kNewlines) | zeroBytes(w ^ kReturns)) {
                        q += firstMarkedByte(ends);
                        break;
                    }
                }
            }
            while (q < limit && b[q] != '\n' && b[q] != '\r')
                ++q;
            if (q == limit) {
                if (limit - p < kMaxLine)
                    break; // the line goes on past the buffer
                p = limit;
                continue;
            }
            if (b[q] == '\r') {
                if (q + 1 == end)
                    break; // a newline may come with the next read
                if (b[q + 1] == '\n')
                    ++q;
            }
            p = q + 1;
        }
        m_pos = p;
        if (p == end) {
            if (!refill())
                return false;
            continue;
        }
        // A line the buffer does not hold whole: readLine reads on for it.
        std::string_view line;
        if (!readLine(line))
            return false;
    }
}

void Spool::copyRestTo(std::ostream& out, const std::function<bool()>& cancelled,
                       const std::function<void(std::uint64_t)>& written)
{
    m_lastLine = 0;
    if (m_pos < m_end && out) {
        out.write(data() + m_pos, static_cast<std::streamsize>(m_end - m_pos));
        m_pos = m_end;
    }
    if (!m_eof && !m_failed && out && syncOffset()) {
        // Below the stream the kernel moves the spool from its own offset,
        // which tells how far it got before every chunk.
        auto betweenChunks = [&]() {
            if (written)
                if (const off_t at = ::lseek(m_fd, 0, SEEK_CUR); at >= 0)
                    written(static_cast<std::uint64_t>(at));
            return cancelled && cancelled();
        };
        if (std::optional<FdCopyResult> copied = copyFdToStream(m_fd, out, kBufferSize, betweenChunks)) {
            if (copied->status == FdCopyResult::Status::ReadFailed) {
                m_failed = true;
                m_errno = copied->error;
            } else if (copied->status == FdCopyResult::Status::Done) {
                m_eof = true;
                if (written)
                    written(m_winStart + m_end + copied->bytes);
            }
            return;
        }
    }
    std::vector<char> block(kBufferSize);
    for (;;) {
        if (written)
            written(offset());
        if (!out || (cancelled && cancelled()))
            break;
        const std::size_t n = readBlock(block.data(), block.size());
        if (n == 0)
            break;
        out.write(block.data(), static_cast<std::streamsize>(n));
    }
}

std::uint64_t Spool::skip(std::uint64_t bytes)
{
    m_lastLine = 0;
    std::uint64_t done = 0;
    for (;;) {
        const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(bytes - done, m_end - m_pos));
        m_pos += take;
        done += take;
        if (done == bytes)
            return done;
        emptyBuffer();
        // A mapped spool steps over the bytes without reading them.
        if (m_map) {
            const auto jump = static_cast<std::size_t>(std::min<std::uint64_t>(bytes - done, m_mapSize - m_winStart));
            m_winStart += jump;
            return done + jump;
        }
        if (!refill())
            return done;
    }
}

std::size_t Spool::readBlock(char* dst, std::size_t max)
{
    m_lastLine = 0;
    std::size_t done = 0;
    while (done < max) {
        if (m_pos == m_end) {
            emptyBuffer();
            // Large requests skip the buffer (a mapped spool has none to skip).
            if (!m_map && max - done >= kBufferSize) {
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
                m_winStart += static_cast<std::size_t>(n);
                continue;
            }
            if (!refill())
                break;
        }
        std::size_t take = std::min(max - done, m_end - m_pos);
        std::memcpy(dst + done, data() + m_pos, take);
        m_pos += take;
        done += take;
    }
    return done;
}

} // namespace orv::ps
