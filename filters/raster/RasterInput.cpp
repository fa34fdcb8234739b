#include "filters/raster/RasterInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace orv::raster {

std::string unreadableInput(std::string_view why)
{
    std::string message = "Unable to read raster data: ";
    message += why;
    return message;
}

RasterInput::RasterInput(int fd, std::function<bool()> cancelled) : m_fd(fd), m_cancelled(std::move(cancelled))
{
}

RasterInput::~RasterInput()
{
    if (m_raster)
        cupsRasterClose(m_raster);
}

namespace {

// A row of a 600 dpi page is a few kilobytes; one read() per block instead of
// one per row.
constexpr std::size_t kReadAhead = 256 * 1024;

} // namespace

ssize_t RasterInput::readCallback(void* ctx, unsigned char* buffer, std::size_t length)
{
    auto* self = static_cast<RasterInput*>(ctx);
    const bool firstOfHeader = self->m_inHeader && self->m_firstHeaderRequest == 0;
    if (firstOfHeader) {
        self->m_firstHeaderRequest = length;
        self->m_firstHeaderGotNothing = false;
    }
    // What is read ahead goes first; the first request of a header that finds
    // it empty still meets the end of the input itself, so a clean end and a
    // header cut short stay apart.
    if (self->m_aheadPos == self->m_aheadEnd && length < kReadAhead) {
        if (self->m_ahead.empty())
            self->m_ahead.resize(kReadAhead);
        ssize_t n = self->readFd(self->m_ahead.data(), self->m_ahead.size(), firstOfHeader);
        if (n <= 0)
            return n;
        self->m_aheadPos = 0;
        self->m_aheadEnd = static_cast<std::size_t>(n);
    }
    if (self->m_aheadPos < self->m_aheadEnd) {
        const std::size_t take = std::min(length, self->m_aheadEnd - self->m_aheadPos);
        std::memcpy(buffer, self->m_ahead.data() + self->m_aheadPos, take);
        self->m_aheadPos += take;
        self->m_delivered += take;
        return static_cast<ssize_t>(take);
    }
    // Large requests skip the copy.
    ssize_t n = self->readFd(buffer, length, firstOfHeader);
    if (n > 0)
        self->m_delivered += static_cast<std::uint64_t>(n);
    return n;
}

ssize_t RasterInput::readFd(unsigned char* dst, std::size_t max, bool firstOfHeader)
{
    for (;;) {
        ssize_t n = ::read(m_fd, dst, max);
        if (n > 0)
            return n;
        if (n == 0) {
            if (m_inHeader)
                m_eofInHeader = true;
            if (firstOfHeader)
                m_firstHeaderGotNothing = true;
            return 0;
        }
        if (errno == EINTR) {
            if (m_cancelled && m_cancelled()) {
                m_wasCancelled = true;
                return -1;
            }
            continue;
        }
        m_errno = errno;
        m_error = true;
        return -1;
    }
}

RasterInput::Status RasterInput::failure() const
{
    if (m_wasCancelled)
        return Status::Cancelled;
    if (m_error)
        return Status::ReadError;
    return Status::Truncated;
}

RasterInput::Status RasterInput::open()
{
    m_raster = cupsRasterOpenIO(&RasterInput::readCallback, this, CUPS_RASTER_READ);
    if (m_raster)
        return Status::Page;
    if (m_wasCancelled || m_error)
        return failure();
    return m_delivered == 0 ? Status::End : Status::Malformed;
}

namespace {

// The header's enumerated fields hold whatever the stream held; reading an
// out-of-range value through its enum type is undefined, so they are read and
// mended as plain integers before anything else looks at them.
template <typename E>
unsigned rawValue(const E& field)
{
    static_assert(sizeof(E) == sizeof(unsigned));
    unsigned value;
    std::memcpy(&value, &field, sizeof value);
    return value;
}

template <typename E>
void setRawValue(E& field, unsigned value)
{
    std::memcpy(&field, &value, sizeof value);
}

// Booleans become 0 or 1 and unused enumerations their first value when out
// of range; a header whose orientation, colour order or colour space is out of
// range is no page at all (false).
bool mendEnumerations(cups_page_header2_t& h)
{
    for (cups_bool_t* b : {&h.Collate, &h.Duplex, &h.InsertSheet, &h.ManualFeed, &h.MirrorPrint, &h.NegativePrint,
                           &h.OutputFaceUp, &h.Separations, &h.TraySwitch, &h.Tumble})
        setRawValue(*b, rawValue(*b) != 0 ? 1u : 0u);
    if (rawValue(h.AdvanceMedia) > CUPS_ADVANCE_PAGE)
        setRawValue(h.AdvanceMedia, 0u);
    if (rawValue(h.CutMedia) > CUPS_CUT_PAGE)
        setRawValue(h.CutMedia, 0u);
    if (rawValue(h.Jog) > CUPS_JOG_SET)
        setRawValue(h.Jog, 0u);
    if (rawValue(h.LeadingEdge) > CUPS_EDGE_RIGHT)
        setRawValue(h.LeadingEdge, 0u);
    return rawValue(h.Orientation) <= CUPS_ORIENT_270 && rawValue(h.cupsColorOrder) <= CUPS_ORDER_PLANAR &&
           rawValue(h.cupsColorSpace) <= CUPS_CSPACE_DEVICEF;
}

} // namespace

RasterInput::Status RasterInput::readHeader(cups_page_header2_t& header)
{
    if (!m_raster)
        return Status::End;
    m_inHeader = true;
    m_eofInHeader = false;
    m_firstHeaderRequest = 0;
    m_firstHeaderGotNothing = false;
    const unsigned ok = cupsRasterReadHeader2(m_raster, &header);
    m_inHeader = false;
    if (ok)
        return mendEnumerations(header) ? Status::Page : Status::Malformed;
    if (m_wasCancelled || m_error)
        return failure();
    // Refused without reaching the end of the input: a header libcupsimage
    // rejects (it had every byte of it).
    if (!m_eofInHeader)
        return Status::Malformed;
    // A clean end asks for a whole header at once and gets nothing; anything
    // else means part of a header was already there.
    if (m_firstHeaderRequest >= sizeof(cups_page_header2_t) && m_firstHeaderGotNothing)
        return Status::End;
    return Status::Truncated;
}

RasterInput::Status RasterInput::readRow(std::uint8_t* row, unsigned bytes)
{
    if (cupsRasterReadPixels(m_raster, row, bytes) == bytes)
        return Status::Page;
    return failure();
}

std::string RasterInput::readErrorMessage() const
{
    return unreadableInput(std::strerror(m_errno));
}

} // namespace orv::raster
