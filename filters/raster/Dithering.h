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
// weight split, one draw of the C library's sequence per pixel in the order
// the pixels are visited. Holds the page's error row and the buffers of one
// row, reused from row to row; errors are in units of 1/128 of a level.
class ErrorDiffuser {
public:
    ErrorDiffuser(std::size_t width, const ToneTable& tone, GlibcRandom& random);

    // Replaces the row's values by 0 (no dot) or non-zero (dot); y is the
    // row index within the page (even rows left to right, odd rows right to
    // left).
    void diffuseLine(std::span<std::uint8_t> row, std::size_t y);

private:
    std::size_t m_width;
    const ToneTable& m_tone;
    GlibcRandom& m_random;
    bool m_byteQuiet;                       // white and black bytes pass nothing on by themselves
    std::size_t m_lastCount = 0;            // pixels of the last row
    std::vector<std::int32_t> m_errors;     // what the next row reads, per pixel
    std::vector<std::uint8_t> m_errorsZero; // per run of pixels: its errors are all 0
    std::vector<std::int32_t> m_shareA;     // each pixel's share to its own row, two spare zeros at each end
    std::vector<std::int32_t> m_shareB;     // each pixel's share to the row below, likewise
    std::vector<std::uint8_t> m_sharesHeld; // per run, a spare at each end: its shares are not all 0
    std::vector<std::uint32_t> m_draws;     // the row's draws, in the order they are used
};

// Packs count 0/non-zero values into bits, first value in bit 7; a last
// partial byte has its remaining bits 0.
void packTo1Bit(const std::uint8_t* source, std::uint8_t* destination, std::size_t count);

} // namespace orv::raster
