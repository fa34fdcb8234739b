// Row transfers: blank-row skips, transfer commands and 2-bit planes.

#include "filters/raster/RowWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::raster {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RowWriter, SkipsPendingBlankRowsAndAnnouncesEachTransfer)
{
    std::ostringstream out;
    RowWriter writer(out, 0, 4);
    writer.addBlankRow();
    writer.addBlankRow();
    const Bytes row{0x80, 0x00};
    writer.writeRasterLine(row, 12, 1);
    writer.writeRasterLine(row, 12, 1);
    // Both pending blank rows become one "\033*b2Y" skip. After it comes a "\033*b2W" transfer per
    // row; the length is explicit because the bytes include zero.
    EXPECT_EQ(out.str(), std::string("\033*b2Y\033*b2W\x80\x00\033*b2W\x80\x00", 19));
}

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
    // The low plane is sent under "V" and the last, high plane under "W".
    EXPECT_EQ(out.str(), std::string("\033*b2V\xA5\xF0\033*b2W\xC3\xF0", 14));
}

} // namespace
} // namespace orv::raster
