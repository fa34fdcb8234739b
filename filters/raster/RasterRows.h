#pragma once

#include "filters/raster/GlibcRandom.h"
#include "filters/raster/PageSetup.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace orv::raster {

// Serpentine error diffusion of one plane's 8-bit rows to 0/1 with a random
// weight split. Holds the two error rows of the page; errors are in units of
// 1/128 of a level.
class ErrorDiffuser {
public:
    ErrorDiffuser(std::size_t width, const ToneTable& tone, GlibcRandom& random);

    // Replaces the row's values by 0 (no dot) or 1 (dot); y is the row index
    // within the page (even rows left to right, odd rows right to left).
    void diffuseLine(std::span<std::uint8_t> row, std::size_t y);

    // The error row that row y reads (with its spare elements); after row y
    // it gathers the errors of row y + 1.
    std::span<const std::int32_t> rowErrors(std::size_t y) const { return y % 2 == 0 ? m_rowA : m_rowB; }

private:
    std::size_t m_width;
    const ToneTable& m_tone;
    GlibcRandom& m_random;
    std::vector<std::int32_t> m_rowA;
    std::vector<std::int32_t> m_rowB;
};

// Packs count 0/non-zero values into bits, first value in bit 7; a last
// partial byte has its remaining bits 0.
void packTo1Bit(const std::uint8_t* source, std::uint8_t* destination, std::size_t count);

// True when no byte of the row is set.
bool isBlankRow(std::span<const std::uint8_t> row);

// Run-length (mode 1): pairs of run length - 1 and byte, runs of at most 256.
// out must hold 2 * row.size() bytes; returns the bytes written.
std::size_t compressRunLength(std::span<const std::uint8_t> row, std::uint8_t* out);

// PackBits (mode 2) as the printer takes it: repeats of 2 to 127 bytes,
// literals of at most 127 that stop before a pair and before the row's last
// byte. out must hold 2 * row.size() bytes; returns the bytes written.
std::size_t compressPackBits(std::span<const std::uint8_t> row, std::uint8_t* out);

// Splits a row of 2-bit pixels into its low and high bit planes, eight pixels
// to a byte, first pixel in bit 7. Each plane gets (bytes + 1) / 2 bytes.
void splitBitPlanes(std::span<const std::uint8_t> row, std::uint8_t* low, std::uint8_t* high);

// Writes PCL row transfers, compressed with the page's mode, and the vertical
// skips for blank rows.
class RowWriter {
public:
    RowWriter(std::ostream& out, int compression, std::size_t maxRowBytes);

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
