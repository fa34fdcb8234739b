#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <optional>
#include <string>

namespace orv::raster {

// Limits a page header must keep; beyond them the page is refused rather than
// allocated for.
inline constexpr std::uint32_t kMaxWidthDots = 100000;
inline constexpr std::uint32_t kMaxHeightRows = 1000000;
inline constexpr std::uint32_t kMaxResolution = 10000;

// How a page's rows reach the device. Black goes as it is (1 and 2 bits) or
// dithered (8 bits); W and sGray, where 0 is black, are inverted into black
// first. RGB goes as it is; CMY is inverted into RGB and CMYK converted to
// RGB, so every colour page is sent as the RGB its set-up announces.
enum class PageKind {
    Black,         // K, 1, 2 or 8 bits
    InvertedBlack, // W or sGray, 1, 2 or 8 bits
    Rgb,           // RGB, 8 bits
    InvertedRgb,   // CMY, 8 bits
    CmykToRgb,     // CMYK, 8 bits
};

// The kind of a page header's colour space, bits per colour and bits per
// pixel; none for a kind the filter cannot print.
std::optional<PageKind> pageKindOf(const cups_page_header2_t& header);

// Checks a page header before any row is read: a printable kind (see
// PageKind, chunked), sizes and resolution within the limits, bytes
// per line matching width and bits per pixel, and the same planes as the
// job's first page (jobPlanes; 0 for the first page). Gives the reason for
// the "ERROR:" line, or no value when the page can be printed.
std::optional<std::string> checkPageHeader(const cups_page_header2_t& header, int jobPlanes);

// The bytes one row needs for the header's width and bits per pixel, computed
// without overflow.
std::uint64_t expectedBytesPerLine(const cups_page_header2_t& header);

} // namespace orv::raster
