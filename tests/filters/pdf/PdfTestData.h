#pragma once

// The PDF filter's test PPD, the fixed bytes of its device stream, written
// out as the tests expect them, and PDFs written by hand.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::pdf {

inline const std::string kTestPpd = ORV_TEST_FIXTURES "/ppd/orvalin-pdf-test.ppd";
inline const std::string kUel = "\033%-12345X";
inline const std::string kHeaderStart = kUel + "@PJL\n@PJL JOB\n";
inline const std::string kTrailer = kUel + "@PJL\n@PJL EOJ\n@PJL EOJ\n" + kUel;

// A PDF of the objects (numbered from 1, the catalog first) with a
// cross-reference table; head goes after the version line.
inline std::string pdfOf(const std::vector<std::string>& objects, std::string_view head = "")
{
    std::string s = "%PDF-1.4\n" + std::string(head);
    std::vector<std::size_t> offsets;
    for (const std::string& body : objects) {
        offsets.push_back(s.size());
        s += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    }
    const std::size_t xref = s.size();
    s += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t at : offsets) {
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        s += entry;
    }
    s += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
    return s;
}

// A PDF of that many pages as a simple producer writes one: a catalog, the
// page tree, the pages, a cross-reference table. head goes after the
// version line (pdftopdf's comments); extra into the catalog; count is the
// tree's claim, the pages by default.
inline std::string simplePdf(int pages, std::string_view head = "", std::string_view extra = "",
                      std::optional<std::string> count = std::nullopt)
{
    std::string kids;
    for (int p = 0; p < pages; ++p)
        kids += std::to_string(3 + p) + " 0 R ";
    std::vector<std::string> objects{"<< /Type /Catalog " + std::string(extra) + " /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [ " + kids + "] /Count " +
                                         count.value_or(std::to_string(pages)) + " >>"};
    for (int p = 0; p < pages; ++p)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 200 ] >>");
    return pdfOf(objects, head);
}

} // namespace orv::pdf
