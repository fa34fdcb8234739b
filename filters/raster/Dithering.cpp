#include "filters/raster/Dithering.h"

#include <algorithm>
#include <cmath>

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

} // namespace

ToneTable buildToneTables(float power, float scale)
{
    ToneTable tone{};
    const float full = 32767 * scale;
    for (int i = 0; i < 256; ++i) {
        const float ratio = static_cast<float>(255 - i) / 255;
        const float first = static_cast<float>(std::pow(static_cast<double>(ratio), 0.58823529));
        const double value = std::pow(static_cast<double>(1 - first), static_cast<double>(power)) * full + 0.5;
        tone[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(value);
    }
    return tone;
}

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

} // namespace orv::raster
