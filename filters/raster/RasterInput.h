#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::raster {

// The message of every "ERROR:" line for input that cannot be read: the one
// text and why.
std::string unreadableInput(std::string_view why);

// A CUPS raster stream read with libcupsimage from a file descriptor, telling
// apart what libcupsimage reports alike: the clean end of the stream, a stream
// that ends inside a header, a header it refuses, a read error and a cancel.
class RasterInput {
public:
    enum class Status { Page, End, Truncated, Malformed, ReadError, Cancelled };

    // cancelled is asked when a read is interrupted by a signal; when it says
    // yes the read gives up instead of waiting on for more input.
    RasterInput(int fd, std::function<bool()> cancelled);
    ~RasterInput();
    RasterInput(const RasterInput&) = delete;
    RasterInput& operator=(const RasterInput&) = delete;

    // Reads the stream's sync word. End: the input is empty; Malformed: it is
    // not a raster stream.
    Status open();

    // The next page header.
    Status readHeader(cups_page_header2_t& header);

    // One row of bytes; Truncated when the stream ends inside the page.
    Status readRow(std::uint8_t* row, unsigned bytes);

    int lastErrno() const { return m_errno; }

    // The message of the "ERROR:" line for the last ReadError.
    std::string readErrorMessage() const;

private:
    static ssize_t readCallback(void* ctx, unsigned char* buffer, std::size_t length);
    // One read() into dst, retried on EINTR unless cancelled; 0 at the end.
    ssize_t readFd(unsigned char* dst, std::size_t max, bool firstOfHeader);
    Status failure() const;

    int m_fd;
    std::function<bool()> m_cancelled;
    cups_raster_t* m_raster = nullptr;
    std::uint64_t m_delivered = 0;
    bool m_error = false;
    bool m_wasCancelled = false;
    int m_errno = 0;
    // The first request of the header read under way, and what it got.
    bool m_inHeader = false;
    std::size_t m_firstHeaderRequest = 0;
    bool m_firstHeaderGotNothing = false;
    bool m_eofInHeader = false;
    // Bytes read ahead of libcupsimage's requests, which come a row at a time.
    std::vector<unsigned char> m_ahead;
    std::size_t m_aheadPos = 0;
    std::size_t m_aheadEnd = 0;
};

} // namespace orv::raster
