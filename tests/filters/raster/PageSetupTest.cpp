// PCL page set-up and page end, byte for byte, and the tone curve.

#include "common/Ppd.h"
#include "filters/raster/PageSetup.h"
#include "tests/filters/raster/RasterStreams.h"

#include <gtest/gtest.h>

namespace orv::raster {
namespace {

using test::makeHeader;

const std::string kFrameStart = "\033&l6D\033&k12H";

std::string geometry(unsigned r, unsigned w, unsigned h)
{
    return "\033&l0E\033&a0L\033*t" + std::to_string(r) + "R\033*r" + std::to_string(w) + "S\033*r"
        + std::to_string(h) + "T\033&a0H";
}

TEST(PageSetup, ByteExactForPaperCustomSizeDuplexOffsetAndColor)
{
    const std::string colorConfig("\033*l0R\033*v6W\x00\x03\x00\x08\x08\x08\033*o3W\x06\x04\x00\033*t3J", 29);
    struct Case {
        const char* name;
        cups_page_header2_t header;
        RasterState state;
        std::optional<float> top;
        std::string expected;
    };
    auto header = [](unsigned cs, unsigned w, unsigned h, unsigned res, unsigned len, unsigned wid, unsigned o,
                     unsigned copies, unsigned compression) {
        cups_page_header2_t hd = makeHeader(cs, cs == CUPS_CSPACE_RGB ? 8 : 1, w, h, res, compression);
        hd.PageSize[1] = len;
        hd.PageSize[0] = wid;
        hd.Orientation = static_cast<cups_orient_t>(o);
        hd.NumCopies = copies;
        return hd;
    };
    auto state = [](int page, bool duplex, bool rotate, bool qty, int planes) {
        RasterState s;
        s.pageNumber = page;
        s.duplexOn = duplex;
        s.rotate = rotate;
        s.copiesAsQty = qty;
        s.colorPlanes = planes;
        return s;
    };
    const Case cases[] = {
        {"A4 portrait, two copies, PPD offset", header(3, 4960, 7014, 600, 842, 595, 0, 2, 0),
         state(1, false, false, false, 1), 120.0f,
         "\033&l2X" + kFrameStart + "\033&l0O!R!spsz8;stm0;exit;\033*p0x0Y\033*c0t5616x8182Y" + geometry(600, 4960, 7014)
             + "\033&a120V\033*r1A"},
        {"A4 rotated frame, copies as quantity, run-length", header(3, 4960, 7014, 600, 842, 595, 1, 3, 1),
         state(1, false, false, true, 1), std::nullopt,
         "\033&l1X" + kFrameStart + "\033&l1O!R!spsz8;stm0;exit;\033*p0x0Y\033*c0t8138x5717Y" + geometry(600, 4960, 7014)
             + "\033&a0V\033*r1A\033*b1M"},
        {"frame with decimals, page 3 without copies", header(3, 100, 100, 300, 639, 279, 0, 2, 2),
         state(3, false, false, false, 1), std::nullopt,
         kFrameStart + "\033&l0O!R!spsz16;stm0;exit;\033*p0x0Y\033*c0t2510.40x6110.40Y" + geometry(300, 100, 100)
             + "\033&a0V\033*r1A\033*b2M"},
        {"custom size portrait", header(3, 4800, 6600, 600, 1000, 700, 0, 1, 0), state(2, false, false, false, 1),
         std::nullopt,
         kFrameStart + "\033&l0O!R! SCSZ 8.50, 11.50, I;EXIT;!R!PSRC100;SPSZ19;STM0;EXIT;" + geometry(600, 4800, 6600)
             + "\033&a0V\033*r1A"},
        {"custom size landscape", header(3, 4800, 6600, 600, 1000, 700, 1, 1, 0), state(2, false, false, false, 1),
         std::nullopt,
         kFrameStart + "\033&l1O!R! SCSZ 11.50, 8.50, I;EXIT;!R!PSRC100;SPSZ19;STM0;EXIT;" + geometry(600, 4800, 6600)
             + "\033&a0V\033*r1A"},
        {"listed length with another width is custom", header(3, 600, 600, 300, 612, 400, 0, 1, 0),
         state(2, false, false, false, 1), std::nullopt,
         kFrameStart + "\033&l0O!R! SCSZ 2.50, 2.50, I;EXIT;!R!PSRC100;SPSZ19;STM0;EXIT;" + geometry(300, 600, 600)
             + "\033&a0V\033*r1A"},
        {"duplex back side: no paper, rotate 1 gives 3", header(3, 10, 10, 300, 842, 595, 1, 1, 0),
         state(2, true, true, false, 1), std::nullopt,
         kFrameStart + "\033&l3O" + geometry(300, 10, 10) + "\033&a0V\033*r1A"},
        {"RGB page: configuration bytes, unknown compression not announced", header(1, 10, 10, 300, 842, 595, 0, 1, 3),
         state(2, false, false, false, 3), 120.0f,
         kFrameStart + "\033&l0O!R!spsz8;stm0;exit;\033*p0x0Y\033*c0t5616x8182Y" + geometry(300, 10, 10) + "\033&a120V"
             + colorConfig + "\033*r1A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pclPageSetup(c.state, c.header, c.top), c.expected) << c.name;
}

TEST(PageSetup, PageEndsFollowTheSheetSide)
{
    RasterState s;
    s.duplexOn = true;
    s.pageNumber = 1;
    EXPECT_EQ(pclPageEnd(s), "\033*rC\033&a0G");
    s.pageNumber = 2;
    EXPECT_EQ(pclPageEnd(s), "\033*rC\f");
    s.duplexOn = false;
    s.pageNumber = 1;
    EXPECT_EQ(pclPageEnd(s), "\033*rC\f");
}

TEST(PageSetup, VerticalOffsetComesFromTheFirstPageSizeOfThePpd)
{
    PpdHandle ppd = openPpdWithDefaults(ORV_TEST_FIXTURES "/ppd/orvalin-raster-test.ppd");
    ASSERT_TRUE(ppd);
    auto top = firstSizeTopOffset(ppd.get());
    ASSERT_TRUE(top);
    EXPECT_FLOAT_EQ(*top, 120.0f); // A4: (842 - 830) points in decipoints
    EXPECT_FALSE(firstSizeTopOffset(nullptr));
}

TEST(ToneTable, AllLevelsPinned)
{
    const std::int32_t expected[256] = {0, 76, 151, 227, 303, 379, 456, 532, 609, 685, 762, 839,916, 993, 1071, 1148, 1225, 1303, 1381, 1459, 1537, 1615, 1694, 1772,1851, 1930, 2009, 2088, 2167, 2246, 2326, 2405, 2485, 2565, 2645, 2726,2806, 2887, 2967, 3048, 3129, 3210, 3292, 3373, 3455, 3537, 3618, 3701,3783, 3865, 3948, 4031, 4114, 4197, 4280, 4363, 4447, 4531, 4615, 4699,4783, 4868, 4953, 5037, 5122, 5208, 5293, 5379, 5465, 5550, 5637, 5723,5810, 5896, 5983, 6070, 6158, 6245, 6333, 6421, 6509, 6598, 6686, 6775,6864, 6953, 7043, 7132, 7222, 7312, 7402, 7493, 7584, 7675, 7766, 7857,7949, 8041, 8133, 8226, 8318, 8411, 8504, 8598, 8691, 8785, 8880, 8974,9069, 9164, 9259, 9354, 9450, 9546, 9643, 9739, 9836, 9933, 10031, 10128,10227, 10325, 10424, 10523, 10622, 10721, 10821, 10922, 11022, 11123, 11224, 11326,11428, 11530, 11632, 11735, 11839, 11942, 12046, 12151, 12255, 12360, 12466, 12572,12678, 12785, 12892, 12999, 13107, 13215, 13324, 13433, 13543, 13653, 13763, 13874,13986, 14097, 14210, 14323, 14436, 14550, 14664, 14779, 14894, 15010, 15126, 15243,15360, 15478, 15597, 15716, 15836, 15956, 16077, 16198, 16320, 16443, 16567, 16691,16815, 16941, 17067, 17194, 17322, 17450, 17579, 17709, 17840, 17971, 18103, 18236,18370, 18505, 18641, 18778, 18915, 19054, 19193, 19334, 19476, 19618, 19762, 19907,20053, 20200, 20349, 20499, 20650, 20802, 20956, 21111, 21267, 21425, 21585, 21746,21909, 22074, 22240, 22408, 22579, 22751, 22925, 23102, 23281, 23462, 23646, 23832,24021, 24213, 24408, 24607, 24808, 25014, 25223, 25436, 25654, 25877, 26105, 26338,26578, 26824, 27077, 27339, 27610, 27891, 28184, 28491, 28814, 29157, 29524, 29923,30365, 30875, 31509, 32767};
    const ToneTable tone = buildToneTables(1.0f, 1.0f);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(tone[std::size_t(i)], expected[i]) << "level " << i;
}

} // namespace
} // namespace orv::raster
