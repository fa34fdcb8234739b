#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::ps {

class Spool;
struct DocumentFacts;

// Block size of the page engine: the spool is searched and written this many
// bytes at a time, so memory does not grow with the job.
inline constexpr std::size_t kPageBlock = 4095;
// Bytes of the next block searched with the current one, so a page comment
// that straddles two blocks is found in the block where it starts.
inline constexpr std::size_t kLookAhead = 256;
// A page comment, found as a beginning.
inline constexpr std::string_view kPageComment = "%%Page:";

// A place the engine inserts before: the page comment of an ordinal
// ("%%Page: <label> <ordinal>", whatever the label, since documents restart
// or name their labels), the trailer comment, or nothing.
class Marker {
public:
    static Marker page(int ordinal) { return Marker(ordinal); }
    static Marker trailer() { return Marker(kTrailer); }
    static Marker none() { return Marker(kNone); }

    bool isNone() const { return m_ordinal == kNone; }
    bool isTrailer() const { return m_ordinal == kTrailer; }
    int ordinal() const { return m_ordinal; }
    bool operator==(const Marker&) const = default;

private:
    static constexpr int kTrailer = -1;
    static constexpr int kNone = -2;
    explicit Marker(int ordinal) : m_ordinal(ordinal) {}
    int m_ordinal;
};

// The ordinal of a "%%Page: <label> <ordinal>" line (without its line end):
// its last word, when that is a number and a label stands before it; -1 otherwise.
int pageCommentOrdinal(std::string_view line);

// The rest of the spool as a stream of blocks. Texts are inserted into the
// current block at positions of its own bytes and written with it, so every
// byte of the spool is written once, in order, around them. The markers are
// the document's own page comments and trailers as the first pass found them,
// never those of an embedded document or inside binary data.
class BlockStream {
public:
    BlockStream(Spool& spool, std::ostream& out, const DocumentFacts& document)
        : m_spool(spool), m_out(out), m_document(document)
    {
    }

    // Reads the first block (and the look-ahead); false when the spool has
    // nothing left.
    bool start();
    // Writes the current block with its insertions and moves to the next one;
    // false when there is none.
    bool next();
    // Writes what is left of the spool as it is; cancelled is asked before
    // every block and stops the copy there, written is told after each
    // block how far the spool has gone out.
    void copyRest(const std::function<bool()>& cancelled, const std::function<void(std::uint64_t)>& written);

    // The spool offset up to which the blocks have been written.
    std::uint64_t writtenTo() const { return m_writtenTo; }

    // The spool's bytes of the current block.
    std::string_view data() const { return m_block; }
    // Position of the marker in the current block, searching from the given
    // position: a marker counts in the block where it starts (anywhere in the
    // last block, where nothing follows), and a page comment only with its
    // line's end; the look-ahead completes one that straddles into the next block.
    std::size_t find(const Marker& marker, std::size_t from = 0) const;
    // True when a text placed before the block's byte at the position would
    // split an embedded document or binary data.
    bool splitsSection(std::size_t pos) const;
    // Places the text before the block's byte at the position; texts at one
    // position go out in the order they were inserted.
    void insert(std::size_t pos, std::string text) { m_inserts.emplace_back(pos, std::move(text)); }

private:
    std::size_t findTrailer(std::size_t from) const;
    std::size_t findPage(int ordinal, std::size_t from) const;
    bool read(std::string& into);
    void frame();
    void write();

    Spool& m_spool;
    std::ostream& m_out;
    const DocumentFacts& m_document;
    std::string m_block;   // the current block
    std::string m_next;    // the block after it
    std::string m_window;  // the current block and the look-ahead into the next
    bool m_final = false;  // nothing follows the current block
    std::uint64_t m_blockStart = 0; // spool offset of the current block
    std::uint64_t m_blockEnd = 0;   // spool offset after the current block
    std::uint64_t m_nextEnd = 0;    // after the block that follows it
    std::uint64_t m_writtenTo = 0;
    std::vector<std::pair<std::size_t, std::string>> m_inserts;  // position in the block, text
};

} // namespace orv::ps
