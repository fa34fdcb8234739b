// Row compression: the device's exact forms, round trips through the decoder
// and the word-at-a-time PackBits against the rule byte by byte.

#include "filters/raster/RowCompression.h"
#include "tests/filters/raster/PclDecoder.h"
#include "tests/filters/raster/RasterStreams.h"

#include <gtest/gtest.h>

namespace orv::raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes compress(const Bytes& row, int mode)
{
    Bytes out(2 * row.size() + 2);
    std::size_t n = mode == 1 ? compressRunLength(row, out) : compressPackBits(row, out);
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
    Bytes alternating;
    for (int i = 0; i < 200; ++i)
        alternating.push_back(static_cast<std::uint8_t>(i % 2));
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
                EXPECT_LE(packed.size(), 2 * row.size());
                bool ok = true;
                std::string text(packed.begin(), packed.end());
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
        if (i + 1 == n) {
            out.push_back(0);
        } else if (row[i] == row[i + 1]) {
            while (i + count < n && count < 127 && row[i + count] == row[i])
                ++count;
            out.push_back(static_cast<std::uint8_t>(257 - count));
        } else {
            while (count < 127 && i + count < n - 1 && row[i + count] != row[i + count + 1])
                ++count;
            out.push_back(static_cast<std::uint8_t>(count - 1));
            out.insert(out.end(), row.begin() + static_cast<long>(i), row.begin() + static_cast<long>(i + count));
            i += count;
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
            Bytes row = test::randomRow(n, static_cast<std::uint32_t>(n) * 20 + k);
            for (std::uint8_t& b : row)
                b = values[b % 4];
            ASSERT_EQ(compress(row, 2), packBitsByTheRule(row)) << "length " << n << ", row " << k;
        }
    }
}

} // namespace
} // namespace orv::raster
