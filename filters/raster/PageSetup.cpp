/*
 * Builds the PCL strings that open and close each page: copies, orientation, paper, resolution,
 * raster size, top offset, colour configuration and compression. Paper is chosen from a fixed
 * table, matched first exactly and then within one point. Any page size outside the table gets a
 * custom size command built from the raster extent and resolution. Duplex jobs send paper only on
 * odd pages and end odd pages with the back-side command instead of a form feed.
 */
#include "filters/raster/PageSetup.h"

#include <algorithm>
#include <cstdio>

namespace orv::raster {

namespace {

// Rows are keyed by length and width in points. findPaperSize returns the first matching row, and
// its frame strings are copied into the command unchanged.
constexpr PaperSize kPaperSizes[] = {
    {421, 297, 14, "2616x3979", "3907x2736"},
    {468, 261, 17, "2335x4404", "4404x2335"},
    {516, 364, 15, "3353x4885", "4896x3353"},
    {540, 279, 1, "2429x5160", "5117x2554"},
    {595, 421, 13, "3835x5736", "5664x3955"},
    {612, 396, 50, "3676x5832", "5852x3674"},
    {624, 312, 3, "2782x6000", "5952x2878"},
    {639, 279, 16, "2510.40x6110.40", "6110.40x2510.40"},
    {649, 459, 4, "4250x6252", "6211x4356"},
    {684, 297, 2, "2614x6605", "6557x2734"},
    {708, 499, 18, "4651.20x6844.80", "6847.20x4746.40"},
    {729, 516, 9, "4892x7040", "7030x4930"},
    {756, 522, 5, "4865x7325", "7277x4980"},
    {774, 558, 40, "0x0", "0x0"},
    {792, 612, 6, "5765x7680", "7632x5880"},
    {842, 595, 8, "5616x8182", "8138x5717"},
    {919, 649, 30, "6216.00x8906.40", "8907.60x6214.80"},
    {935, 595, 51, "5668x9072", "9072x5668"},
    {936, 612, 33, "5836x9076", "9076x5836"},
    {972, 612, 42, "5836x9076", "9076x5836"},
    {1008, 612, 7, "5765x9840", "9792x5880"},
    {1032, 728, 11, "7026x10079", "10039x7051"},
    {1116, 774, 39, "0x0", "10080x7498"},
    {1191, 842, 10, "8098x11669", "11621x8186"},
    {1224, 792, 12, "7560x12000", "11952x7678"},
};

// snprintf into a 256-byte buffer. Output longer than 255 characters is cut to what fits, and an
// encoding error yields an empty string.
template <typename... Args>
std::string format(const char* fmt, Args... args)
{
    char buf[256];
    int n = std::snprintf(buf, sizeof buf, fmt, args...);
    return std::string(buf, n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

std::string orientationCommand(bool rotate, unsigned o)
{
    if (!rotate)
        return format("\033&l%uO", o);
    // Rotated jobs shift the orientation by two modulo four; a value of 4 or more yields no
    // command.
    static constexpr std::string_view kRotated[] = {"\033&l2O", "\033&l3O", "\033&l0O", "\033&l1O"};
    return o < 4 ? std::string(kRotated[o]) : std::string();
}

} // namespace

const PaperSize* findPaperSize(unsigned length, unsigned width)
{
    // Exact matches are tried before near ones, so an exact row is never shadowed by a neighbour.
    for (const PaperSize& p : kPaperSizes)
        if (p.length == length && p.width == width)
            return &p;
    // A size within a point of a row is that row's paper: PPDs and
    // rasterisers round A5 and A6 to 420 points where the table has 421. No
    // two rows lie within two points of each other.
    auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 1; };
    for (const PaperSize& p : kPaperSizes)
        if (near(p.length, length) && near(p.width, width))
            return &p;
    return nullptr;
}

std::optional<float> firstSizeTopOffset(const ppd_file_t* ppd)
{
    if (!ppd || ppd->num_sizes < 1 || !ppd->sizes)
        return std::nullopt;
    // Paper length minus the imageable top, in points, times ten; e.g. length 842 and top 830 give
    // 120 decipoints.
    return (ppd->sizes[0].length - ppd->sizes[0].top) * 10;
}

std::string paperCommand(const cups_page_header2_t& h)
{
    const bool portrait = h.Orientation == 0;
    // PageSize holds width then length, so index 1 is passed as the length.
    if (const PaperSize* p = findPaperSize(h.PageSize[1], h.PageSize[0])) {
        std::string s = format("!R!spsz%d;stm0;exit;\033*p0x0Y\033*c0t", p->code);
        s += portrait ? p->portrait : p->rotated;
        s += 'Y';
        return s;
    }
    // Custom size: the page extent in inches plus half an inch each way.
    const double r = h.HWResolution[0];
    // Half an inch is r/2 pixels; e.g. 4961 pixels at 600 dpi give (4961+300)/600 = 8.77 inches.
    const double across = (h.cupsWidth + r * 36 / 72) / r;
    const double down = (h.cupsHeight + r * 36 / 72) / r;
    // Non-portrait pages swap the two extents.
    return format("!R! SCSZ %4.2f, %4.2f, I;EXIT;!R!PSRC100;SPSZ19;STM0;EXIT;", portrait ? across : down,
                  portrait ? down : across);
}

int rowCompression(const cups_page_header2_t& header)
{
    // Any other compression value, including 0, maps to 0.
    return header.cupsCompression == 1 || header.cupsCompression == 2 ? static_cast<int>(header.cupsCompression)
                                                                       : 0;
}

std::string pclPageSetup(const RasterState& state, const cups_page_header2_t& h, std::optional<float> topOffset)
{
    std::string s;
    // Copies go out only on the first page; with copiesAsQty the device is asked for one copy.
    if (state.pageNumber == 1)
        s += state.job.copiesAsQty ? std::string("\033&l1X") : format("\033&l%uX", h.NumCopies);
    s += "\033&l6D\033&k12H";
    s += orientationCommand(state.job.rotate, h.Orientation);
    // On a duplex job only the odd, front pages select paper.
    if (!state.job.duplexOn || state.pageNumber % 2 == 1)
        s += paperCommand(h);
    s += format("\033&l0E\033&a0L\033*t%uR\033*r%uS\033*r%uT\033&a0H", h.HWResolution[0], h.cupsWidth,
                h.cupsHeight);
    // The offset is rounded to whole decipoints; without one the offset is 0.
    s += topOffset ? format("\033&a%.0fV", static_cast<double>(*topOffset)) : std::string("\033&a0V");
    if (state.job.colorPlanes > 1) {
        // Configure Image Data: RGB, direct by pixel, 8 bits per primary.
        s += "\033*l0R";
        s += std::string_view("\033*v6W\x00\x03\x00\x08\x08\x08", 11);
        s += std::string_view("\033*o3W\x06\x04\x00", 8);
        s += "\033*t3J";
    }
    s += "\033*r1A";
    if (int mode = rowCompression(h))
        s += format("\033*b%dM", mode);
    return s;
}

std::string pclPageEnd(const RasterState& state)
{
    std::string s(kRasterEnd);
    s += state.job.duplexOn && state.pageNumber % 2 == 1 ? "\033&a0G" : "\f";
    return s;
}

} // namespace orv::raster
