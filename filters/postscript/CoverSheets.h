#pragma once

#include <iosfwd>
#include <string>

namespace orv::ps {

class BlockStream;
class SheetWriter;
struct DocumentFacts;
struct JobChoices;
struct SheetMedia;

// The covers of the page engine: the start sheet before the first page, the
// end of the front cover (where the job's own paper comes back) and the back
// cover, printed on or blank. The cover mode loses its bits as the covers are
// done; the cover work ends when none is left and no blank back cover waits.
class CoverSheets {
public:
    CoverSheets(const JobChoices& choices, const DocumentFacts& document, const SheetMedia& media,
                const SheetWriter& sheets);

    // Before the first block: writes the start of the covers and fits the
    // cover mode to the document's length.
    void start(std::ostream& out);

    bool pending() const { return m_covers != 0 || m_backPending; }
    // Inserts the end of the front cover before the first page that is not printed on it.
    void writeFrontCover(BlockStream& blocks);
    // Inserts the back cover before its page, or a blank one before the trailer.
    // The duplex phase tells how the pages before it fall on sheet sides.
    void writeBackCover(BlockStream& blocks, int duplexPhase);

    // Pages already printed on the front cover.
    int coverPagesDone() const { return m_coverPagesDone; }
    // Pages printed on the back cover.
    int backCoverSides() const { return m_backCoverSides; }

private:
    void writeStartSheet(std::ostream& out);
    void startCounting();
    void frontCoverDone();
    // In duplex, whether the sheet before the cover is left with a blank side.
    bool blankBeforeBackCover(int duplexPhase) const { return (m_bodyPages - duplexPhase) % 2 == 1; }
    bool blankBeforeBlankBack(int duplexPhase) const;

    const SheetWriter& m_sheets;
    const bool m_frontAndBackCovers;
    const bool m_duplex;
    int m_covers;                    // CoverBit values still to do
    const std::string m_frontCover;  // the front cover sheet
    std::string m_backCover;         // the back cover sheet
    std::string m_ownPaper;          // selects the job's own paper again

    bool m_frontPending = false;  // the end of the front cover is still to be inserted
    bool m_backPending = false;   // a blank back cover is still to be inserted
    int m_bodyPages = 0;          // document pages not printed on covers
    int m_coverPagesDone = 0;
    int m_backCoverSides = 0;
};

} // namespace orv::ps
