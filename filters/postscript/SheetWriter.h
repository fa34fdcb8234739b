#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace orv::ps {

class BlockStream;
struct DocumentFacts;
struct JobChoices;

// A sheet saves the page device, selects its paper, ejects what it must and
// restores the page device.
inline constexpr char kSaveDevice[] = "save\ncurrentpagedevice\n";
inline constexpr char kRestoreDevice[] = "\nsetpagedevice\nrestore\n";

// What every sheet the page engine adds is made of, and how it goes out.
class SheetWriter {
public:
    SheetWriter(const JobChoices& choices, const DocumentFacts& document, std::string_view transfer);

    // The page end of a sheet side.
    const std::string& pageEnd() const { return m_pageEnd; }
    // The transfer text, reserved after selected paper.
    const std::string& transfer() const { return m_transfer; }
    int pageCount() const { return m_pageCount; }

    // Before the first sheet of a job that locked the page device: defines
    // the operators its sheets call.
    void writePrelude(std::ostream& out) const;
    // The sheet's text as it goes out.
    std::string sheet(std::string text) const;
    // Writes the sheet now.
    void put(std::ostream& out, std::string text) const;
    // Inserts the sheet into the current block.
    void insert(BlockStream& blocks, std::size_t pos, std::string text) const;
    // The page sides the sheets made so far eject (each page end in their
    // texts): blank sides and cover, insert and backing sheets alike.
    int pagesEjected() const { return m_pagesEjected; }

private:
    const std::string m_pageEnd;
    const std::string m_transfer;
    const int m_pageCount;
    const bool m_pageDeviceLocked;
    // A tally of what went out, not a setting: sheets are made through const
    // references by every part of the engine.
    mutable int m_pagesEjected = 0;
};

} // namespace orv::ps
