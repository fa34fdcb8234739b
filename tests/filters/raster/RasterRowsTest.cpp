// Row encoders, the error diffusion and the random sequence it draws.

#include "filters/raster/GlibcRandom.h"
#include "filters/raster/RasterRows.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace orv::raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sizes the output at twice the row plus two bytes, room for the longest form either encoder can
// give. Mode 1 picks the run-length encoder and any other mode picks PackBits. The encoder returns
// how many bytes it wrote, and the buffer is cut to that count.
Bytes compress(const Bytes& row, int mode)
{
    Bytes out(2 * row.size() + 2);
    std::size_t n = mode == 1 ? compressRunLength(row, out.data()) : compressPackBits(row, out.data());
    out.resize(n);
    return out;
}

Bytes repeat(std::size_t n, std::uint8_t b)
{
    return Bytes(n, b);
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(RowCompression, ExactBytesOfTheDeviceForms)
{
    // Bytes 0 and 1 alternate, so no two neighbours are equal and PackBits can only emit literals.
    Bytes alternating;
    for (int i = 0; i < 200; ++i)
        alternating.push_back(static_cast<std::uint8_t>(i % 2));
    // Worked numbers: a mode 1 pair is count minus one, then the byte, so 300 × 0x5A becomes 0xFF
    // (256 bytes) plus 0x2B (44 bytes). A mode 2 repeat header is 257 minus count, so 200 × 0x77
    // becomes 0x82 (127) plus 0xB8 (73). The 200-byte literal splits as 0x7E (127 bytes) and 0x47
    // (72 bytes), and the last byte goes alone under 0x00.
    struct Case {
        const char* name;
        int mode;
        Bytes row;
        Bytes expected;
    } cases[] = {
        {"mode 1 runs", 1, {0, 0, 0, 0xFF, 0xFF, 0x12, 0x12, 0x12}, {0x02, 0x00, 0x01, 0xFF, 0x02, 0x12}},
        {"mode 1 run over 256", 1, repeat(300, 0x5A), {0xFF, 0x5A, 0x2B, 0x5A}},
        {"mode 2 repeat then last alone", 2, {0x41, 0x41, 0x41, 0x42, 0x43}, {0xFE, 0x41, 0x00, 0x42, 0x00, 0x43}},
        {"mode 2 repeat over 127", 2, repeat(200, 0x77), {0x82, 0x77, 0xB8, 0x77}},
        {"mode 2 literal over 127", 2, alternating,
         concat({{0x7E}, Bytes(alternating.begin(), alternating.begin() + 127), {0x47},
                 Bytes(alternating.begin() + 127, alternating.begin() + 199), {0x00, alternating[199]}})},
        {"mode 2 literal stops before a pair", 2, {1, 2, 3, 3, 3}, {0x01, 1, 2, 0xFE, 3}},
        {"mode 2 one byte", 2, {9}, {0x00, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compress(c.row, c.mode), c.expected) << c.name;
}

// The lengths sit on both sides of the 127-byte PackBits limit and the 256-byte run-length limit.
// Each length is tried on three rows: a random one, a single run, and a run followed by random
// bytes.
TEST(RowCompression, RoundTripsAtBlockEdgesAndOnRandomRows)
{
    for (int mode : {1, 2}) {
        for (std::size_t length : {1u, 2u, 127u, 128u, 255u, 256u, 257u, 1000u}) {
            Bytes patterns[] = {
                test::randomRow(length, static_cast<std::uint32_t>(length)),
                repeat(length, 0),
                concat({repeat(length / 2, 7), test::randomRow(length - length / 2, 3)}),
            };
            for (const Bytes& row : patterns) {
                Bytes packed = compress(row, mode);
                // Two bytes per input byte is the worst case, reached by mode 1 on a row with no
                // repeats.
                EXPECT_LE(packed.size(), 2 * row.size());
                bool ok = true;
                std::string text(packed.begin(), packed.end());
                // The encoded bytes are decoded back as a string, and the result must equal the
                // row. The ok flag goes in and must come out true.
                EXPECT_EQ(test::decompressRow(text, mode, ok), row) << "mode " << mode << " length " << length;
                EXPECT_TRUE(ok);
            }
        }
    }
}

// PackBits by the rule, one byte at a time: what the encoder, which looks at
// eight bytes at a time, must give byte for byte.
Bytes packBitsByTheRule(const Bytes& row)
{
    Bytes out;
    const std::size_t n = row.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t count = 1;
        // A byte left alone at the row's end gets its own literal header 0.
        if (i + 1 == n) {
            out.push_back(0);
        } else if (row[i] == row[i + 1]) {
            // A repeat takes up to 127 equal bytes and gets the header 257 − count, so a pair
            // gives 0xFF and 127 bytes give 0x82.
            while (i + count < n && count < 127 && row[i + count] == row[i])
                ++count;
            out.push_back(static_cast<std::uint8_t>(257 - count));
        } else {
            // A literal grows only while the next byte differs from the one after it, and it never
            // takes the row's last byte. It therefore stops just before a pair, which then opens a
            // repeat. For {1,2,3,3,3}, count reaches 2 and the header is 0x01.
            while (count < 127 && i + count < n - 1 && row[i + count] != row[i + count + 1])
                ++count;
            out.push_back(static_cast<std::uint8_t>(count - 1));
            out.insert(out.end(), row.begin() + static_cast<long>(i), row.begin() + static_cast<long>(i + count));
            i += count;
            // Skips the single data byte written below, which is shared only by repeats and the
            // lone last byte.
            continue;
        }
        out.push_back(row[i]);
        i += count;
    }
    return out;
}

TEST(RowCompression, PackBitsAgreesWithTheRuleAtEveryEdge)
{
    // Every run in every place of short rows and of rows about the 127 limit:
    // the runs start and end inside, at the edges of and across eight-byte words.
    std::vector<std::size_t> lengths;
    // Lengths 1 to 17 cover up to two eight-byte words and one byte more. Lengths 120 to 137
    // straddle the 127 limit.
    for (std::size_t n = 1; n <= 17; ++n)
        lengths.push_back(n);
    for (std::size_t n = 120; n <= 137; ++n)
        lengths.push_back(n);
    for (std::size_t n : lengths) {
        Bytes plain(n);
        for (std::size_t j = 0; j < n; ++j)
            plain[j] = static_cast<std::uint8_t>(j % 100 + 1); // no two neighbours equal
        ASSERT_EQ(compress(plain, 2), packBitsByTheRule(plain)) << "length " << n;
        for (std::size_t start = 0; start < n; ++start) {
            // Covers every run of 0xEE of two or more bytes at every start.
            for (std::size_t run = 2; start + run <= n; ++run) {
                Bytes row = plain;
                std::fill_n(row.begin() + static_cast<long>(start), run, std::uint8_t{0xEE});
                ASSERT_EQ(compress(row, 2), packBitsByTheRule(row))
                    << "length " << n << ", run of " << run << " at " << start;
            }
        }
    }
    // Few byte values, so pairs come often, with the values that test the word
    // arithmetic hardest (a zero next to 0x01, 0x80, 0xFF).
    const std::uint8_t values[] = {0x00, 0x01, 0x80, 0xFF};
    for (std::size_t n = 1; n <= 300; ++n) {
        for (std::uint32_t k = 0; k < 20; ++k) {
            // The seed n·20 + k gives each row its own seed, and b % 4 below maps each random byte
            // onto the four values.
            Bytes row = test::randomRow(n, static_cast<std::uint32_t>(n) * 20 + k);
            for (std::uint8_t& b : row)
                b = values[b % 4];
            ASSERT_EQ(compress(row, 2), packBitsByTheRule(row)) << "length " << n << ", row " << k;
        }
    }
}

TEST(RowWriter, SkipsPendingBlankRowsAndAnnouncesEachTransfer)
{
    std::ostringstream out;
    RowWriter writer(out, 0, 4);
    writer.addBlankRow();
    writer.addBlankRow();
    const Bytes row{0x80, 0x00};
    writer.writeRasterLine(row, 12, 1);
    writer.writeRasterLine(row, 12, 1);
    // The two blank rows come out first as a single "\033*b2Y" before the first transfer, and each
    // row is then sent with "\033*b2W" and its two bytes. The length 19 (5 + 5 + 2 + 5 + 2) has to
    // be given because the data holds a zero byte.
    EXPECT_EQ(out.str(), std::string("\033*b2Y\033*b2W\x80\x00\033*b2W\x80\x00", 19));
}

// 0xE4 is 11 10 01 00: the low bits 1010 and the high bits 1100. 0x1B gives the low bits 0101 and
// the high bits 0011. This makes 0xA5 and 0xC3. 0xFF fills only the top nibble of the second byte,
// so it gives 0xF0 in both planes.
TEST(BitPlanes, TwoBitPixelsSplitIntoLowAndHighPlanes)
{
    // 0xE4 holds the pixels 3, 2, 1, 0; 0x1B holds 0, 1, 2, 3; odd byte count.
    const Bytes row{0xE4, 0x1B, 0xFF};
    std::uint8_t low[2] = {};
    std::uint8_t high[2] = {};
    splitBitPlanes(row, low, high);
    EXPECT_EQ(low[0], 0b10100101);
    EXPECT_EQ(high[0], 0b11000011);
    EXPECT_EQ(low[1], 0xF0);
    EXPECT_EQ(high[1], 0xF0);

    std::ostringstream out;
    RowWriter writer(out, 0, 3);
    writer.writeRasterLine(row, 12, 2);
    // The low plane goes first under "V" and the high plane last under "W".
    EXPECT_EQ(out.str(), std::string("\033*b2V\xA5\xF0\033*b2W\xC3\xF0", 14));
}

// Any nonzero value becomes a 1 bit, so 7 counts the same as 1. The first eight values give 1000
// 0001 = 0x81, and the last two give 01 followed by six zero bits = 0x40. The 0xFF start shows
// that the unused bits are cleared rather than kept.
TEST(PackTo1Bit, FirstValueInTheHighBitAndPartialByteZeroFilled)
{
    const std::uint8_t values[10] = {1, 0, 0, 0, 0, 0, 0, 7, 0, 1};
    std::uint8_t packed[2] = {0xFF, 0xFF};
    packTo1Bit(values, packed, 10);
    EXPECT_EQ(packed[0], 0x81);
    EXPECT_EQ(packed[1], 0x40);
}

// Compares 5000 draws against the linked C library's rand after srand with the same seed, for two
// seeds. ASSERT stops at the first mismatch.
TEST(GlibcRandom, MatchesTheCLibraryRandSequence)
{
    for (unsigned seed : {1u, 12345u}) {
        std::srand(seed);
        GlibcRandom random(seed);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(random.next(), std::rand()) << "seed " << seed << " draw " << i;
    }
}

TEST(ErrorDiffusion, SolidLevelsGiveNoDotsOrAllDots)
{
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    GlibcRandom random;
    ErrorDiffuser diffuser(64, tone, random);
    // Runs four rows, so both scan directions meet solid white (no dots) and solid black (a 1
    // everywhere).
    for (std::size_t y = 0; y < 4; ++y) {
        Bytes white(64, 0);
        diffuser.diffuseLine(white, y);
        EXPECT_EQ(white, Bytes(64, 0));
        Bytes black(64, 255);
        diffuser.diffuseLine(black, y);
        EXPECT_EQ(black, Bytes(64, 1));
    }
}

// Odd rows run right to left: with the same draws they mirror an even row.
TEST(ErrorDiffusion, OddRowsRunRightToLeft)
{
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    // Two generators in the same default state give the two diffusers the same draws.
    GlibcRandom randomEven;
    GlibcRandom randomOdd;
    ErrorDiffuser even(101, tone, randomEven);
    ErrorDiffuser odd(101, tone, randomOdd);
    Bytes a(101, 200);
    Bytes b(101, 200);
    even.diffuseLine(a, 0);
    odd.diffuseLine(b, 1);
    EXPECT_EQ(a, Bytes(b.rbegin(), b.rend()));
    // Level 200 must give a mix of dots and no dots, so the mirror check is not met by a uniform
    // row.
    EXPECT_NE(a, Bytes(101, 0));
    EXPECT_NE(a, Bytes(101, 1));
}

// The error row that takes the next row's errors starts clean: also the
// spare elements at its ends, which gather error that is never read and
// would otherwise grow over a long page until they overflow.
TEST(ErrorDiffusion, ErrorRowsAreClearedAfterEachRow)
{
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    GlibcRandom random;
    ErrorDiffuser diffuser(7, tone, random);
    for (std::size_t y = 0; y < 6; ++y) {
        // The levels run from 40 to 190 in steps of 30, so each row leaves nonzero error to
        // spread.
        Bytes row(7, static_cast<std::uint8_t>(40 + 30 * y));
        diffuser.diffuseLine(row, y);
        // Every element that rowErrors(y) reports after row y, the spare ones included, must be
        // zero.
        for (std::int32_t e : diffuser.rowErrors(y))
            ASSERT_EQ(e, 0) << "row " << y;
    }
}

} // namespace
} // namespace orv::raster
