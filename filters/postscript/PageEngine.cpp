#include "filters/postscript/PageEngine.h"

#include "common/Numbers.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/PsText.h"
#include "filters/postscript/Spool.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace orv::ps {

namespace {

constexpr std::string_view kTrailerMarker = "%%Tra";

// A page kept for its second run is stored in parts of at most this size, so
// it is never copied to grow.
constexpr std::size_t kPagePart = 256 * 1024;

// In a job that turned setpagedevice and showpage off, the inserted sheets
// call the operators the job saved, so covers, inserts and backing sheets
// still get their paper and come out while the document's own pages stay locked.
constexpr std::string_view kSheetOperators =
    "userdict/orvsetpagedevice userdict/CUPSsetpagedevice known"
    "{userdict/CUPSsetpagedevice get}{systemdict/setpagedevice get}ifelse put\n"
    "userdict/orvshowpage userdict/ESPshowpage known{userdict/ESPshowpage get}{/showpage load}ifelse put\n";

// Every token of the text that is the name calls the replacement instead.
std::string renameToken(const std::string& text, std::string_view name, std::string_view replacement)
{
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t at = 0;
    for (std::size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, pos + 1)) {
        std::size_t end = pos + name.size();
        bool starts = pos == 0 || (isNameEnd(text[pos - 1]) && text[pos - 1] != '/');
        bool ends = end == text.size() || isNameEnd(text[end]);
        if (!starts || !ends)
            continue;
        out.append(text, at, pos - at);
        out += replacement;
        at = end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::string useSheetOperators(const std::string& text)
{
    return renameToken(renameToken(text, "setpagedevice", "orvsetpagedevice"), "showpage", "orvshowpage");
}

int countBits(int code, std::initializer_list<int> values)
{
    int n = 0;
    for (int v : values)
        n += (code & v) ? 1 : 0;
    return n;
}

bool odd(int x)
{
    return x % 2 != 0;
}

// One block of the spool with the texts to insert into it.
struct Block {
    std::string data;                                  // the spool's bytes
    std::vector<std::pair<std::size_t, std::string>> inserts;  // position in data, text (in insertion order)
    bool final = false;                                 // nothing follows in the spool

    void insert(std::size_t pos, std::string text) { inserts.emplace_back(pos, std::move(text)); }

    void write(std::ostream& out)
    {
        std::stable_sort(inserts.begin(), inserts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::size_t at = 0;
        for (auto& [pos, text] : inserts) {
            put(out, std::string_view(data).substr(at, pos - at));
            put(out, text);
            at = pos;
        }
        put(out, std::string_view(data).substr(at));
        inserts.clear();
    }
};

class PageEngine {
public:
    PageEngine(Spool& spool, std::ostream& out, JobState& s, std::string_view transfer)
        : m_spool(spool), m_out(out), s(s), T(transfer), S(s.borderFlag == 1 ? "ESPshowpage" : "showpage"),
          N(s.jobInfo.pageCount)
    {
    }

    void run();

private:
    // Block stream.
    bool readBlock(std::string& into);
    std::string_view window() const { return m_window; }
    // Position of the marker in the current block: it must start in the block
    // (or anywhere in the last one); the look-ahead completes one that straddles.
    std::size_t find(std::string_view marker, std::size_t from = 0) const;

    // Start sheet and counting.
    void writeStartSheet();
    void startCounting();
    void frontCoverDone();
    void backCoverDone();
    bool blankBeforeBackCover() const { return (m_bodyPages - m_duplexPhase) % 2 == 1; }
    bool blankBeforeBlankBack() const { return odd(std::abs(m_bodyPages - m_duplexPhase)); }

    // Sheets.
    void writeFrontCover();
    void writeBackCover();
    void writePageInserts();
    bool insertStep();
    void advanceList();
    void modeThreeClosePage();
    void interleaveBacking();
    void interleaveReprint();
    void keepPageText(std::size_t from, std::size_t to);

    std::string marker(int n) const { return pageMarker(s.jobInfo.firstPageLabel, n); }
    // The engine's own sheet texts, written now or inserted into the block.
    std::string sheet(std::string text) const
    {
        return s.pageDeviceLocked ? useSheetOperators(text) : text;
    }
    void putSheet(std::string text) { put(m_out, sheet(std::move(text))); }
    void insertSheet(std::size_t pos, std::string text) { m_block.insert(pos, sheet(std::move(text))); }
    bool coverWork() const { return s.covermodeCode != 0 || m_backPending || s.pageinsertCode >= 0; }

    Spool& m_spool;
    std::ostream& m_out;
    JobState& s;
    const std::string T;
    const std::string S;
    const int N;

    Block m_block;            // the current block
    std::string m_next;       // the block after it (look-ahead)
    std::string m_window;     // current block and the start of the next

    // Covers.
    bool m_frontPending = false;
    bool m_backPending = false;
    int m_bodyPages = 0;
    int m_coverPagesDone = 0;
    int m_duplexPhase = 0;

    // Page inserts.
    std::vector<int> m_list;
    std::size_t m_index = 0;
    int m_nextInsertPage = -1;
    bool m_insertOpen = false;
    bool m_chainedInsert = false;
    int m_backCoverSides = 0;
    int m_insertBase = 0;

    // Interleave.
    int m_pageNumber = 1;
    std::string m_markerA, m_markerB;
    bool m_collecting = false;
    // The page being collected for its second run, in parts that are never
    // copied again: each is written from where it was first stored.
    std::vector<std::string> m_pageParts;
    std::size_t m_pageBytes = 0;
    std::string m_pendingText;  // the text of the insert step just decided
};

bool PageEngine::readBlock(std::string& into)
{
    into.resize(kPageBlock);
    std::size_t n = m_spool.readBlock(into.data(), kPageBlock);
    into.resize(n);
    return n > 0;
}

std::size_t PageEngine::find(std::string_view marker, std::size_t from) const
{
    if (marker.empty())
        return std::string_view::npos;
    std::string_view w = window();
    const std::size_t blockSize = m_block.data.size();
    for (std::size_t at = w.find(marker, from); at != std::string_view::npos; at = w.find(marker, at + 1)) {
        if (at >= blockSize)
            return std::string_view::npos;  // starts in the next block: found with it
        // A page comment must be the whole label and ordinal: the line ends after it.
        std::size_t end = at + marker.size();
        if (marker != kTrailerMarker && end < w.size() && w[end] != '\n' && w[end] != '\r')
            continue;
        if (marker != kTrailerMarker && end == w.size() && !m_block.final)
            return std::string_view::npos;
        return at;
    }
    return std::string_view::npos;
}

void PageEngine::writeStartSheet()
{
    int c = s.covermodeCode;
    if (c == 0)
        return;
    std::string& F = s.frontCoverStr;
    std::string& B = s.backCoverStr;
    const std::string& M = s.cvmediaStr;
    const bool front = c & 3, back = c & 12;
    if (c & (16 | 32)) {
        if (s.duplexFlag == 1)
            F = (S == "ESPshowpage" ? "\n" : "") + F + S + "\n" + T + "\n";
        F = "\nsave\ncurrentpagedevice\n" + F + "setpagedevice\nrestore\n";
        putSheet(F);
        putSheet(M + "\n");
    } else if (s.covermodeButtonState == 2 && !back) {
        B += S + "\n";
        if (s.duplexFlag == 1)
            B += S + "\n";
        F = "\nsave\ncurrentpagedevice\n" + F + "\n";
        putSheet(F);
    } else if (s.covermodeButtonState == 2 && !front) {
        std::string pages = S + "\n";
        if (s.duplexFlag == 1)
            pages += S + "\n";
        F = "\n" + F + "\n" + pages + T + "\n";
        F = "\nsave\ncurrentpagedevice\n" + F + "\nsetpagedevice\nrestore\n";
        putSheet(F);
        putSheet(M);
        if ((N == 2 && (c & 4) && (c & 8)) || (N == 1 && back))
            putSheet(B);
    } else if (front) {
        // Only a front cover's end gives the job's paper back.
        F = "\nsave\ncurrentpagedevice\n" + F + "\n";
        putSheet(F);
    }
}

void PageEngine::startCounting()
{
    int& c = s.covermodeCode;
    int n = countBits(c, {1, 2, 4, 8});
    m_bodyPages = N - n;
    int d = n - N;
    if (d == 2) {
        c = N == 1 ? 1 : 3;
    } else if (d == 3) {
        c = 1;
    } else if (d == 1) {
        if (N == 1)
            c = 1;
        else if (N == 2)
            c &= ~(4 | 8);
        else
            c &= ~4;
    }
    if (N == 1 || (N == 2 && (c & 1) && (c & 2)))
        c = 0;
    if (c & 16) {
        c &= ~16;
    } else if ((c & 32) || (s.covermodeButtonState == 2 && !(c & 12))) {
        m_backPending = true;
        c &= ~32;
    }
    m_backCoverSides = countBits(c, {4, 8});
    m_frontPending = c & 3;
}

void PageEngine::frontCoverDone()
{
    int& c = s.covermodeCode;
    if (c & 2) {
        c &= ~2;
        ++m_coverPagesDone;
    }
    if (c & 1) {
        c &= ~1;
        ++m_coverPagesDone;
    }
    m_frontPending = false;
}

void PageEngine::backCoverDone()
{
    s.covermodeCode &= ~(4 | 8);
}

void PageEngine::writeFrontCover()
{
    if (!m_frontPending)
        return;
    int c = s.covermodeCode;
    if (!(c & 3)) {
        m_frontPending = false;
        return;
    }
    std::size_t at = find(marker((c & 1) && (c & 2) ? 3 : 2));
    // A document whose pages are not where the cover expects them gets its
    // paper back before the trailer at the latest, never printing on cover paper to its end.
    if (at == std::string_view::npos)
        at = find(kTrailerMarker);
    if (at == std::string_view::npos)
        return;
    std::string& M = s.cvmediaStr;
    M = "\nsetpagedevice\n" + T + "\n" + M + "\n";
    if (s.duplexFlag == 1 && (c & 1) && !(c & 2))
        M = "\n" + S + "\n" + M;
    // Before the line break in front of the page comment.
    std::size_t pos = at;
    if (pos > 0 && m_block.data[pos - 1] == '\n')
        --pos;
    if (pos > 0 && m_block.data[pos - 1] == '\r')
        --pos;
    insertSheet(pos, M);
    frontCoverDone();
}

void PageEngine::writeBackCover()
{
    if (m_frontPending && !m_backPending)
        return;
    int c = s.covermodeCode;
    std::string& B = s.backCoverStr;
    if (c & 12) {
        int page = (N > 1 && (c & 4) && (c & 8)) ? N - 1 : N;
        std::size_t at = find(marker(page));
        if (at == std::string_view::npos)
            return;
        if (s.duplexFlag == 1 && blankBeforeBackCover())
            B = "\n" + S + "\n" + B;
        insertSheet(at, B);
        backCoverDone();
    } else if (m_backPending && !m_frontPending) {
        std::size_t at = find(kTrailerMarker);
        if (at == std::string_view::npos)
            return;
        if (s.duplexFlag == 1 && blankBeforeBlankBack())
            B = "\n" + S + "\n" + B;
        insertSheet(at, B);
        m_backPending = false;
    }
}

void PageEngine::advanceList()
{
    if (m_index + 1 >= m_list.size()) {
        m_nextInsertPage = -1;
    } else {
        ++m_index;
        m_nextInsertPage = m_list[m_index];
    }
}

void PageEngine::modeThreeClosePage()
{
    m_insertBase = m_nextInsertPage - m_coverPagesDone;
    bool nextListed = m_index + 1 < m_list.size() && m_list[m_index + 1] == m_nextInsertPage + 1;
    if (nextListed || m_nextInsertPage >= N - m_backCoverSides) {
        m_duplexPhase = m_insertBase;
        m_nextInsertPage += 1;
    } else {
        m_duplexPhase = m_insertBase + 1;
        m_nextInsertPage += 2;
    }
    m_insertOpen = true;
}

// The step of the insert mode at the current marker; returns its text through the block.
bool PageEngine::insertStep()
{
    const bool duplex = s.duplexFlag == 1;
    const int x = m_nextInsertPage - m_coverPagesDone - m_duplexPhase;
    std::string& P = s.pimediaStr;
    const std::string open = "save\ncurrentpagedevice\n";
    std::string text;
    switch (s.pageinsertCode) {
    case 0:
        if (duplex) {
            text = (odd(x) ? "" : S + "\n") + open + P + "\n" + S + "\n" + S + "\nsetpagedevice\nrestore\n";
            m_insertBase = m_nextInsertPage - m_coverPagesDone;
            m_duplexPhase = m_insertBase - 1;
        } else {
            text = open + P + "\n" + S + "\nsetpagedevice\nrestore\n";
            m_duplexPhase = -1;
        }
        advanceList();
        break;
    case 1:
        if (!m_insertOpen) {
            if (duplex) {
                text = (odd(x) ? "" : S + "\n") + open + P + "\n";
                m_insertBase = m_nextInsertPage - m_coverPagesDone;
                m_duplexPhase = m_insertBase;
            } else {
                text = open + P + "\n";
            }
            m_insertOpen = true;
            m_nextInsertPage += 1;
        } else {
            text = duplex ? "\n" + S + "\nsetpagedevice\nrestore\n" : "\nsetpagedevice\nrestore\n";
            m_insertOpen = false;
            advanceList();
        }
        P += "\n" + T + "\n";
        break;
    case 2:
        if (!m_insertOpen) {
            text = (odd(x) ? "" : S + "\n") + open + P + "\n" + S + "\n" + T + "\n";
            m_insertBase = m_nextInsertPage - m_coverPagesDone;
            m_duplexPhase = m_insertBase;
            m_insertOpen = true;
            m_nextInsertPage += 1;
        } else {
            text = "\nsetpagedevice\nrestore\n";
            m_insertOpen = false;
            advanceList();
        }
        break;
    case 3:
        if (!m_insertOpen) {
            if (m_chainedInsert) {
                text = S + "\nsetpagedevice\nrestore\n" + open + P + "\n";
                m_chainedInsert = false;
            } else {
                text = (odd(x) ? "" : S + "\n") + open + P + "\n";
            }
            modeThreeClosePage();
        } else {
            const int listed = m_list[m_index];
            bool chain = m_index + 2 < m_list.size() && m_list[m_index + 2] == m_list[m_index + 1] + 1;
            if (m_nextInsertPage != listed + 1 || m_duplexPhase != m_insertBase) {
                text = "\nsetpagedevice\nrestore\n";
            } else if (chain) {
                text = "\n" + S + "\nsetpagedevice\nrestore\n" + open + P + "\n";
                m_chainedInsert = true;
                ++m_index;
            } else {
                text = "\n" + S + "\nsetpagedevice\nrestore\n";
            }
            m_insertOpen = false;
            advanceList();
        }
        P += "\n" + T + "\n";
        break;
    default:
        return false;
    }
    m_pendingText = std::move(text);
    return true;
}

void PageEngine::writePageInserts()
{
    std::size_t from = 0;
    std::string lastMark;
    std::size_t lastAt = std::string_view::npos;
    for (;;) {
        if (s.pageinsertCode < 0 || s.pageinsertCode > 3 || m_nextInsertPage < 0)
            return;
        if (m_nextInsertPage > N - m_backCoverSides && !m_insertOpen)
            return;
        std::string mark = m_nextInsertPage > N ? std::string(kTrailerMarker) : marker(m_nextInsertPage);
        std::size_t at = find(mark, from);
        // The trailer found twice at the same place would be the same step again.
        if (at == std::string_view::npos || (at == lastAt && mark == lastMark && mark == kTrailerMarker))
            return;
        if (!insertStep())
            return;
        insertSheet(at, std::move(m_pendingText));
        from = lastAt = at;
        lastMark = std::move(mark);
    }
}

void PageEngine::interleaveBacking()
{
    std::size_t from = 0;
    for (;;) {
        std::size_t at = find(m_markerB, from);
        if (at == std::string_view::npos)
            return;
        insertSheet(at, "save\ncurrentpagedevice\n" + s.timediaStr + "\n" + S + "\nsetpagedevice\nrestore\n");
        ++m_pageNumber;
        m_markerB = m_pageNumber == N ? std::string(kTrailerMarker) : m_pageNumber > N ? std::string() : marker(m_pageNumber + 1);
        from = at + 1;
    }
}

// Stores bytes of the current block as part of the page being collected.
void PageEngine::keepPageText(std::size_t from, std::size_t to)
{
    std::string_view text = std::string_view(m_block.data).substr(from, to - from);
    if (text.empty())
        return;
    // Each new part holds as much as the parts before it, up to a limit.
    if (m_pageParts.empty() || m_pageParts.back().capacity() - m_pageParts.back().size() < text.size()) {
        m_pageParts.emplace_back();
        m_pageParts.back().reserve(std::max(text.size(), std::min(kPagePart, m_pageBytes)));
    }
    m_pageParts.back().append(text);
    m_pageBytes += text.size();
}

// A page's second run must start in the state its first run started in:
// some producers' pages change it for good as they run (Ghostscript's
// ps2write registers each page's PDF objects, and a page run again finds
// its objects taken). So the first run is saved around and undone, the
// backing paper is selected, and the second run is the one whose effects
// stay. The saved state and page device wait in userdict, not on the
// operand stack, which the page sees as its first run did.
void PageEngine::interleaveReprint()
{
    static constexpr std::string_view firstRun = "userdict/orvpagesave save put\n";
    std::size_t start = 0, searchFrom = 0;
    if (!m_collecting) {
        std::size_t at = find(m_markerA);
        if (at == std::string_view::npos)
            return;
        m_block.insert(at, std::string(firstRun));
        m_collecting = true;
        start = at;
        searchFrom = at + 1;
    }
    for (;;) {
        std::size_t end = find(m_markerB, searchFrom);
        if (end == std::string_view::npos) {
            keepPageText(start, m_block.data.size());
            return;
        }
        keepPageText(start, end);
        // The reprinted page is the document's own text: only the sheet around it is ours.
        m_block.insert(end, sheet("userdict/orvpagesave get restore\n"
                                  "userdict/orvpagedevice currentpagedevice put\n" +
                                  s.timediaStr + "\n"));
        for (auto& part : m_pageParts)
            m_block.insert(end, std::move(part));
        m_pageParts.clear();
        m_pageBytes = 0;
        m_block.insert(end, sheet("\nuserdict/orvpagedevice get setpagedevice\n"));
        ++m_pageNumber;
        m_markerA = m_markerB;
        m_markerB = m_pageNumber == N ? std::string(kTrailerMarker) : m_pageNumber > N ? std::string() : marker(m_pageNumber + 1);
        if (m_markerB.empty()) {
            m_collecting = false;
            return;
        }
        m_block.insert(end, std::string(firstRun));
        start = end;
        searchFrom = end + 1;
    }
}

void PageEngine::run()
{
    // Without page comments there is no page to put a sheet before.
    if (N <= 0) {
        std::string block;
        while (readBlock(block))
            put(m_out, block);
        return;
    }

    m_list = parsePageInsertList(s.pageinsertValue);
    m_nextInsertPage = m_list.empty() ? -1 : m_list[0];
    m_markerA = marker(1);
    m_markerB = N == 1 ? std::string(kTrailerMarker) : marker(2);

    // Nothing left (the setup scan ran to the end): no sheet may follow the job.
    bool have = readBlock(m_block.data);
    if (!have)
        return;
    readBlock(m_next);
    if (s.pageDeviceLocked)
        put(m_out, kSheetOperators);
    writeStartSheet();
    startCounting();

    while (have && m_out) {
        m_block.final = m_next.empty();
        m_window = m_block.data;
        m_window.append(m_next, 0, kLookAhead);
        if (coverWork()) {
            writeFrontCover();
            writeBackCover();
            writePageInserts();
        } else if (s.transparencyinterleavingCode == 1) {
            interleaveBacking();
        } else if (s.transparencyinterleavingCode == 2) {
            interleaveReprint();
        }
        m_block.write(m_out);
        m_block.data.swap(m_next);
        have = !m_block.data.empty();
        if (have)
            readBlock(m_next);
    }
}

} // namespace

std::string pageMarker(std::string_view label, int n)
{
    // The number in the label, with what stands around it kept.
    std::size_t digits = label.find_first_of("0123456789");
    std::string text;
    if (digits == std::string_view::npos) {
        text = n == 1 && !label.empty() ? std::string(label) : std::to_string(n);
    } else {
        std::size_t end = label.find_first_not_of("0123456789", digits);
        if (end == std::string_view::npos)
            end = label.size();
        long long first = parseDecimal(label.substr(digits, end - digits));
        text = std::string(label.substr(0, digits)) + std::to_string(first + n - 1) + std::string(label.substr(end));
    }
    return "%%Page: " + text + " " + std::to_string(n);
}

std::vector<int> parsePageInsertList(std::string_view text)
{
    std::vector<int> list;
    while (!text.empty() && list.size() < 10) {
        std::size_t comma = text.find(',');
        list.push_back(parseDecimal(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return list;
}

void processPages(Spool& spool, std::ostream& out, JobState& state, std::string_view transfer)
{
    PageEngine(spool, out, state, transfer).run();
}

} // namespace orv::ps
