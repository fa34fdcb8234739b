// The PDF filter's short way to a PDF's page count (the last cross-reference
// table, the trailer, the catalog and the page tree) on arbitrary bytes: it
// reads within the input, ends, and gives no negative count.

#include "filters/pdf/PageCount.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

int fuzzPdfPageCount(const std::uint8_t* data, std::size_t size)
{
    const std::string_view pdf(reinterpret_cast<const char*>(data), size);
    const std::optional<pdf::PageCount> count = pdf::countByLastXrefTable(pdf);
    require(!count || (count->pages && *count->pages >= 0));
    const std::optional<pdf::PageCount> again = pdf::countByLastXrefTable(pdf);
    require(again.has_value() == count.has_value());
    require(!count || (again->pages == count->pages && again->claimed == count->claimed));
    return 0;
}

} // namespace orv::fuzz
