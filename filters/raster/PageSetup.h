#pragma once

#include "filters/raster/RasterState.h"

#include <cups/ppd.h>
#include <cups/raster.h>

#include <optional>
#include <string>
#include <string_view>

namespace orv::raster {

// ESC E: the PCL printer reset.
inline constexpr std::string_view kPrinterReset = "\033E";

// End of raster graphics: closes a page's raster without ejecting it.
inline constexpr std::string_view kRasterEnd = "\033*rC";

// One row of the paper table: the page size in points, the device's size code
// and the picture frame in decipoints for portrait and rotated pages, written
// exactly as listed.
struct PaperSize {
    unsigned length;
    unsigned width;
    int code;
    std::string_view portrait;
    std::string_view rotated;
};

// The row for a page size (length and width in whole points), or none for a
// custom size.
const PaperSize* findPaperSize(unsigned length, unsigned width);

// The top margin of the first page size the PPD lists, in decipoints; none
// without a PPD or without page sizes.
std::optional<float> firstSizeTopOffset(const ppd_file_t* ppd);

// The PCL page set-up of one page, from copies to the raster start and, for
// run-length or PackBits pages, the compression mode.
std::string pclPageSetup(const RasterState& state, const cups_page_header2_t& header,
                         std::optional<float> topOffset);

// The paper selection: a paper-table command with its frame, or the custom
// size command.
std::string paperCommand(const cups_page_header2_t& header);

// The end of a page: raster end, then "\033&a0G" before the back side of a
// duplex sheet, else a form feed.
std::string pclPageEnd(const RasterState& state);

// Compression mode announced and used for a page: 1 or 2 as the header asks,
// otherwise 0 (rows go out as they are and no mode is announced).
int rowCompression(const cups_page_header2_t& header);

} // namespace orv::raster
