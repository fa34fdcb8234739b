#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::ps {

class Spool;
struct JobState;

// Block size of the page engine: the spool is searched and written this many
// bytes at a time, so memory does not grow with the job.
inline constexpr std::size_t kPageBlock = 4095;
// Bytes of the next block searched with the current one, so a page comment
// that straddles two blocks is found in the block where it starts.
inline constexpr std::size_t kLookAhead = 256;

// The page comment of ordinal n: "%%Page: " + label + " " + n, the label
// counted on from the first page's label as the document writes it (a number,
// possibly inside other text such as "(1)").
std::string pageMarker(std::string_view firstPageLabel, int n);

// The first page numbers (at most ten) of a comma-separated list.
std::vector<int> parsePageInsertList(std::string_view text);

// Streams the rest of the spool to the output in blocks, inserting the start
// sheet, the end of the front cover, the back cover, the inserted sheets and
// the transparency backing sheets right before the page comments they precede.
// Every byte of the spool is written once, in order, around them.
void processPages(Spool& spool, std::ostream& out, JobState& state, std::string_view transfer);

} // namespace orv::ps
