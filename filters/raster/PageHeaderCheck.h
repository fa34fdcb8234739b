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

// Checks a page header before any row is read: supported format (1- or 8-bit
// black, 8-bit RGB, chunked), sizes and resolution within the limits, bytes
// per line matching width and bits per pixel, and the same planes as the
// job's first page (jobPlanes; 0 for the first page). Gives the reason for
// the "ERROR:" line, or no value when the page can be printed.
std::optional<std::string> checkPageHeader(const cups_page_header2_t& header, int jobPlanes);

// The bytes one row needs for the header's width and bits per pixel, computed
// without overflow.
std::uint64_t expectedBytesPerLine(const cups_page_header2_t& header);

} // namespace orv::raster
