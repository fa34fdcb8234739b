#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace orv::raster {

// Splits a row of 2-bit pixels into its low and high bit planes, eight pixels
// to a byte, first pixel in bit 7. Each plane gets (bytes + 1) / 2 bytes.
void splitBitPlanes(std::span<const std::uint8_t> row, std::uint8_t* low, std::uint8_t* high);

// Writes PCL row transfers, compressed with the page's mode, and the vertical
// skips for blank rows.
class RowWriter {
public:
    // planeBytes: the bytes of one bit plane of a 2-bit row, allocated here
    // with the rest of the page's buffers (0 for other pages).
    RowWriter(std::ostream& out, int compression, std::size_t maxRowBytes, std::size_t planeBytes = 0);

    // One transfer: "\033*b<count><letter>" and the bytes.
    void writeRasterRow(std::span<const std::uint8_t> data, char letter);

    // A monochrome row that has dots, after the skip for pending blank rows.
    // bitsPerColor 2 splits the row into two planes (V then W).
    void writeRasterLine(std::span<const std::uint8_t> row, std::size_t width, int bitsPerColor);

    void addBlankRow() { ++m_pendingBlankRows; }

    // True once a row transfer went out: the page has something to print.
    bool rowSent() const { return m_rowSent; }

private:
    std::ostream& m_out;
    int m_compression;
    bool m_rowSent = false;
    long m_pendingBlankRows = 0;
    std::vector<std::uint8_t> m_compressed;
    std::vector<std::uint8_t> m_planes;
};

} // namespace orv::raster
