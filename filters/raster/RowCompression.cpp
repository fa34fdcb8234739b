#include "filters/raster/RowCompression.h"

#include "common/ByteScan.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace orv::raster {

namespace {

// First j in [from, to) with p[j] != byte, else to.
std::size_t runEnd(const std::uint8_t* p, std::size_t from, std::size_t to, std::uint8_t byte)
{
    std::size_t j = from;
    if constexpr (kWordScan) {
        for (; j + 8 <= to; j += 8)
            if (const std::uint64_t other = loadWord(p + j) ^ repeatByte(byte))
                return j + firstMarkedByte(other);
    }
    while (j < to && p[j] == byte)
        ++j;
    return j;
}

// First j in [from, to) with p[j] == p[j + 1], else to; p[to] must be readable.
std::size_t firstEqualPair(const std::uint8_t* p, std::size_t from, std::size_t to)
{
    std::size_t j = from;
    if constexpr (kWordScan) {
        // Eight neighbour pairs a step: an equal pair is a zero byte of the xor.
        for (; j + 8 <= to; j += 8)
            if (const std::uint64_t pairs = zeroBytes(loadWord(p + j) ^ loadWord(p + j + 1)))
                return j + firstMarkedByte(pairs);
    }
    for (; j < to; ++j)
        if (p[j] == p[j + 1])
            return j;
    return to;
}

} // namespace

bool isBlankRow(std::span<const std::uint8_t> row)
{
    return runEnd(row.data(), 0, row.size(), 0) == row.size();
}

std::size_t compressRunLength(std::span<const std::uint8_t> row, std::span<std::uint8_t> out)
{
    assert(out.size() >= 2 * row.size());
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < row.size()) {
        const std::uint8_t byte = row[i];
        const std::size_t run = runEnd(row.data(), i + 1, std::min(row.size(), i + 256), byte) - i;
        out[o++] = static_cast<std::uint8_t>(run - 1);
        out[o++] = byte;
        i += run;
    }
    return o;
}

std::size_t compressPackBits(std::span<const std::uint8_t> row, std::span<std::uint8_t> out)
{
    assert(out.size() >= 2 * row.size());
    const std::size_t n = row.size();
    const std::uint8_t* p = row.data();
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < n) {
        if (i == n - 1) {
            out[o++] = 0;
            out[o++] = p[i++];
        } else if (p[i] == p[i + 1]) {
            // A repeat run: at most 127 bytes.
            const std::size_t count = runEnd(p, i + 2, std::min(n, i + 127), p[i]) - i;
            out[o++] = static_cast<std::uint8_t>(1 - static_cast<int>(count));
            out[o++] = p[i];
            i += count;
        } else {
            // A literal run stops before an equal pair, before the row's last
            // byte and at 127 bytes.
            const std::size_t count = firstEqualPair(p, i + 1, std::min(n - 1, i + 127)) - i;
            out[o++] = static_cast<std::uint8_t>(count - 1);
            std::memcpy(out.data() + o, p + i, count);
            o += count;
            i += count;
        }
    }
    return o;
}

} // namespace orv::raster
