#include "filters/raster/RasterRows.h"

#include "common/ByteScan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace orv::raster {

namespace {

// Noise range r of a level: v / 15 below mid-grey, (255 - v) / 15 above.
constexpr std::array<std::uint8_t, 256> makeNoiseRange()
{
    std::array<std::uint8_t, 256> t{};
    for (int v = 0; v < 256; ++v)
        t[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v <= 127 ? v / 15 : (255 - v) / 15);
    return t;
}
constexpr std::array<std::uint8_t, 256> kNoiseRange = makeNoiseRange();

// value % (2r + 1) for r 0 to 8 by multiplication (Lemire's fastmod), exact
// for every 32-bit value.
struct FastMod {
    std::uint64_t magic;
    std::uint32_t divisor;
};
constexpr std::array<FastMod, 9> makeFastMods()
{
    std::array<FastMod, 9> t{};
    for (std::uint32_t r = 0; r < 9; ++r) {
        const std::uint32_t d = 2 * r + 1;
        t[r] = {UINT64_C(0xFFFFFFFFFFFFFFFF) / d + 1, d};
    }
    return t;
}
constexpr std::array<FastMod, 9> kFastMods = makeFastMods();

// For divisor 1 the magic wraps to 0, which gives 0 as it should.
inline std::uint32_t fastMod(std::uint32_t value, const FastMod& m)
{
    const std::uint64_t low = m.magic * value;
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(low) * m.divisor) >> 64);
}

// One row in one direction; D is +1 (left to right) or -1.
template <int D>
void diffuseRow(std::uint8_t* row, std::size_t width, const std::int32_t* tone, std::int32_t* cur,
                std::int32_t* next, GlibcRandom& random)
{
    // cur and next point at pixel 0 (two spare elements lie before it).
    std::ptrdiff_t x = D > 0 ? 0 : static_cast<std::ptrdiff_t>(width) - 1;
    const std::ptrdiff_t end = D > 0 ? static_cast<std::ptrdiff_t>(width) : -1;
    for (; x != end; x += D) {
        const std::int32_t sum = tone[row[x]] + cur[x];
        const std::int32_t v = sum < 0 ? 0 : std::min<std::int32_t>(sum >> 7, 255);
        const std::uint32_t r = kNoiseRange[static_cast<std::size_t>(v)];
        std::int32_t e;
        if (v <= 127) {
            row[x] = 0;
            e = v;
        } else {
            row[x] = 1;
            e = v - 255;
        }
        const std::int32_t w = static_cast<std::int32_t>(
            8 - r + fastMod(static_cast<std::uint32_t>(random.next()), kFastMods[r]));
        const std::int32_t a = w * e;
        const std::int32_t b = (16 - w) * e;
        cur[x + D] += 4 * a;
        cur[x + 2 * D] += 2 * a;
        cur[x] = 0;
        next[x - 2 * D] += b;
        next[x - D] += 2 * b;
        next[x] += 4 * b;
        next[x + D] += 2 * a;
        next[x + 2 * D] += b;
    }
}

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

void appendCommand(std::ostream& out, long count, char letter)
{
    char buf[32] = "\033*b";
    auto res = std::to_chars(buf + 3, buf + sizeof buf - 1, count);
    *res.ptr++ = letter;
    out.write(buf, res.ptr - buf);
}

} // namespace

ErrorDiffuser::ErrorDiffuser(std::size_t width, const ToneTable& tone, GlibcRandom& random)
    : m_width(width), m_tone(tone), m_random(random), m_rowA(width + 4, 0), m_rowB(width + 4, 0)
{
}

void ErrorDiffuser::diffuseLine(std::span<std::uint8_t> row, std::size_t y)
{
    const std::size_t count = std::min(row.size(), m_width);
    std::vector<std::int32_t>& cur = y % 2 == 0 ? m_rowA : m_rowB;
    std::vector<std::int32_t>& next = y % 2 == 0 ? m_rowB : m_rowA;
    if (y % 2 == 0)
        diffuseRow<1>(row.data(), count, m_tone.data(), cur.data() + 2, next.data() + 2, m_random);
    else
        diffuseRow<-1>(row.data(), count, m_tone.data(), cur.data() + 2, next.data() + 2, m_random);
    // Every pixel's own element was cleared as it was visited; the spare
    // elements at the ends gather error that is never read, so they are
    // cleared too before this row takes the next row's errors, or they would
    // grow without bound over a long page.
    std::fill(cur.begin(), cur.begin() + 2, 0);
    std::fill(cur.end() - 2, cur.end(), 0);
}

void packTo1Bit(const std::uint8_t* source, std::uint8_t* destination, std::size_t count)
{
    std::size_t whole = count / 8;
    for (std::size_t i = 0; i < whole; ++i, source += 8) {
        destination[i] = static_cast<std::uint8_t>((source[0] != 0) << 7 | (source[1] != 0) << 6
                                                   | (source[2] != 0) << 5 | (source[3] != 0) << 4
                                                   | (source[4] != 0) << 3 | (source[5] != 0) << 2
                                                   | (source[6] != 0) << 1 | (source[7] != 0));
    }
    if (std::size_t rest = count % 8) {
        std::uint8_t b = 0;
        for (std::size_t k = 0; k < rest; ++k)
            b |= static_cast<std::uint8_t>((source[k] != 0) << (7 - k));
        destination[whole] = b;
    }
}

bool isBlankRow(std::span<const std::uint8_t> row)
{
    return runEnd(row.data(), 0, row.size(), 0) == row.size();
}

std::size_t compressRunLength(std::span<const std::uint8_t> row, std::uint8_t* out)
{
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

namespace {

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

std::size_t compressPackBits(std::span<const std::uint8_t> row, std::uint8_t* out)
{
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
            std::memcpy(out + o, p + i, count);
            o += count;
            i += count;
        }
    }
    return o;
}

void splitBitPlanes(std::span<const std::uint8_t> row, std::uint8_t* low, std::uint8_t* high)
{
    // Each input byte holds four pixels, first in bits 7-6; its low bits go to
    // one nibble of the low plane, its high bits to the high plane.
    auto lowNibble = [](std::uint8_t b) {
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
    if (row.size() % 2) {
        const std::uint8_t a = row[row.size() - 1];
        low[pairs] = static_cast<std::uint8_t>(lowNibble(a) << 4);
        high[pairs] = static_cast<std::uint8_t>(highNibble(a) << 4);
    }
}

RowWriter::RowWriter(std::ostream& out, int compression, std::size_t maxRowBytes)
    : m_out(out), m_compression(compression),
      m_compressed(compression == 1 || compression == 2 ? 2 * maxRowBytes : 0)
{
}

void RowWriter::writeRasterRow(std::span<const std::uint8_t> data, char letter)
{
    m_rowSent = true;
    if (m_compression == 1 || m_compression == 2) {
        if (m_compressed.size() < 2 * data.size())
            m_compressed.resize(2 * data.size());
        const std::size_t n = m_compression == 1 ? compressRunLength(data, m_compressed.data())
                                                 : compressPackBits(data, m_compressed.data());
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
    const std::size_t len = (width + 7) / 8;
    if (bitsPerColor == 2) {
        if (m_planes.size() < 2 * len)
            m_planes.resize(2 * len);
        std::fill(m_planes.begin(), m_planes.end(), 0);
        splitBitPlanes(row.first(std::min(row.size(), 2 * len)), m_planes.data(), m_planes.data() + len);
        writeRasterRow(std::span<const std::uint8_t>(m_planes.data(), len), 'V');
        writeRasterRow(std::span<const std::uint8_t>(m_planes.data() + len, len), 'W');
        return;
    }
    writeRasterRow(row.first(std::min(row.size(), len)), 'W');
}

} // namespace orv::raster
