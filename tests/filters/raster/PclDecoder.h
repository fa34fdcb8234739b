#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::raster::test {

using Bytes = std::vector<std::uint8_t>;

// Decompresses one PCL row transfer: mode 0 as it is, 1 run-length pairs,
// 2 PackBits. Sets ok to false on data that does not decode.
Bytes decompressRow(std::string_view data, int mode, bool& ok);

// One page read back from the printer stream.
struct DecodedPage {
    std::vector<std::string> commands; // every PCL command of the page, e.g. "*r1A" or "&l6D"
    std::vector<std::string> device;   // "!R!" commands met since the previous page
    unsigned width = 0;
    unsigned height = 0;
    unsigned resolution = 0;
    int compression = 0;
    bool color = false;                // a Configure Image Data block was sent
    std::vector<Bytes> rows;           // rows as decompressed (a row's last plane); skipped rows are empty
    std::vector<std::vector<Bytes>> planes; // per row the planes sent before its last (V transfers)
    std::string end;                   // "\f" or "\033&a0G", or "\033E" for a page the reset printed
    bool rasterEnded = false;          // "*rC" came

    // Row y padded with zeros to size bytes (rows never sent count as blank).
    Bytes row(unsigned y, std::size_t size) const;
};

// The 2-bit row of bytes bytes that two bit planes (eight pixels a byte,
// first pixel in bit 7) hold: low bits from low, high bits from high, four
// pixels a byte, first pixel in bits 7-6. Missing plane bytes count as 0.
Bytes joinBitPlanes(const Bytes& low, const Bytes& high, std::size_t bytes);

struct DecodedJob {
    std::vector<std::string> pjl;      // PJL lines with their line ends
    std::vector<std::string> device;   // "!R!" commands outside pages
    std::vector<DecodedPage> pages;
    int resets = 0;                    // ESC E count
    std::string error;                 // empty when the whole stream parsed
};

// Reads a stream of PJL, "!R!" commands and PCL raster back; stops at the
// first byte that is none of these (error then says where).
DecodedJob decodePcl(std::string_view data);

} // namespace orv::raster::test
