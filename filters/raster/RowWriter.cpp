/*
 * Turns monochrome raster rows into PCL row transfers written to one stream. writeRasterLine first
 * sends any counted blank rows as a single "\033*b<n>Y" skip, then sends the row as one W transfer
 * or, for 2-bit rows, as two bit planes, V then W. writeRasterRow compresses with run-length (mode
 * 1) or PackBits (mode 2); any other mode sends the bytes raw. The compression and plane buffers
 * are reused across rows and grow only when a row needs more.
 */
#include "filters/raster/RowWriter.h"

#include "filters/raster/RowCompression.h"

#include <algorithm>
#include <charconv>

namespace orv::raster {

namespace {

void appendCommand(std::ostream& out, long count, char letter)
{
    char buf[32] = "\033*b";
    // Digits start after the three escape bytes, and one byte is held back for the letter: count
    // 37 with 'W' writes "\033*b37W", six bytes.
    auto res = std::to_chars(buf + 3, buf + sizeof buf - 1, count);
    *res.ptr++ = letter;
    out.write(buf, res.ptr - buf);
}

} // namespace

void splitBitPlanes(std::span<const std::uint8_t> row, std::uint8_t* low, std::uint8_t* high)
{
    // Each input byte holds four pixels, first in bits 7-6; its low bits go to
    // one nibble of the low plane, its high bits to the high plane.
    auto lowNibble = [](std::uint8_t b) {
        // Gathers bits 6, 4, 2 and 0, the low bit of each pixel: 0x6C (pixels 01 10 11 00) gives
        // 1010 here and 0110 from highNibble.
        return static_cast<std::uint8_t>((b >> 3 & 8) | (b >> 2 & 4) | (b >> 1 & 2) | (b & 1));
    };
    auto highNibble = [](std::uint8_t b) {
        return static_cast<std::uint8_t>((b >> 4 & 8) | (b >> 3 & 4) | (b >> 2 & 2) | (b >> 1 & 1));
    };
    const std::size_t pairs = row.size() / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::uint8_t a = row[2 * i];
        const std::uint8_t b = row[2 * i + 1];
        low[i] = static_cast<std::uint8_t>(lowNibble(a) << 4 | lowNibble(b));
        high[i] = static_cast<std::uint8_t>(highNibble(a) << 4 | highNibble(b));
    }
    // With an odd byte count, the last byte's four pixels fill only the high nibble, and the low
    // nibble stays 0.
    if (row.size() % 2) {
        const std::uint8_t a = row[row.size() - 1];
        low[pairs] = static_cast<std::uint8_t>(lowNibble(a) << 4);
        high[pairs] = static_cast<std::uint8_t>(highNibble(a) << 4);
    }
}

RowWriter::RowWriter(std::ostream& out, int compression, std::size_t maxRowBytes, std::size_t planeBytes)
    : m_out(out), m_compression(compression),
      m_compressed(compression == 1 || compression == 2 ? 2 * maxRowBytes : 0), m_planes(2 * planeBytes)
{
}

void RowWriter::writeRasterRow(std::span<const std::uint8_t> data, char letter)
{
    m_rowSent = true;
    if (m_compression == 1 || m_compression == 2) {
        // The compressors need twice the input as their worst case.
        if (m_compressed.size() < 2 * data.size())
            m_compressed.resize(2 * data.size());
        const std::size_t n = m_compression == 1 ? compressRunLength(data, m_compressed)
                                                 : compressPackBits(data, m_compressed);
        appendCommand(m_out, static_cast<long>(n), letter);
        m_out.write(reinterpret_cast<const char*>(m_compressed.data()), static_cast<std::streamsize>(n));
        return;
    }
    appendCommand(m_out, static_cast<long>(data.size()), letter);
    m_out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

void RowWriter::writeRasterLine(std::span<const std::uint8_t> row, std::size_t width, int bitsPerColor)
{
    if (m_pendingBlankRows > 0) {
        appendCommand(m_out, m_pendingBlankRows, 'Y');
        m_pendingBlankRows = 0;
    }
    // One bit per pixel, rounded up: width 10 gives 2 bytes per plane.
    const std::size_t len = (width + 7) / 8;
    if (bitsPerColor == 2) {
        if (m_planes.size() < 2 * len)
            m_planes.resize(2 * len);
        // A row shorter than 2 * len leaves the plane tails unwritten, so they must read as no
        // dots.
        std::fill(m_planes.begin(), m_planes.end(), 0);
        splitBitPlanes(row.first(std::min(row.size(), 2 * len)), m_planes.data(), m_planes.data() + len);
        writeRasterRow(std::span<const std::uint8_t>(m_planes.data(), len), 'V');
        writeRasterRow(std::span<const std::uint8_t>(m_planes.data() + len, len), 'W');
        return;
    }
    writeRasterRow(row.first(std::min(row.size(), len)), 'W');
}

} // namespace orv::raster
