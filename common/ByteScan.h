#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orv {

// Eight bytes at a time: the scans of long byte runs (PackBits, line ends)
// test a word per step instead of a byte. Only on little-endian machines,
// where the lowest bits of a word are its first byte; elsewhere the callers
// go byte by byte.
inline constexpr bool kWordScan = std::endian::native == std::endian::little;

// Eight bytes from p, in any alignment.
inline std::uint64_t loadWord(const void* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A word of eight copies of the byte.
constexpr std::uint64_t repeatByte(std::uint8_t byte)
{
    return 0x0101010101010101u * byte;
}

// The high bit of each zero byte of x set, 0 when x has none. Exact up to the
// first zero byte; the borrow may mark bytes after it, never before.
constexpr std::uint64_t zeroBytes(std::uint64_t x)
{
    return (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
}

// The high bit of each zero byte of x set, every one exactly (no borrow
// crosses a byte).
constexpr std::uint64_t zeroBytesExact(std::uint64_t x)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((x & low7) + low7) | x | low7);
}

// Index of the first byte a non-zero word marks (a set bit in that byte).
inline std::size_t firstMarkedByte(std::uint64_t marks)
{
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

// Index of the last byte a non-zero word marks.
inline std::size_t lastMarkedByte(std::uint64_t marks)
{
    return 7 - static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

} // namespace orv
