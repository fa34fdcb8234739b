// PCL page set-up and page end, byte for byte.

#include "common/Ppd.h"
#include "filters/raster/PageSetup.h"
#include "tests/filters/raster/RasterStreams.h"

#include <gtest/gtest.h>

namespace orv::raster {
namespace {

using test::makeHeader;

// Fixed prefix that every expected page set-up contains, after the copies command when there is
// one.
const std::string kFrameStart = "\033&l6D\033&k12H";

// Expected block carrying resolution r, raster width w and height h. For example, geometry(600,
// 4960, 7014) contains "*t600R", "*r4960S" and "*r7014T".
std::string geometry(unsigned r, unsigned w, unsigned h)
{
    return "\033&l0E\033&a0L\033*t" + std::to_string(r) + "R\033*r" + std::to_string(w) + "S\033*r"
        + std::to_string(h) + "T\033&a0H";
}

TEST(PageSetup, ByteExactForPaperCustomSizeDuplexOffsetAndColor)
{
    // The length is given explicitly because the literal holds NUL bytes, and construction from a
    // plain char pointer would stop at the first one.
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
        // RGB headers get 8 bits per colour and all others get 1. len and wid are the paper length
        // and width in points.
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
        s.job.duplexOn = duplex;
        s.job.rotate = rotate;
        s.job.copiesAsQty = qty;
        s.job.colorPlanes = planes;
        return s;
    };
    // The cases show several rules. The copies command appears only on page 1 and is "&l1X" when
    // copies go as quantity. Compression 1 and 2 are announced with "*bM", while 0 and 3 are not.
    // A missing top offset gives "&a0V". A custom size is the raster size in inches plus 0.50:
    // 4800 / 600 = 8 gives 8.50, and landscape swaps the two values.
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
        // A5 as PPDs give it (420 x 595 points) is the table's 421 x 595 row.
        {"A5 of 420 points is the A5 row", header(3, 100, 100, 300, 595, 420, 0, 1, 0), state(2, false, false, false, 1),
         std::nullopt,
         kFrameStart + "\033&l0O!R!spsz13;stm0;exit;\033*p0x0Y\033*c0t3835x5736Y" + geometry(300, 100, 100)
             + "\033&a0V\033*r1A"},
        {"two points off a row is custom", header(3, 600, 600, 300, 595, 419, 0, 1, 0),
         state(2, false, false, false, 1), std::nullopt,
         kFrameStart + "\033&l0O!R! SCSZ 2.50, 2.50, I;EXIT;!R!PSRC100;SPSZ19;STM0;EXIT;" + geometry(300, 600, 600)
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
    // The case name is printed with any mismatch so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(pclPageSetup(c.state, c.header, c.top), c.expected) << c.name;
}

TEST(PageSetup, PageEndsFollowTheSheetSide)
{
    RasterState s;
    s.job.duplexOn = true;
    s.pageNumber = 1;
    // On the front side of a duplex sheet, page 1 ends with "&a0G" rather than a form feed, so the
    // next page goes on the same sheet. Simplex pages and back sides end with a form feed.
    EXPECT_EQ(pclPageEnd(s), "\033*rC\033&a0G");
    s.pageNumber = 2;
    EXPECT_EQ(pclPageEnd(s), "\033*rC\f");
    s.job.duplexOn = false;
    s.pageNumber = 1;
    EXPECT_EQ(pclPageEnd(s), "\033*rC\f");
}

TEST(PageSetup, VerticalOffsetComesFromTheFirstPageSizeOfThePpd)
{
    PpdHandle ppd = openPpdWithDefaults(ORV_TEST_FIXTURES "/ppd/orvalin-raster-test.ppd");
    ASSERT_TRUE(ppd);
    auto top = firstSizeTopOffset(ppd.get());
    ASSERT_TRUE(top);
    // The first size's imageable top is 830 of 842 points, and the 12-point gap is 120 decipoints.
    // A null PPD yields nullopt rather than an offset.
    EXPECT_FLOAT_EQ(*top, 120.0f); // A4: (842 - 830) points in decipoints
    EXPECT_FALSE(firstSizeTopOffset(nullptr));
}

} // namespace
} // namespace orv::raster
