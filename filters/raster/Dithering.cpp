#include "filters/raster/Dithering.h"

#include "common/ByteScan.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv::raster {

namespace {

// Pixels looked at together for the white and black test.
constexpr std::size_t kRun = 16;

// Weight and error sums stay within these bounds: an error is at most 127
// levels either way and a weight at most 16, so a pixel passes on at most
// 16 * 127 = 2032 in each share; a sum gathers ten shares from the row
// above and six from its own row. The level look-up then needs no clamp.
constexpr std::int32_t kMaxShare = 16 * 127;
constexpr std::int32_t kMinSum = -16 * kMaxShare;
constexpr std::int32_t kMaxSum = 32767 + 16 * kMaxShare;
constexpr std::int32_t kFirstLevelIndex = kMinSum >> 7;
constexpr std::int32_t kLastLevelIndex = kMaxSum >> 7;

// A sum from which on the pixel gets a dot (level 128).
constexpr std::int32_t kDotSum = 128 * 128;

// The noise range r of a level v (0 to 255): v / 15 below mid-grey,
// (255 - v) / 15 above. The weight of a pixel at range r is
// 8 - r + draw % (2r + 1), 0 to 16.
constexpr std::int32_t noiseRange(std::int32_t v)
{
    return v <= 127 ? v / 15 : (255 - v) / 15;
}

// All nine weights of one draw, one per range, five bits each, so the
// level found on the critical path picks its weight with a shift. The
// remainders come from digit sums: 2^12 = 1 modulo 4095 (a multiple of 3,
// 5, 7, 9, 13 and 15), 2^8 = 1 modulo 255 (of 17) and 2^10 = 1 modulo 1023
// (of 11), so the sum of a draw's 12-, 8- or 10-bit digits has the draw's
// remainder by each of them. The sums of a run's draws are made four at a
// time, and three small tables hold the weights of every sum, in place.
// Slot of each range:
constexpr std::array<std::int32_t, 9> kSlotOfRange = {8, 0, 1, 2, 3, 7, 4, 5, 6};

constexpr std::uint64_t weightField(std::int32_t r, std::uint32_t digitSum)
{
    const auto d = static_cast<std::uint32_t>(2 * r + 1);
    return std::uint64_t{static_cast<std::uint32_t>(8 - r) + digitSum % d}
           << (5 * kSlotOfRange[static_cast<std::size_t>(r)]);
}

struct WeightTables {
    std::array<std::uint32_t, 4098> by12{}; // ranges 1, 2, 3, 4, 6, 7 (slots 0 to 5)
    std::array<std::uint64_t, 893> by8{};   // range 8 (slot 6)
    std::array<std::uint64_t, 1026> by10{}; // range 5 (slot 7), and range 0's constant 8 (slot 8)

    constexpr WeightTables()
    {
        for (std::uint32_t s = 0; s < by12.size(); ++s)
            by12[s] = static_cast<std::uint32_t>(weightField(1, s) | weightField(2, s) | weightField(3, s)
                                                 | weightField(4, s) | weightField(6, s) | weightField(7, s));
        for (std::uint32_t s = 0; s < by8.size(); ++s)
            by8[s] = weightField(8, s);
        for (std::uint32_t s = 0; s < by10.size(); ++s)
            by10[s] = weightField(5, s) | weightField(0, 0);
    }
};
constexpr WeightTables kWeights;

// The three digit sums of each of a run's draws (halved first, as the
// sequence's values are), four draws a step.
struct DigitSums {
    alignas(16) std::uint32_t by12[16];
    alignas(16) std::uint32_t by8[16];
    alignas(16) std::uint32_t by10[16];
};

using Lanes = std::uint32_t __attribute__((vector_size(16)));

void digitSums(const std::uint32_t* draws, std::size_t count, DigitSums& sums)
{
    for (std::size_t j = 0; j < count; j += 4) {
        Lanes d;
        std::memcpy(&d, draws + j, sizeof d); // past count only within the row's spare draws
        d >>= 1;
        Lanes by12 = (d & 4095u) + ((d >> 12) & 4095u) + (d >> 24);
        by12 = (by12 & 4095u) + (by12 >> 12);
        const Lanes pairs = (d & 0x00FF00FFu) + ((d >> 8) & 0x00FF00FFu);
        const Lanes by8 = (pairs & 0xFFFFu) + (pairs >> 16);
        Lanes by10 = (d & 1023u) + ((d >> 10) & 1023u) + ((d >> 20) & 1023u) + (d >> 30);
        by10 = (by10 & 1023u) + (by10 >> 10);
        std::memcpy(sums.by12 + j, &by12, sizeof by12);
        std::memcpy(sums.by8 + j, &by8, sizeof by8);
        std::memcpy(sums.by10 + j, &by10, sizeof by10);
    }
}

inline std::uint64_t weightsOf(const DigitSums& sums, std::size_t j)
{
    return kWeights.by12[sums.by12[j]] | kWeights.by8[sums.by8[j]] | kWeights.by10[sums.by10[j]];
}

// What a sum's level decides, in one word: the shift to its range's weight
// (low six bits) and four times its error (above bit 8). The error is the
// level itself below mid-grey and level - 255 above.
struct LevelTable {
    std::array<std::int32_t, kLastLevelIndex - kFirstLevelIndex + 1> levels{};

    constexpr LevelTable()
    {
        for (std::int32_t i = kFirstLevelIndex; i <= kLastLevelIndex; ++i) {
            const std::int32_t v = i < 0 ? 0 : std::min<std::int32_t>(i, 255);
            const std::int32_t error = v <= 127 ? v : v - 255;
            levels[static_cast<std::size_t>(i - kFirstLevelIndex)] =
                4 * error * 256 + 5 * kSlotOfRange[static_cast<std::size_t>(noiseRange(v))];
        }
    }
    // The sum is 64 bits wide so the index needs no widening and the
    // table's offset folds into the load.
    std::int32_t operator[](std::int64_t sum) const
    {
        assert(sum >= kMinSum && sum <= kMaxSum);
        return levels[static_cast<std::size_t>((sum >> 7) - kFirstLevelIndex)];
    }
};
constexpr LevelTable kLevels;

// A sum that passes nothing on whatever the draw: white (level 0) or
// black (level 255).
inline bool quietSum(std::int32_t sum)
{
    return sum < 128 || sum >= 255 * 128;
}

// Eight bytes that are each 0 or 255.
inline bool whiteOrBlack(std::uint64_t w)
{
    return (zeroBytesExact(w) | zeroBytesExact(~w)) == 0x8080808080808080u;
}


// The state of one row's pass: the page's buffers and the flags that let
// white and black runs go by without a look at each pixel.
struct RowPass {
    std::uint8_t* row;
    std::size_t width;
    const std::int32_t* tone;
    bool byteQuiet;                // level 0 and 255 are quiet sums themselves
    std::int32_t* errors;          // what this row reads; next row's on return
    std::uint8_t* errorsZero;      // per run: its errors are all 0 (the elements are not kept)
    const std::uint32_t* draws;    // in the order the pixels are visited
    std::int32_t* shareA;          // two spare zeros at each end
    std::int32_t* shareB;
    std::uint8_t* sharesHeld;      // per run, one spare at each end: its shares are not all 0
};

// One row in one direction; D is +1 (left to right) or -1. Pixels go in
// runs of kRun, aligned to the row's start. A run entered with nothing
// carried in whose sums are all white or black passes nothing on, so it is
// set at once; in the others each pixel takes its level from its sum (tone,
// the error the row above left it, the shares its two predecessors pass
// on), picks its weight from the draw's nine and records its shares a (to
// the row) and b (to the row below).
template <int D>
void diffuseRow(const RowPass& p)
{
    const std::size_t runs = (p.width + kRun - 1) / kRun;
    // The carries are 64 bits wide, as the sums they make (see kLevels).
    std::int64_t carry2 = 0; // 2a of the pixel before the last, into the next pixel
    std::int64_t a4last = 0; // 4a of the last pixel, into the next pixel
    for (std::size_t step = 0; step < runs; ++step) {
        const std::size_t run = D > 0 ? step : runs - 1 - step;
        const std::size_t first = run * kRun;
        const std::size_t count = std::min(kRun, p.width - first);
        std::uint8_t* row = p.row + first;
        if ((carry2 | a4last) == 0 && count == kRun) {
            if (p.byteQuiet && p.errorsZero[run] && whiteOrBlack(loadWord(row)) && whiteOrBlack(loadWord(row + 8))) {
                // Dots where the bytes are 255: the packing takes any non-zero byte for a dot.
                if (p.sharesHeld[run + 1]) {
                    std::fill(p.shareA + first, p.shareA + first + kRun, 0);
                    std::fill(p.shareB + first, p.shareB + first + kRun, 0);
                    p.sharesHeld[run + 1] = 0;
                }
                continue;
            }
        }
        std::int32_t sums[kRun];
        const std::int32_t* errors = p.errors + first;
        if (p.errorsZero[run]) {
            for (std::size_t k = 0; k < count; ++k)
                sums[k] = p.tone[row[k]];
        } else {
            for (std::size_t k = 0; k < count; ++k)
                sums[k] = p.tone[row[k]] + errors[k];
        }
        if ((carry2 | a4last) == 0 && count == kRun) {
            bool quiet = true;
            for (std::size_t k = 0; k < kRun; ++k)
                quiet &= quietSum(sums[k]);
            if (quiet) {
                for (std::size_t k = 0; k < kRun; ++k)
                    row[k] = sums[k] >= kDotSum ? 1 : 0;
                if (p.sharesHeld[run + 1]) {
                    std::fill(p.shareA + first, p.shareA + first + kRun, 0);
                    std::fill(p.shareB + first, p.shareB + first + kRun, 0);
                    p.sharesHeld[run + 1] = 0;
                }
                continue;
            }
        }
        const std::size_t drawBase = D > 0 ? first : p.width - first - count;
        DigitSums digits;
        digitSums(p.draws + drawBase, count, digits);
        for (std::size_t j = 0; j < count; ++j) {
            const std::size_t k = D > 0 ? j : count - 1 - j;
            const std::int64_t sum = (sums[k] + carry2) + a4last;
            const std::int32_t level = kLevels[sum];
            const std::uint64_t weights = weightsOf(digits, j);
            const std::int64_t e4 = level >> 8;
            const auto w = static_cast<std::int64_t>((weights >> (level & 63)) & 31);
            const std::int64_t a4 = w * e4;
            const auto a = static_cast<std::int32_t>(a4 >> 2);
            row[k] = sum >= kDotSum ? 1 : 0;
            p.shareA[first + k] = a;
            p.shareB[first + k] = static_cast<std::int32_t>(4 * e4) - a;
            carry2 = a4last >> 1;
            a4last = a4;
        }
        p.sharesHeld[run + 1] = 1;
    }
}

// The errors the next row reads: each pixel passes b, 2b, 4b, 2b, b to the
// five pixels below it, centred on itself and leaning back against the
// direction, and 2a to the one below its successor. A run whose shares and
// whose neighbours' shares are all 0 gets the flag alone.
template <int D>
void gatherErrors(const RowPass& p)
{
    const std::size_t runs = (p.width + kRun - 1) / kRun;
    for (std::size_t run = 0; run < runs; ++run) {
        if (!(p.sharesHeld[run] | p.sharesHeld[run + 1] | p.sharesHeld[run + 2])) {
            p.errorsZero[run] = 1;
            continue;
        }
        p.errorsZero[run] = 0;
        const std::size_t first = run * kRun;
        const std::size_t end = std::min(first + kRun, p.width);
        const std::int32_t* a = p.shareA;
        const std::int32_t* b = p.shareB;
        for (std::size_t x = first; x < end; ++x) {
            const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(x);
            p.errors[x] = b[i + 2 * D] + 2 * b[i + D] + 4 * b[i] + 2 * a[i - D] + b[i - 2 * D];
        }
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
    : m_width(width), m_tone(tone), m_random(random),
      m_byteQuiet(quietSum(tone[0]) && tone[0] < kDotSum && quietSum(tone[255]) && tone[255] >= kDotSum),
      m_errors(width, 0), m_errorsZero((width + kRun - 1) / kRun, 1), m_shareA(width + 4, 0),
      m_shareB(width + 4, 0), m_sharesHeld((width + kRun - 1) / kRun + 2, 0), m_draws(width + 3, 0)
{
}

void ErrorDiffuser::diffuseLine(std::span<std::uint8_t> row, std::size_t y)
{
    const std::size_t count = std::min(row.size(), m_width);
    if (count != m_lastCount) {
        // A row of another length starts from a clean page: no share or
        // error of a pixel it does not have is left over.
        std::fill(m_errorsZero.begin(), m_errorsZero.end(), 1);
        std::fill(m_shareA.begin(), m_shareA.end(), 0);
        std::fill(m_shareB.begin(), m_shareB.end(), 0);
        std::fill(m_sharesHeld.begin(), m_sharesHeld.end(), 0);
        m_lastCount = count;
    }
    m_random.fillRaw(m_draws.data(), count);
    const RowPass pass{row.data(),        count,          m_tone.data(),      m_byteQuiet,
                       m_errors.data(),   m_errorsZero.data(), m_draws.data(), m_shareA.data() + 2,
                       m_shareB.data() + 2, m_sharesHeld.data()};
    if (y % 2 == 0) {
        diffuseRow<1>(pass);
        gatherErrors<1>(pass);
    } else {
        diffuseRow<-1>(pass);
        gatherErrors<-1>(pass);
    }
}

void packTo1Bit(const std::uint8_t* source, std::uint8_t* destination, std::size_t count)
{
    std::size_t whole = count / 8;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen values a step: the zero test and the gathering of one bit a
    // byte are single instructions; a table turns each byte of the mask
    // around, the first value going to bit 7.
    static constexpr std::array<std::uint8_t, 256> kReversed = [] {
        std::array<std::uint8_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b) {
            unsigned r = 0;
            for (unsigned k = 0; k < 8; ++k)
                r |= ((b >> k) & 1u) << (7 - k);
            t[b] = static_cast<std::uint8_t>(r);
        }
        return t;
    }();
    const __m128i zero = _mm_setzero_si128();
    for (; i + 2 <= whole; i += 2, source += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        const auto set = static_cast<unsigned>(~_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
        destination[i] = kReversed[set & 0xFFu];
        destination[i + 1] = kReversed[(set >> 8) & 0xFFu];
    }
#endif
    if constexpr (kWordScan) {
        // Eight values a step: each non-zero byte becomes its low bit, and one
        // multiplication gathers the eight bits into the top byte, the first
        // byte's in bit 7 (no two partial products share a bit, so no carry).
        constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
        for (; i < whole; ++i, source += 8) {
            const std::uint64_t w = loadWord(source);
            const std::uint64_t set = ((((w & low7) + low7) | w) >> 7) & 0x0101010101010101u;
            destination[i] = static_cast<std::uint8_t>((set * 0x8040201008040201u) >> 56);
        }
    } else {
        for (; i < whole; ++i, source += 8) {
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
