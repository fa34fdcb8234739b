// Writes the raster fuzz target's seed inputs with libcupsimage's own writer:
// small pages of each accepted kind in both stream versions, and a few pages
// the filter must refuse. Usage: make_raster_seeds <folder>

#include "tests/filters/raster/RasterStreams.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace orv::raster::test;

namespace {

// Gives each pixel byte a value from its index in the row and its row number, wrapping at 256
// through the cast. For example, byte 3 of row 2 gives 3·7+2·13 = 47, and byte 40 of row 1 gives
// 293, which is stored as 37.
std::uint8_t ramp(unsigned byte, unsigned y)
{
    return static_cast<std::uint8_t>(byte * 7 + y * 13);
}

// Each seed is the options text, one newline, then the raster stream, so an empty options string
// still leaves the newline that ends the first field.
void save(const std::string& dir, const std::string& name, const std::string& options, const std::string& stream)
{
    std::ofstream(dir + "/" + name, std::ios::binary) << options << "\n" << stream;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_raster_seeds <folder>\n");
        return 1;
    }
    const std::string dir = argv[1];
    const cups_page_header2_t k1 = makeHeader(CUPS_CSPACE_K, 1, 64, 16, 300);
    const cups_page_header2_t k8 = makeHeader(CUPS_CSPACE_K, 8, 40, 12, 600);
    const cups_page_header2_t rgb = makeHeader(CUPS_CSPACE_RGB, 8, 24, 10, 300, 2);
    // Names ending in "-v1" use the default write mode, and names ending in "-v2" pass
    // CUPS_RASTER_WRITE_COMPRESSED for the compressed stream version.
    save(dir, "k1-v1", "", writeRaster({makePage(k1, ramp), makePage(k1, ramp)}));
    save(dir, "k8-v2", "Duplex=DuplexNoTumble Collate=True", writeRaster({makePage(k8, ramp)}, CUPS_RASTER_WRITE_COMPRESSED));
    save(dir, "rgb-v1", "ColorModel=RGB Stpl=Front OCBooklet=Left", writeRaster({makePage(rgb, ramp)}));
    // The same kinds again in further colour spaces and depths, so the seeds reach each supported
    // colour path.
    const cups_page_header2_t k2 = makeHeader(CUPS_CSPACE_K, 2, 37, 8, 300, 1);
    const cups_page_header2_t w1 = makeHeader(CUPS_CSPACE_W, 1, 45, 8, 300);
    const cups_page_header2_t sgray8 = makeHeader(CUPS_CSPACE_SW, 8, 40, 12, 600, 2);
    const cups_page_header2_t cmy = makeHeader(CUPS_CSPACE_CMY, 8, 24, 10, 300, 2);
    const cups_page_header2_t cmyk = makeHeader(CUPS_CSPACE_CMYK, 8, 16, 4, 300, 1);
    save(dir, "k2-v1", "", writeRaster({makePage(k2, ramp)}));
    save(dir, "w1-v1", "", writeRaster({makePage(w1, ramp)}));
    save(dir, "sgray8-v2", "", writeRaster({makePage(sgray8, ramp)}, CUPS_RASTER_WRITE_COMPRESSED));
    save(dir, "cmy-v1", "ColorModel=CMY", writeRaster({makePage(cmy, ramp)}));
    save(dir, "cmyk-v2", "", writeRaster({makePage(cmyk, ramp)}, CUPS_RASTER_WRITE_COMPRESSED));
    // The remaining seeds are pages the filter must refuse: 16 bits per colour here, and a cut
    // stream below.
    const cups_page_header2_t k16 = makeHeader(CUPS_CSPACE_K, 16, 16, 4, 300);
    save(dir, "refused-k16", "", writeRaster({makePage(k16, ramp)}));
    // Dropping the last 100 bytes ends the stream in the middle of its page data.
    std::string cut = writeRaster({makePage(k8, ramp)});
    save(dir, "truncated", "", cut.substr(0, cut.size() - 100));
    return 0;
}
