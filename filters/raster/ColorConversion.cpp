/*
 * Per-row colour helpers for the raster filter: bit inversion of grey rows and a per-pixel CMYK to
 * RGB mapping.
 */
#include "filters/raster/ColorConversion.h"

#include <algorithm>

namespace orv::raster {

void invertRow(std::span<std::uint8_t> row, std::size_t width, unsigned bitsPerPixel)
{
    // Every value is a whole bit field, so its complement is maximum - value.
    for (std::uint8_t& b : row)
        b = static_cast<std::uint8_t>(~b);
    // E.g. width 10 at 1 bit gives 2 used bits and the mask 0xC0, so the six padding bits the
    // inversion set are cleared.
    const std::size_t usedBits = (width * bitsPerPixel) % 8;
    if (usedBits != 0 && !row.empty())
        row.back() &= static_cast<std::uint8_t>(0xFF << (8 - usedBits));
}

void cmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, std::size_t width)
{
    for (std::size_t x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = cmyk[3];
        rgb[0] = static_cast<std::uint8_t>(255 - std::min(255u, cmyk[0] + k));
        rgb[1] = static_cast<std::uint8_t>(255 - std::min(255u, cmyk[1] + k));
        rgb[2] = static_cast<std::uint8_t>(255 - std::min(255u, cmyk[2] + k));
    }
}

} // namespace orv::raster
