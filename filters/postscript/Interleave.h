#pragma once

#include "filters/postscript/PageBlocks.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::ps {

class SheetWriter;
struct SheetMedia;

// Transparency interleave: a backing sheet after every page, blank or with the
// page printed on it again. The page after page n is found by its marker; the
// last page ends at the trailer.
class Interleave {
public:
    Interleave(const SheetMedia& media, const SheetWriter& sheets);

    // Inserts a blank backing sheet before each page end in the current block.
    void writeBackingSheets(BlockStream& blocks);
    // Collects each page and inserts it again, on backing paper, where it ends.
    void writeReprints(BlockStream& blocks);
    // The pages printed a second time: each ejects a side of its own.
    int reprints() const { return m_reprints; }

private:
    // The marker that ends the page: the next page's, the trailer after the
    // last page, none past it.
    Marker endOfPage(int page) const;
    void keepPageText(std::string_view block, std::size_t from, std::size_t to);

    const SheetWriter& m_sheets;
    const std::string m_backingPaper;  // selects the backing paper

    int m_pageNumber = 1;        // the page being worked on
    Marker m_startMarker;        // the marker the page starts at
    Marker m_endMarker;          // the marker it ends at
    bool m_collecting = false;   // a page is being collected for its second run
    // The page being collected, in parts that are never copied again: each is
    // written from where it was first stored.
    std::vector<std::string> m_pageParts;
    std::size_t m_pageBytes = 0;
    int m_reprints = 0;
};

} // namespace orv::ps
