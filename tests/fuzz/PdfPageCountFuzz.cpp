// The PDF filter's short way to a PDF's page count (the last cross-reference
// table, the trailer, the catalog and the page tree's root) on arbitrary
// bytes: it reads within the input, ends, and gives no negative count.

#include "filters/pdf/PageCount.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

int fuzzPdfPageCount(const std::uint8_t* data, std::size_t size)
{
    const std::string_view pdf(reinterpret_cast<const char*>(data), size);
    const std::optional<int> pages = pdf::countByLastXrefTable(pdf);
    require(!pages || *pages >= 0);
    require(pdf::countByLastXrefTable(pdf) == pages);
    return 0;
}

} // namespace orv::fuzz
