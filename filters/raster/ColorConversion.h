#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orv::raster {

// Turns a row where 0 is black (W, sGray) into the same row where 0 is white
// (K), at 1, 2 or 8 bits per pixel: every value v becomes its maximum - v.
// The padding bits after the last pixel stay 0, so a white row stays blank.
void invertRow(std::span<std::uint8_t> row, std::size_t width, unsigned bitsPerPixel);

// CMYK to RGB, 8 bits each, width pixels: R = 255 - min(255, C + K), likewise
// G from M and B from Y. No ink gives white, black toner alone gives black.
void cmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, std::size_t width);

} // namespace orv::raster
