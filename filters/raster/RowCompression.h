#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orv::raster {

// Row compression: pure functions over a row's bytes. Each compressor writes
// into out, which must hold 2 * row.size() bytes (the worst case), and
// returns the bytes written.

// True when no byte of the row is set: the row goes as a vertical skip.
bool isBlankRow(std::span<const std::uint8_t> row);

// Run-length (mode 1): pairs of run length - 1 and byte, runs of at most 256.
std::size_t compressRunLength(std::span<const std::uint8_t> row, std::span<std::uint8_t> out);

// PackBits (mode 2) as the printer takes it: repeats of 2 to 127 bytes,
// literals of at most 127 that stop before a pair and before the row's last
// byte.
std::size_t compressPackBits(std::span<const std::uint8_t> row, std::span<std::uint8_t> out);

} // namespace orv::raster
