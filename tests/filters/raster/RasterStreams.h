#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::raster::test {

using Row = std::vector<std::uint8_t>;

// One page to write: its header and its rows (each of the header's bytes per line).
struct TestPage {
    cups_page_header2_t header;
    std::vector<Row> rows;
};

// A consistent header: colour space, bits per colour, size in dots, resolution.
cups_page_header2_t makeHeader(unsigned colorSpace, unsigned bitsPerColor, unsigned width, unsigned height,
                               unsigned resolution = 300, unsigned compression = 0);

// A page of the header's size filled by fill(x-byte, y).
TestPage makePage(const cups_page_header2_t& header, std::uint8_t (*fill)(unsigned byte, unsigned y));

// A raster stream written by libcupsimage: CUPS_RASTER_WRITE (version 1,
// uncompressed) or CUPS_RASTER_WRITE_COMPRESSED (version 2).
std::string writeRaster(const std::vector<TestPage>& pages, cups_mode_t mode = CUPS_RASTER_WRITE);

// Runs Ghostscript on a PostScript program in dir with the given device and
// extra arguments; returns the output file's path, or no value when
// Ghostscript is missing or fails.
std::optional<std::string> ghostscript(const std::string& dir, const std::string& name, const std::string& ps,
                                       const std::string& device, std::vector<std::string> extra = {});

// Random bytes from a fixed seed.
Row randomRow(std::size_t size, std::uint32_t seed);

} // namespace orv::raster::test
