/*
 * Decides whether a CUPS raster page header can be printed, and how. pageKindOf maps the colour
 * space and the bit depths to a PageKind. checkPageHeader runs its checks in a fixed order and
 * returns the text of the first failure. colorPlanesOf gives the plane count that is compared
 * across pages. expectedBytesPerLine gives the row size the header must declare.
 */
#include "filters/raster/PageHeaderCheck.h"

#include "filters/raster/RasterState.h"

#include <string_view>

namespace orv::raster {

namespace {

// Names are indexed by the colour-space number, and "unknown" is used past the end of the table.
// The number is always appended; for example, 3 gives "K (3)".
std::string colorSpaceName(unsigned cs)
{
    static constexpr std::string_view kNames[] = {
        "W", "RGB", "RGBA", "K", "CMY", "YMC", "CMYK", "YMCK", "KCMY", "KCMYcm", "GMCK",
        "GMCS", "WHITE", "GOLD", "SILVER", "CIEXYZ", "CIELab", "RGBW", "sGray", "sRGB", "AdobeRGB"};
    std::string name = cs < std::size(kNames) ? std::string(kNames[cs]) : std::string("unknown");
    return name + " (" + std::to_string(cs) + ")";
}

} // namespace

int colorPlanesOf(unsigned colorSpace)
{
    // Only CMYK, RGB and CMY count as several planes; every other space gives 1, and below 2 the
    // job header announces MONO.
    if (colorSpace == CUPS_CSPACE_CMYK)
        return 4;
    if (colorSpace == CUPS_CSPACE_RGB || colorSpace == CUPS_CSPACE_CMY)
        return 3;
    return 1;
}

std::uint64_t expectedBytesPerLine(const cups_page_header2_t& header)
{
    // Widening to 64 bits before multiplying keeps width times bits from wrapping, and adding 7
    // rounds up to whole bytes; for example, 1001 dots at 1 bit give (1001+7)/8 = 126 bytes.
    return (static_cast<std::uint64_t>(header.cupsWidth) * header.cupsBitsPerPixel + 7) / 8;
}

std::optional<PageKind> pageKindOf(const cups_page_header2_t& h)
{
    const unsigned bits = h.cupsBitsPerColor;
    // Each pixel must be exactly one colour of 1, 2 or 8 bits. For example, 8 bits per colour with
    // 8 per pixel passes, while 8 with 16 per pixel does not.
    const bool oneChannel = (bits == 1 || bits == 2 || bits == 8) && h.cupsBitsPerPixel == bits;
    switch (h.cupsColorSpace) {
    case CUPS_CSPACE_K:
        return oneChannel ? std::optional(PageKind::Black) : std::nullopt;
    case CUPS_CSPACE_W:
    case CUPS_CSPACE_SW:
        return oneChannel ? std::optional(PageKind::InvertedBlack) : std::nullopt;
    case CUPS_CSPACE_RGB:
        return bits == 8 && h.cupsBitsPerPixel == 24 ? std::optional(PageKind::Rgb) : std::nullopt;
    case CUPS_CSPACE_CMY:
        return bits == 8 && h.cupsBitsPerPixel == 24 ? std::optional(PageKind::InvertedRgb) : std::nullopt;
    case CUPS_CSPACE_CMYK:
        return bits == 8 && h.cupsBitsPerPixel == 32 ? std::optional(PageKind::CmykToRgb) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<std::string> checkPageHeader(const cups_page_header2_t& h, int jobPlanes)
{
    // The kind is checked first, so the later checks see only known layouts.
    if (!pageKindOf(h))
        return "unsupported color space " + colorSpaceName(h.cupsColorSpace) + " with "
            + std::to_string(h.cupsBitsPerColor) + " bits per color and " + std::to_string(h.cupsBitsPerPixel)
            + " bits per pixel (1-, 2- or 8-bit K, W and sGray and 8-bit RGB, CMY and CMYK are supported)";
    if (h.cupsColorOrder != CUPS_ORDER_CHUNKED)
        return "unsupported color order " + std::to_string(h.cupsColorOrder) + " (only chunked is supported)";
    // A jobPlanes of 0 marks the first page, which has nothing to compare with; for example, a K
    // page (1 plane) after an RGB first page (3 planes) is refused.
    if (jobPlanes != 0 && colorPlanesOf(h.cupsColorSpace) != jobPlanes)
        return "color space " + colorSpaceName(h.cupsColorSpace) + " differs from the first page's";
    if (h.cupsWidth == 0 || h.cupsWidth > kMaxWidthDots)
        return "width of " + std::to_string(h.cupsWidth) + " dots is out of range (1 to "
            + std::to_string(kMaxWidthDots) + ")";
    if (h.cupsHeight == 0 || h.cupsHeight > kMaxHeightRows)
        return "height of " + std::to_string(h.cupsHeight) + " rows is out of range (1 to "
            + std::to_string(kMaxHeightRows) + ")";
    // Both the horizontal and the vertical resolution are checked.
    for (unsigned r : h.HWResolution)
        if (r == 0 || r > kMaxResolution)
            return "resolution of " + std::to_string(r) + " dpi is out of range (1 to "
                + std::to_string(kMaxResolution) + ")";
    // The declared row size must match exactly; for example, 1000 dots at 24 bits need 3000 bytes,
    // and a header saying 3008 is refused.
    if (h.cupsBytesPerLine != expectedBytesPerLine(h))
        return "bytes per line " + std::to_string(h.cupsBytesPerLine) + " do not match a width of "
            + std::to_string(h.cupsWidth) + " dots at " + std::to_string(h.cupsBitsPerPixel) + " bits per pixel";
    return std::nullopt;
}

} // namespace orv::raster
