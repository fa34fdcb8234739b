#pragma once

#include "filters/raster/GlibcRandom.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orv::raster {

using ToneTable = std::array<std::int32_t, 256>;

// Tone value (0 to 32767) of each 8-bit level: a curve rising steeply at the
// light end.
ToneTable buildToneTables(float power, float scale);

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

} // namespace orv::raster
