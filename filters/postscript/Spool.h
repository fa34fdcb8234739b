#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::ps {

// The job's spool: a temporary file that has no name from the moment it is
// made, so no copy of the document outlives the process, whatever ends it.
// Written once from standard input in large blocks, then read from the start by
// lines (for the rule scans) and by blocks (for copying and the page engine),
// both from one buffered position: a window of a mapping of the file where
// the system allows, else a buffer the file is read into.
class Spool {
public:
    // Longest line handed out; a longer physical line arrives as several lines.
    static constexpr std::size_t kMaxLine = 8191;
    // Bytes read from the file at a time.
    static constexpr std::size_t kBufferSize = 256 * 1024;

    // Makes the spool in dir; null with the reason in error when it cannot be made.
    static std::unique_ptr<Spool> create(const std::string& dir, std::string& error);
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    enum class FillResult { Ok, ReadFailed, WriteFailed };
    // Copies the whole input into the spool; error holds the reason on failure.
    FillResult fill(std::istream& in, std::string& error);

    // Back to the first byte for reading; false when that fails.
    bool rewind();

    // The next line with its terminator ("\n", "\r\n" or "\r"; none on an
    // unterminated last line), valid until the next read. False at the end of
    // the spool or after a read error.
    bool nextLine(std::string_view& line);

    // Steps over the lines that do not begin with one of the bytes in first,
    // without handing them out, so that nextLine gives the next line that
    // does: the lines it would have reached one by one, cut as it cuts them.
    // first holds no line-end byte. False at the end of the spool or after a
    // read error.
    bool skipToLineStartingWith(std::string_view first);

    // Puts the line just read back, so the next phase reads it first. Only
    // right after nextLine, once.
    void unreadLine();

    // Up to max bytes from the current position; 0 at the end or on error.
    std::size_t readBlock(char* dst, std::size_t max);

    // Passes over up to the given number of bytes without handing them out,
    // never past the end; the next line starts where they end. Gives the
    // bytes passed over.
    std::uint64_t skip(std::uint64_t bytes);

    // The file offset of the next byte a read gives.
    std::uint64_t offset() const { return m_winStart + m_pos; }
    // The bytes fill put into the spool: the offset of its end.
    std::uint64_t size() const { return m_size; }

    // Writes the rest of the spool to out: what is read ahead through the
    // stream, the rest below it when out is a descriptor stream (the kernel
    // moves it), else block by block. cancelled (may be empty) is asked before
    // every block and stops the copy there; written (may be empty) is told
    // before it and at the end the offset up to which the spool has gone to
    // out. A read failure is kept as readFailed tells; a write failure leaves
    // out bad.
    void copyRestTo(std::ostream& out, const std::function<bool()>& cancelled,
                    const std::function<void(std::uint64_t)>& written = {});

    // True once a read of the spool failed (the rest then reads as its end).
    bool readFailed() const { return m_failed; }
    int readErrno() const { return m_errno; }

private:
    explicit Spool(int fd);
    // Moves the unread bytes to the front and reads more; false when nothing came.
    bool refill();
    bool readLine(std::string_view& line);
    // The mapped spool: set up from the start (nothing when the system
    // refuses), and let go.
    void mapForReading();
    void unmap();
    // The first buffered byte: in the buffer, or in the mapping at m_winStart.
    const char* data() const;
    // Extends a mapped window by up to max bytes once they are present; the
    // count, 0 at the end, -1 with errno on failure.
    long readMapped(std::size_t max);
    // A mapped spool reads no descriptor: its offset is set to where the
    // window ends before the descriptor is read on. False (a read failure)
    // when that fails.
    bool syncOffset();
    // Drops what is buffered (all of it read).
    void emptyBuffer();

    int m_fd;
    std::uint64_t m_size = 0;
    std::vector<char> m_buffer; // made when the spool is read without a mapping
    char* m_map = nullptr;
    std::size_t m_mapSize = 0;
    std::size_t m_mapKept = 0;  // mapped from here on; the pages before it are let go
    std::size_t m_winStart = 0; // file offset of the buffer's first byte
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::size_t m_lastLine = 0; // length of the line just handed out
    // Index of the first carriage return at or after the scan start, m_end
    // when none: looked up once, not per line, in a job without them.
    std::size_t m_cr = 0;
    bool m_crKnown = false;
    bool m_eof = false;
    bool m_failed = false;
    int m_errno = 0;
};

} // namespace orv::ps
