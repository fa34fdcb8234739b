/*
 * Builds CUPS raster pages for the raster tests and writes them as a libcups raster stream into a
 * string. It also runs Ghostscript on PostScript and makes seeded random rows. makeHeader fills a
 * header whose line length matches its colour space and depth, makePage fills rows of that length,
 * and writeRaster sends header and rows through cupsRasterOpenIO. The stream reaches the string
 * through appendToString.
 */
#include "tests/filters/raster/RasterStreams.h"

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <unistd.h>
#include <random>

namespace orv::raster::test {

namespace {

// Write callback for cupsRasterOpenIO: it appends every byte and reports the full length, so the
// writer never sees a short write.
ssize_t appendToString(void* ctx, unsigned char* buffer, std::size_t length)
{
    static_cast<std::string*>(ctx)->append(reinterpret_cast<const char*>(buffer), length);
    return static_cast<ssize_t>(length);
}

} // namespace

cups_page_header2_t makeHeader(unsigned colorSpace, unsigned bitsPerColor, unsigned width, unsigned height,
                               unsigned resolution, unsigned compression)
{
    cups_page_header2_t h;
    // Zeroing first leaves every header field not set below at zero.
    std::memset(&h, 0, sizeof h);
    h.cupsColorSpace = static_cast<cups_cspace_t>(colorSpace);
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsBitsPerColor = bitsPerColor;
    // CMYK has four channels, RGB and CMY have three, and any other space has one. For example,
    // RGB at 8 bits gives 24 bits per pixel.
    const unsigned channels = colorSpace == CUPS_CSPACE_CMYK                                 ? 4
        : colorSpace == CUPS_CSPACE_RGB || colorSpace == CUPS_CSPACE_CMY ? 3
                                                                         : 1;
    h.cupsBitsPerPixel = channels * bitsPerColor;
    h.cupsWidth = width;
    h.cupsHeight = height;
    // Rounds up to whole bytes, so 10 dots at 1 bit per pixel take (10 + 7) / 8 = 2 bytes.
    h.cupsBytesPerLine = (width * h.cupsBitsPerPixel + 7) / 8;
    h.HWResolution[0] = h.HWResolution[1] = resolution;
    h.PageSize[0] = 595;
    h.PageSize[1] = 842;
    h.NumCopies = 1;
    h.cupsCompression = compression;
    h.cupsMediaType = 0;
    h.MediaPosition = 0;
    return h;
}

TestPage makePage(const cups_page_header2_t& header, std::uint8_t (*fill)(unsigned byte, unsigned y))
{
    TestPage page{header, {}};
    for (unsigned y = 0; y < header.cupsHeight; ++y) {
        Row row(header.cupsBytesPerLine);
        // The fill function is called once per byte of the row, not once per pixel.
        for (unsigned x = 0; x < row.size(); ++x)
            row[x] = fill(x, y);
        page.rows.push_back(std::move(row));
    }
    return page;
}

std::string writeRaster(const std::vector<TestPage>& pages, cups_mode_t mode)
{
    std::string data;
    cups_raster_t* r = cupsRasterOpenIO(appendToString, &data, mode);
    for (const TestPage& page : pages) {
        cups_page_header2_t h = page.header;
        // Copies are made because the libcups write calls take non-const pointers.
        cupsRasterWriteHeader2(r, &h);
        for (const Row& row : page.rows) {
            Row copy = row;
            cupsRasterWritePixels(r, copy.data(), static_cast<unsigned>(copy.size()));
        }
    }
    // Closing ends the stream, and data is complete only after this call.
    cupsRasterClose(r);
    return data;
}

std::optional<std::string> ghostscript(const std::string& dir, const std::string& name, const std::string& ps,
                                       const std::string& device, std::vector<std::string> extra)
{
    const std::string source = dir + "/" + name + ".ps";
    const std::string output = dir + "/" + name + (device == "pdfwrite" ? ".pdf" : ".out");
    orv::test::writeFile(source, ps);
    orv::test::ProcessSpec gs;
    gs.program = "/usr/bin/gs";
    gs.argv = {"gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=" + device};
    gs.argv.insert(gs.argv.end(), extra.begin(), extra.end());
    gs.argv.push_back("-sOutputFile=" + output);
    gs.argv.push_back(source);
    gs.env = orv::test::filterEnv();
    // The access check comes first, so the program is not run when /usr/bin/gs is missing or not
    // executable.
    if (access(gs.program.c_str(), X_OK) != 0 || orv::test::runProcess(gs).exitStatus != 0)
        return std::nullopt;
    return output;
}

Row randomRow(std::size_t size, std::uint32_t seed)
{
    // Each byte is the low eight bits of one Mersenne Twister draw, so the same seed always gives
    // the same row.
    std::mt19937 gen(seed);
    Row row(size);
    for (auto& b : row)
        b = static_cast<std::uint8_t>(gen());
    return row;
}

} // namespace orv::raster::test
