#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv::ps {

class BlockStream;
class CoverSheets;
class SheetWriter;
enum class PageInsertMode : int;
struct JobChoices;
struct SheetMedia;

// The settings application stores at most this many page numbers; every one is honoured.
inline constexpr std::size_t kMaxPageInserts = 50;

// The first page numbers (at most kMaxPageInserts) of a comma-separated list.
std::vector<int> parsePageInsertList(std::string_view text);

// The sheets of insert paper before the listed pages, in the job's insert
// mode. A sheet a page is printed on opens before that page and closes before
// the page after the last one on it.
class PageInserts {
public:
    PageInserts(const JobChoices& choices, const SheetMedia& media, const SheetWriter& sheets);

    // Inserts are on (also for a number that names no mode).
    bool on() const;
    // Inserts the steps whose pages start in the current block.
    void write(BlockStream& blocks, const CoverSheets& covers);
    // How the pages after the last sheet fall on sheet sides: the offset the
    // duplex tests of the back cover count from.
    int duplexPhase() const { return m_duplexPhase; }

private:
    bool hasSheets() const;
    // The text of the mode's step before the next insert page, and the bookkeeping after it.
    std::string step(const CoverSheets& covers);
    std::string blankSheet(const CoverSheets& covers);
    std::string pageOnSheet(const CoverSheets& covers);
    std::string pageOnBack(const CoverSheets& covers);
    std::string pagesOnBothSides(const CoverSheets& covers);
    // The sheet of the two-sided mode closes before the next page or the one after.
    void closeAfterOneOrTwoPages(const CoverSheets& covers);
    // A blank side ejected first, unless the pages since the last sheet are an odd number.
    std::string blankSideFirst(const CoverSheets& covers) const;
    void advanceList();

    const SheetWriter& m_sheets;
    const PageInsertMode m_mode;
    const bool m_duplex;
    std::string m_insertPaper;  // selects the insert paper

    std::vector<int> m_list;       // the listed pages
    std::size_t m_index = 0;       // the list item being worked on
    int m_nextInsertPage = -1;     // the page the next step goes before; -1 when the list is used up
    bool m_insertOpen = false;     // a sheet waits for its end
    bool m_chainedInsert = false;  // the last close step already opened the next sheet
    int m_insertBase = 0;          // the insert page less the pages on the front cover, when a sheet opened
    int m_duplexPhase = 0;
};

} // namespace orv::ps
