#include "filters/raster/Dithering.h"

#include "common/ByteScan.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace orv::raster {

namespace {

// Weight and error sums stay within these bounds: an error is at most 127
// levels either way and a weight at most 16, so a pixel passes on at most
// 16 * 127 = 2032 in each share; a row sum gathers ten shares from the row
// above and six from its own row. The level look-up then needs no clamp.
constexpr std::int32_t kMaxShare = 16 * 127;
constexpr std::int32_t kMinSum = -16 * kMaxShare;
constexpr std::int32_t kMaxSum = 32767 + 16 * kMaxShare;
constexpr std::int32_t kFirstLevelIndex = kMinSum >> 7;
constexpr std::int32_t kLastLevelIndex = kMaxSum >> 7;

// What a sum's level decides: the dot, the error passed on, the weight's
// base (8 - r) and the divisor 2r + 1 of the noise with its magic number
// (Lemire's fastmod: value % d by two multiplications, exact for every
// 32-bit value; for d = 1 the magic wraps to 0, which gives 0).
struct Level {
    std::uint64_t magic;
    std::int32_t error;
    std::uint8_t base;
    std::uint8_t divisor;
    std::uint8_t dot;
};

struct LevelTable {
    std::array<Level, kLastLevelIndex - kFirstLevelIndex + 1> levels{};

    constexpr LevelTable()
    {
        for (std::int32_t i = kFirstLevelIndex; i <= kLastLevelIndex; ++i) {
            const std::int32_t v = i < 0 ? 0 : std::min<std::int32_t>(i, 255);
            // Noise range r: v / 15 below mid-grey, (255 - v) / 15 above.
            const std::uint32_t r = static_cast<std::uint32_t>(v <= 127 ? v / 15 : (255 - v) / 15);
            const std::uint32_t d = 2 * r + 1;
            Level& l = levels[static_cast<std::size_t>(i - kFirstLevelIndex)];
            l.magic = UINT64_C(0xFFFFFFFFFFFFFFFF) / d + 1;
            l.error = v <= 127 ? v : v - 255;
            l.base = static_cast<std::uint8_t>(8 - r);
            l.divisor = static_cast<std::uint8_t>(d);
            l.dot = v <= 127 ? 0 : 1;
        }
    }
    const Level& operator[](std::int32_t sum) const
    {
        assert(sum >= kMinSum && sum <= kMaxSum);
        return levels[static_cast<std::size_t>((sum >> 7) - kFirstLevelIndex)];
    }
};
constexpr LevelTable kLevels;

inline std::uint32_t fastMod(std::uint32_t value, std::uint64_t magic, std::uint32_t divisor)
{
    const std::uint64_t low = magic * value;
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(low) * divisor) >> 64);
}

// Pixels looked at together for the quiet test.
constexpr std::size_t kRun = 16;

// A sum in a quiet run: white (level 0) or black (level 255), so no error
// is passed on whatever the draw.
inline bool quietSum(std::int32_t sum)
{
    return sum < 128 || sum >= 255 * 128;
}

// One row in one direction; D is +1 (left to right) or -1. Every pixel
// takes its level from its tone, the error the row above left it and the
// shares its two predecessors in the row pass on (kept in p1, p2), and
// records its own shares a (to the row) and b (to the row below). A run of
// pixels whose sums are white or black while nothing is carried in passes
// nothing on, so it is set at once.
template <int D>
void diffuseRow(std::uint8_t* row, std::size_t width, const std::int32_t* tone, const std::int32_t* errors,
                const std::uint32_t* draws, std::int32_t* sums, std::int32_t* shareA, std::int32_t* shareB)
{
    const auto n = static_cast<std::ptrdiff_t>(width);
    for (std::ptrdiff_t x = 0; x < n; ++x)
        sums[x] = tone[row[x]] + errors[x];

    std::int32_t p1 = 0; // carried into the next pixel
    std::int32_t p2 = 0; // carried into the one after it
    std::ptrdiff_t i = 0; // pixels done, in the row's direction
    while (i < n) {
        const std::ptrdiff_t runEnd = std::min<std::ptrdiff_t>(i + static_cast<std::ptrdiff_t>(kRun), n);
        const std::ptrdiff_t first = D > 0 ? i : n - runEnd; // lowest x of the run
        const std::ptrdiff_t count = runEnd - i;
        if ((p1 | p2) == 0 && count == static_cast<std::ptrdiff_t>(kRun)) {
            bool quiet = true;
            for (std::ptrdiff_t k = 0; k < count; ++k)
                quiet &= quietSum(sums[first + k]);
            if (quiet) {
                for (std::ptrdiff_t k = 0; k < count; ++k) {
                    row[first + k] = sums[first + k] >= 128 ? 1 : 0;
                    shareA[first + k] = 0;
                    shareB[first + k] = 0;
                }
                i = runEnd;
                continue;
            }
        }
        for (; i < runEnd; ++i) {
            const std::ptrdiff_t x = D > 0 ? i : n - 1 - i;
            const std::int32_t sum = sums[x] + p1;
            const Level& l = kLevels[sum];
            const std::int32_t w = l.base + static_cast<std::int32_t>(fastMod(draws[i] >> 1, l.magic, l.divisor));
            const std::int32_t a = w * l.error;
            row[x] = l.dot;
            shareA[x] = a;
            shareB[x] = 16 * l.error - a;
            p1 = p2 + 4 * a;
            p2 = 2 * a;
        }
    }
}

// The errors the next row reads: each pixel passes b, 2b, 4b, 2b, b to the
// five pixels below it, centred on itself and leaning back against the
// direction, and 2a to the one below its successor. shareA and shareB have
// two zero elements at each end.
template <int D>
void gatherErrors(std::size_t width, const std::int32_t* shareA, const std::int32_t* shareB,
                  std::int32_t* errors)
{
    for (std::size_t x = 0; x < width; ++x) {
        const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(x);
        errors[x] = shareB[i + 2 * D] + 2 * shareB[i + D] + 4 * shareB[i] + 2 * shareA[i - D] + shareB[i - 2 * D];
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
    : m_width(width), m_tone(tone), m_random(random), m_errors(width, 0), m_sums(width, 0),
      m_shareA(width + 4, 0), m_shareB(width + 4, 0), m_draws(width, 0)
{
}

void ErrorDiffuser::diffuseLine(std::span<std::uint8_t> row, std::size_t y)
{
    const std::size_t count = std::min(row.size(), m_width);
    m_random.fillRaw(m_draws.data(), count);
    std::int32_t* a = m_shareA.data() + 2;
    std::int32_t* b = m_shareB.data() + 2;
    // The spare elements after a short row read as no share.
    std::fill(a + count, a + count + 2, 0);
    std::fill(b + count, b + count + 2, 0);
    if (y % 2 == 0) {
        diffuseRow<1>(row.data(), count, m_tone.data(), m_errors.data(), m_draws.data(), m_sums.data(), a, b);
        gatherErrors<1>(count, a, b, m_errors.data());
    } else {
        diffuseRow<-1>(row.data(), count, m_tone.data(), m_errors.data(), m_draws.data(), m_sums.data(), a, b);
        gatherErrors<-1>(count, a, b, m_errors.data());
    }
}

void packTo1Bit(const std::uint8_t* source, std::uint8_t* destination, std::size_t count)
{
    std::size_t whole = count / 8;
    if constexpr (kWordScan) {
        // Eight values a step: each non-zero byte becomes its low bit, and one
        // multiplication gathers the eight bits into the top byte, the first
        // byte's in bit 7 (no two partial products share a bit, so no carry).
        constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
        for (std::size_t i = 0; i < whole; ++i, source += 8) {
            const std::uint64_t w = loadWord(source);
            const std::uint64_t set = ((((w & low7) + low7) | w) >> 7) & 0x0101010101010101u;
            destination[i] = static_cast<std::uint8_t>((set * 0x8040201008040201u) >> 56);
        }
    } else {
        for (std::size_t i = 0; i < whole; ++i, source += 8) {
            destination[i] = static_cast<std::uint8_t>((source[0] != 0) << 7 | (source[1] != 0) << 6
                                                       | (source[2] != 0) << 5 | (source[3] != 0) << 4
                                                       | (source[4] != 0) << 3 | (source[5] != 0) << 2
                                                       | (source[6] != 0) << 1 | (source[7] != 0));
        }
    }
    if (std::size_t rest = count % 8) {
        std::uint8_t b = 0;
        for (std::size_t k = 0; k < rest; ++k)
            b |= static_cast<std::uint8_t>((source[k] != 0) << (7 - k));
        destination[whole] = b;
    }
}

} // namespace orv::raster
