// The tone curve, the error diffusion, the random sequence it draws and the
// packing of its dots.

#include "filters/raster/Dithering.h"
#include "filters/raster/GlibcRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace orv::raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The dots of a diffused row: any non-zero value is a dot.
Bytes dots(const Bytes& row)
{
    // The filter's diffuser may store any non-zero byte for a dot, while PlainDiffuser writes
    // exactly 0 or 1; mapping both through here lets the tests compare rows byte for byte.
    Bytes d(row.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        d[i] = row[i] != 0;
    return d;
}

// Each entry of the table built with both arguments at 1.0 is pinned, so any change in the curve's
// arithmetic names the level that moved. The ends matter to the diffusion: level 0 gives 0 and
// level 255 gives 32767, which shifted right by 7 is 255, the top of the clamp.
TEST(ToneTable, AllLevelsPinned)
{
    const std::int32_t expected[256] = {0, 76, 151, 227, 303, 379, 456, 532, 609, 685, 762, 839,916, 993, 1071, 1148, 1225, 1303, 1381, 1459, 1537, 1615, 1694, 1772,1851, 1930, 2009, 2088, 2167, 2246, 2326, 2405, 2485, 2565, 2645, 2726,2806, 2887, 2967, 3048, 3129, 3210, 3292, 3373, 3455, 3537, 3618, 3701,3783, 3865, 3948, 4031, 4114, 4197, 4280, 4363, 4447, 4531, 4615, 4699,4783, 4868, 4953, 5037, 5122, 5208, 5293, 5379, 5465, 5550, 5637, 5723,5810, 5896, 5983, 6070, 6158, 6245, 6333, 6421, 6509, 6598, 6686, 6775,6864, 6953, 7043, 7132, 7222, 7312, 7402, 7493, 7584, 7675, 7766, 7857,7949, 8041, 8133, 8226, 8318, 8411, 8504, 8598, 8691, 8785, 8880, 8974,9069, 9164, 9259, 9354, 9450, 9546, 9643, 9739, 9836, 9933, 10031, 10128,10227, 10325, 10424, 10523, 10622, 10721, 10821, 10922, 11022, 11123, 11224, 11326,11428, 11530, 11632, 11735, 11839, 11942, 12046, 12151, 12255, 12360, 12466, 12572,12678, 12785, 12892, 12999, 13107, 13215, 13324, 13433, 13543, 13653, 13763, 13874,13986, 14097, 14210, 14323, 14436, 14550, 14664, 14779, 14894, 15010, 15126, 15243,15360, 15478, 15597, 15716, 15836, 15956, 16077, 16198, 16320, 16443, 16567, 16691,16815, 16941, 17067, 17194, 17322, 17450, 17579, 17709, 17840, 17971, 18103, 18236,18370, 18505, 18641, 18778, 18915, 19054, 19193, 19334, 19476, 19618, 19762, 19907,20053, 20200, 20349, 20499, 20650, 20802, 20956, 21111, 21267, 21425, 21585, 21746,21909, 22074, 22240, 22408, 22579, 22751, 22925, 23102, 23281, 23462, 23646, 23832,24021, 24213, 24408, 24607, 24808, 25014, 25223, 25436, 25654, 25877, 26105, 26338,26578, 26824, 27077, 27339, 27610, 27891, 28184, 28491, 28814, 29157, 29524, 29923,30365, 30875, 31509, 32767};
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(tone[std::size_t(i)], expected[i]) << "level " << i;
}

// Ten values fill one byte and two bits of a second. In byte 0 the first value sets 0x80 and the
// eighth (7, non-zero) sets 0x01, giving 0x81; in byte 1 the tenth sets 0x40. Starting from 0xFF
// shows that the six unused bits are written as zero.
TEST(PackTo1Bit, FirstValueInTheHighBitAndPartialByteZeroFilled)
{
    const std::uint8_t values[10] = {1, 0, 0, 0, 0, 0, 0, 7, 0, 1};
    std::uint8_t packed[2] = {0xFF, 0xFF};
    packTo1Bit(values, packed, 10);
    EXPECT_EQ(packed[0], 0x81);
    EXPECT_EQ(packed[1], 0x40);
}

// Every length, so the sixteen-, eight- and one-value steps all meet
// values of every kind (0, 1, 255 and others).
TEST(PackTo1Bit, LongRowsMatchThePlainBitLoop)
{
    // About three in seven values are 0 and the rest are 255 or 1 to 5, so every non-zero byte,
    // not only 1, must become a set bit.
    Bytes values(100);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::uint8_t>((i * 37 + i / 5) % 7 < 3 ? 0 : (i % 3 == 0 ? 255 : i % 5 + 1));
    for (std::size_t count = 0; count <= values.size(); ++count) {
        Bytes expected((count + 7) / 8, 0);
        for (std::size_t i = 0; i < count; ++i)
            if (values[i] != 0)
                expected[i / 8] = static_cast<std::uint8_t>(expected[i / 8] | (0x80 >> (i % 8)));
        // The 0xAA fill exposes any bit of the last partial byte that packTo1Bit leaves unwritten.
        Bytes packed(expected.size(), 0xAA);
        packTo1Bit(values.data(), packed.data(), count);
        ASSERT_EQ(packed, expected) << count << " values";
    }
}

TEST(GlibcRandom, MatchesTheCLibraryRandSequence)
{
    // Both generators get the same seed. The test holds only where std::rand yields the sequence
    // GlibcRandom reproduces.
    for (unsigned seed : {1u, 12345u}) {
        std::srand(seed);
        GlibcRandom random(seed);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(random.next(), std::rand()) << "seed " << seed << " draw " << i;
    }
}

// In PlainDiffuser's arithmetic, level 0 maps to 0 and level 255 to 32767, so each pixel lands
// exactly on 0 or 255 with zero error; nothing carries, and all four rows, even or odd, stay
// uniform.
TEST(ErrorDiffusion, SolidLevelsGiveNoDotsOrAllDots)
{
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    GlibcRandom random;
    ErrorDiffuser diffuser(64, tone, random);
    for (std::size_t y = 0; y < 4; ++y) {
        Bytes white(64, 0);
        diffuser.diffuseLine(white, y);
        EXPECT_EQ(dots(white), Bytes(64, 0));
        Bytes black(64, 255);
        diffuser.diffuseLine(black, y);
        EXPECT_EQ(dots(black), Bytes(64, 1));
    }
}

// Odd rows run right to left: with the same draws they mirror an even row.
TEST(ErrorDiffusion, OddRowsRunRightToLeft)
{
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    GlibcRandom randomEven;
    GlibcRandom randomOdd;
    ErrorDiffuser even(101, tone, randomEven);
    // The two generators start alike and each diffuser starts with zeroed error rows, so row 1
    // sees the same draws and no carried error as row 0; only the direction differs.
    ErrorDiffuser odd(101, tone, randomOdd);
    Bytes a(101, 200);
    Bytes b(101, 200);
    even.diffuseLine(a, 0);
    odd.diffuseLine(b, 1);
    EXPECT_EQ(dots(a), dots(Bytes(b.rbegin(), b.rend())));
    // These checks keep the mirror comparison from passing on a row left all blank.
    EXPECT_NE(a, Bytes(101, 0));
    EXPECT_NE(a, Bytes(101, 1));
}

// The diffusion as first written: one pixel at a time, the weight split by a
// plain remainder, every share added into two error rows. The filter's
// diffusion must give the same dots and draw the same numbers.
class PlainDiffuser {
public:
    // Each error row has two guard cells on either side because shares reach two pixels away;
    // pixel x lives at index x + 2.
    PlainDiffuser(std::size_t width, const ToneTable& tone) : m_width(width), m_tone(tone), m_a(width + 4), m_b(width + 4) {}

    void diffuseLine(Bytes& row, std::size_t y)
    {
        // The buffers swap roles by row parity: one holds the current row's carried errors while
        // the next row's collect in the other.
        std::vector<std::int32_t>& cur = y % 2 == 0 ? m_a : m_b;
        std::vector<std::int32_t>& next = y % 2 == 0 ? m_b : m_a;
        // Even rows run left to right (d = 1) and odd rows right to left (d = -1); every offset
        // below is taken along d.
        const int d = y % 2 == 0 ? 1 : -1;
        const auto w = static_cast<std::ptrdiff_t>(m_width);
        for (std::ptrdiff_t i = 0; i < w; ++i) {
            const std::ptrdiff_t x = d > 0 ? i : w - 1 - i;
            const std::size_t at = static_cast<std::size_t>(x + 2);
            const std::int32_t sum = m_tone[row[static_cast<std::size_t>(x)]] + cur[at];
            // Tone plus carried error, shifted right by 7 and clamped to 0..255: a sum of 24021
            // gives 187, and a negative sum gives 0.
            const std::int32_t v = sum < 0 ? 0 : std::min<std::int32_t>(sum >> 7, 255);
            // r is the spread of the random weight. It is largest at mid-grey (v = 127 gives 8)
            // and 0 at v = 0 or 255, so the weight stays within 0..16 and 16 - weight never goes
            // negative.
            const std::int32_t r = v <= 127 ? v / 15 : (255 - v) / 15;
            const std::int32_t e = v <= 127 ? v : v - 255;
            row[static_cast<std::size_t>(x)] = v <= 127 ? 0 : 1;
            // There is one rand() per pixel even when r is 0, since rand() % 1 is 0; the draw
            // check after the diffusion tests relies on this count.
            const std::int32_t weight = 8 - r + std::rand() % (2 * r + 1);
            const std::int32_t a = weight * e;
            const std::int32_t b = (16 - weight) * e;
            // The shares sum to 4a + 2a + 2a + b + 2b + 4b + b = 8(a + b) = 128e, which matches
            // the shift by 7. The whole error is passed on, except shares that fall into guard
            // cells.
            cur[at + d] += 4 * a;
            cur[at + 2 * d] += 2 * a;
            cur[at] = 0;
            next[at - 2 * d] += b;
            next[at - d] += 2 * b;
            next[at] += 4 * b;
            next[at + d] += 2 * a;
            next[at + 2 * d] += b;
        }
        // Clearing cur makes it the zeroed accumulator for the row after next, and it drops the
        // shares that landed in guard cells.
        std::fill(cur.begin(), cur.end(), 0);
    }

private:
    std::size_t m_width;
    const ToneTable& m_tone;
    std::vector<std::int32_t> m_a;
    std::vector<std::int32_t> m_b;
};

// Rows of one kind of content: plain greys, white and black with grey
// islands of every length (the quiet runs start and stop anywhere), noise.
Bytes makeRow(std::size_t width, std::size_t y, int kind, std::uint32_t& seed)
{
    Bytes row(width);
    for (std::size_t x = 0; x < width; ++x) {
        // A 32-bit linear congruential step per pixel with the noise taken from bits 16 to 23
        // makes every row reproducible from the seed.
        seed = seed * 1103515245u + 12345u;
        const std::uint8_t noise = static_cast<std::uint8_t>(seed >> 16);
        switch (kind) {
        case 0: row[x] = static_cast<std::uint8_t>((x * 255) / (width > 1 ? width - 1 : 1)); break;
        // Kind 1 has 23-pixel bands of 0 and 255, with 7-pixel noise islands wherever (x / 7 + y /
        // 3) % 5 is 0; the islands shift every three rows.
        case 1: row[x] = (x / 7 + y / 3) % 5 == 0 ? noise : ((x / 23) % 2 ? 255 : 0); break;
        case 2: row[x] = noise; break;
        // Kind 3 rows are solid 0 for 9 rows in every 17 and solid 255 for the rest, with 3-pixel
        // islands of 128 that move one pixel per row.
        default: row[x] = (x + y) % 41 < 3 ? 128 : (y % 17 < 9 ? 0 : 255); break;
        }
    }
    return row;
}

TEST(ErrorDiffusion, SameDotsAndDrawsAsThePlainDiffusion)
{
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    for (std::size_t width : {1u, 2u, 3u, 15u, 16u, 17u, 31u, 33u, 101u, 257u, 1000u}) {
        for (int kind = 0; kind < 4; ++kind) {
            // std::rand feeds PlainDiffuser, so the default-constructed GlibcRandom must follow
            // the sequence of srand(1) for the dots and the final draw to agree.
            std::srand(1);
            GlibcRandom random;
            ErrorDiffuser fast(width, tone, random);
            PlainDiffuser plain(width, tone);
            std::uint32_t seed = static_cast<std::uint32_t>(width * 7 + static_cast<std::size_t>(kind));
            for (std::size_t y = 0; y < 60; ++y) {
                Bytes row = makeRow(width, y, kind, seed);
                Bytes expected = row;
                plain.diffuseLine(expected, y);
                fast.diffuseLine(row, y);
                ASSERT_EQ(dots(row), expected) << "width " << width << " kind " << kind << " row " << y;
            }
            // One more draw from each generator: if the filter's diffuser drew more or fewer
            // numbers than one per pixel, the two sequences are out of step here.
            ASSERT_EQ(random.next(), std::rand()) << "width " << width << " kind " << kind;
        }
    }
}

// Over a long page of mid-grey with noise the errors stay bounded: the dots
// stay those of the plain diffusion to the last row.
TEST(ErrorDiffusion, LongPageKeepsToThePlainDiffusion)
{
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    const std::size_t width = 37;
    std::srand(1);
    GlibcRandom random;
    ErrorDiffuser fast(width, tone, random);
    PlainDiffuser plain(width, tone);
    std::uint32_t seed = 99;
    for (std::size_t y = 0; y < 20000; ++y) {
        // Width 37 over 20000 rows, alternating 500 rows of noise with 500 rows of kind 3.
        Bytes row = makeRow(width, y, y % 1000 < 500 ? 2 : 3, seed);
        Bytes expected = row;
        plain.diffuseLine(expected, y);
        fast.diffuseLine(row, y);
        ASSERT_EQ(dots(row), expected) << "row " << y;
    }
}

TEST(GlibcRandom, BlocksContinueTheSequence)
{
    std::srand(12345);
    GlibcRandom random(12345);
    std::vector<std::uint32_t> block;
    // A single draw comes between blocks of 0 to 5000 values, with sizes around 31 and 32, so each
    // block must pick up exactly where the previous draw stopped.
    for (std::size_t n : {0u, 1u, 2u, 3u, 30u, 31u, 32u, 100u, 5000u}) {
        ASSERT_EQ(random.next(), std::rand());
        block.assign(n, 0);
        // fillRaw yields raw 32-bit words; dropping the lowest bit gives the value rand() returns.
        random.fillRaw(block.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(static_cast<int>(block[i] >> 1), std::rand()) << "block of " << n << ", draw " << i;
    }
}

} // namespace
} // namespace orv::raster
