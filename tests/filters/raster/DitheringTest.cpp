// The tone curve, the error diffusion, the random sequence it draws and the
// packing of its dots.

#include "filters/raster/Dithering.h"
#include "filters/raster/GlibcRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orv::raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ToneTable, AllLevelsPinned)
{
    const std::int32_t expected[256] = {0, 76, 151, 227, 303, 379, 456, 532, 609, 685, 762, 839,916, 993, 1071, 1148, 1225, 1303, 1381, 1459, 1537, 1615, 1694, 1772,1851, 1930, 2009, 2088, 2167, 2246, 2326, 2405, 2485, 2565, 2645, 2726,2806, 2887, 2967, 3048, 3129, 3210, 3292, 3373, 3455, 3537, 3618, 3701,3783, 3865, 3948, 4031, 4114, 4197, 4280, 4363, 4447, 4531, 4615, 4699,4783, 4868, 4953, 5037, 5122, 5208, 5293, 5379, 5465, 5550, 5637, 5723,5810, 5896, 5983, 6070, 6158, 6245, 6333, 6421, 6509, 6598, 6686, 6775,6864, 6953, 7043, 7132, 7222, 7312, 7402, 7493, 7584, 7675, 7766, 7857,7949, 8041, 8133, 8226, 8318, 8411, 8504, 8598, 8691, 8785, 8880, 8974,9069, 9164, 9259, 9354, 9450, 9546, 9643, 9739, 9836, 9933, 10031, 10128,10227, 10325, 10424, 10523, 10622, 10721, 10821, 10922, 11022, 11123, 11224, 11326,11428, 11530, 11632, 11735, 11839, 11942, 12046, 12151, 12255, 12360, 12466, 12572,12678, 12785, 12892, 12999, 13107, 13215, 13324, 13433, 13543, 13653, 13763, 13874,13986, 14097, 14210, 14323, 14436, 14550, 14664, 14779, 14894, 15010, 15126, 15243,15360, 15478, 15597, 15716, 15836, 15956, 16077, 16198, 16320, 16443, 16567, 16691,16815, 16941, 17067, 17194, 17322, 17450, 17579, 17709, 17840, 17971, 18103, 18236,18370, 18505, 18641, 18778, 18915, 19054, 19193, 19334, 19476, 19618, 19762, 19907,20053, 20200, 20349, 20499, 20650, 20802, 20956, 21111, 21267, 21425, 21585, 21746,21909, 22074, 22240, 22408, 22579, 22751, 22925, 23102, 23281, 23462, 23646, 23832,24021, 24213, 24408, 24607, 24808, 25014, 25223, 25436, 25654, 25877, 26105, 26338,26578, 26824, 27077, 27339, 27610, 27891, 28184, 28491, 28814, 29157, 29524, 29923,30365, 30875, 31509, 32767};
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(tone[std::size_t(i)], expected[i]) << "level " << i;
}

TEST(PackTo1Bit, FirstValueInTheHighBitAndPartialByteZeroFilled)
{
    const std::uint8_t values[10] = {1, 0, 0, 0, 0, 0, 0, 7, 0, 1};
    std::uint8_t packed[2] = {0xFF, 0xFF};
    packTo1Bit(values, packed, 10);
    EXPECT_EQ(packed[0], 0x81);
    EXPECT_EQ(packed[1], 0x40);
}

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
    GlibcRandom randomEven;
    GlibcRandom randomOdd;
    ErrorDiffuser even(101, tone, randomEven);
    ErrorDiffuser odd(101, tone, randomOdd);
    Bytes a(101, 200);
    Bytes b(101, 200);
    even.diffuseLine(a, 0);
    odd.diffuseLine(b, 1);
    EXPECT_EQ(a, Bytes(b.rbegin(), b.rend()));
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
        Bytes row(7, static_cast<std::uint8_t>(40 + 30 * y));
        diffuser.diffuseLine(row, y);
        for (std::int32_t e : diffuser.rowErrors(y))
            ASSERT_EQ(e, 0) << "row " << y;
    }
}

} // namespace
} // namespace orv::raster
