#include "filters/postscript/FirstPass.h"

#include "common/Numbers.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/PsText.h"
#include "filters/postscript/Spool.h"
#include "filters/postscript/TextHelpers.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace orv::ps {

namespace {

constexpr std::size_t kMaxWord = 255;
constexpr std::uint64_t kNoLimit = std::uint64_t(1) << 62;
constexpr std::uint64_t kToTheEnd = std::numeric_limits<std::uint64_t>::max();

// CUPS's pstops writes this into the setup of a number-up job, keeping the
// real operator as CUPSsetpagedevice, so the document cannot change the sheet.
constexpr std::string_view kPageDeviceLock = "userdict/setpagedevice{pop}bind put";

// The copies a NumCopies feature comment asks of the device: pstops writes
// "%RBIBeginNonPPDFeature: *NumCopies 2" before its copies code, a PPD's own
// feature is "%%BeginFeature: *NumCopies 2", and the DSC names a non-PPD
// one "%%BeginNonPPDFeature: NumCopies 2".
std::optional<int> numCopiesFeature(std::string_view line)
{
    constexpr std::string_view kFeatures[] = {"%%BeginFeature:", "%RBIBeginNonPPDFeature:", "%%BeginNonPPDFeature:"};
    std::string_view rest;
    // The whole comment word: a last line cut inside it asks for nothing.
    for (std::string_view feature : kFeatures)
        if (line.starts_with(feature))
            rest = line.substr(feature.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (rest.starts_with('*'))
        rest.remove_prefix(1);
    constexpr std::string_view kNumCopies = "NumCopies";
    if (!rest.starts_with(kNumCopies) || rest.size() == kNumCopies.size() ||
        (rest[kNumCopies.size()] != ' ' && rest[kNumCopies.size()] != '\t'))
        return std::nullopt;
    rest.remove_prefix(kNumCopies.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    rest = chompLine(rest);
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int copies = parseDecimal(rest);
    return copies > 0 ? std::optional<int>(copies) : std::nullopt;
}

// The bytes of binary data that follow a "%%BeginBinary:" line, or a
// "%%BeginData:" line of data that is neither ASCII nor Hex, as pstops reads
// them: the number after the colon counts bytes (also where the line says
// Lines), and a missing or negative number none.
std::uint64_t binaryDataBytes(std::string_view line)
{
    if (!startsWith(line, "%%BeginBinary:") &&
        !(startsWith(line, "%%BeginData:") && !contains(line, "ASCII") && !contains(line, "Hex")))
        return 0;
    std::string_view rest = line.substr(line.find(':') + 1);
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (rest.starts_with('+'))
        rest.remove_prefix(1);
    std::uint64_t bytes = 0;
    for (char c : rest) {
        if (c < '0' || c > '9')
            break;
        // A count past any spool is the rest of it.
        if (bytes >= kNoLimit / 10)
            return kNoLimit;
        bytes = bytes * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return bytes;
}

// The pages a document ejects are its page comments; those of a document
// embedded in it (an EPS figure) are the figure's, and those inside binary
// data are no comments at all. The same holds for its trailer. The copies
// are the last asked for before the first page. The page engine inserts its
// sheets at the places noted here, and never inside the sections.
class PageTally {
public:
    PageTally(Spool& spool, DocumentFacts& facts) : m_spool(spool), m_facts(facts) {}

    // line: the line just read from the spool. False when the line began
    // binary data, which is passed over: the line is gone with it.
    bool add(std::string_view line)
    {
        const std::uint64_t lineStart = m_spool.offset() - line.size();
        if (const std::uint64_t binary = binaryDataBytes(line)) {
            // Data whose count runs past the end is data to the end.
            const bool whole = m_spool.skip(binary) == binary;
            if (m_embeddedDepth == 0)
                addSection(lineStart, whole ? m_spool.offset() : kToTheEnd);
            return false;
        }
        if (startsWith(line, "%%BeginDocument")) {
            if (m_embeddedDepth++ == 0)
                m_embeddedStart = lineStart;
        } else if (startsWith(line, "%%EndDocument")) {
            if (m_embeddedDepth > 0 && --m_embeddedDepth == 0)
                addSection(m_embeddedStart, m_spool.offset());
        } else if (m_embeddedDepth == 0) {
            if (startsWith(line, "%%Page:"))
                m_facts.pageStarts.push_back(lineStart);
            else if (startsWith(line, "%%Trailer"))
                m_facts.trailerStarts.push_back(lineStart);
            else if (m_facts.pageStarts.empty())
                if (std::optional<int> copies = numCopiesFeature(line))
                    m_facts.deviceCopies = *copies;
        }
        return true;
    }

    // The line just added is the document's own, not an embedded one's.
    bool documentLevel() const { return m_embeddedDepth == 0; }

    // At the end of the spool: an embedded document never ended runs to it.
    void finish()
    {
        if (m_embeddedDepth > 0)
            addSection(m_embeddedStart, kToTheEnd);
        m_embeddedDepth = 0;
    }

private:
    void addSection(std::uint64_t begin, std::uint64_t end)
    {
        std::vector<SpoolRange>& sections = m_facts.sections;
        if (!sections.empty() && sections.back().end == begin)
            sections.back().end = end;
        else
            sections.push_back({begin, end});
    }

    Spool& m_spool;
    DocumentFacts& m_facts;
    int m_embeddedDepth = 0;
    std::uint64_t m_embeddedStart = 0;
};

} // namespace

bool parseFeatureLine(std::string_view line, std::string& keyword, std::string& choice)
{
    line = line.substr(0, 1023);
    std::size_t star = line.find('*');
    if (star == std::string_view::npos)
        return false;
    std::string_view rest = line.substr(star + 1);
    // Words are separated by blanks; the line's terminator ends the last one.
    auto nextWord = [&rest]() {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        std::size_t end = rest.find(' ');
        std::string_view word = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        return word;
    };
    std::string_view key = nextWord();
    std::string_view value = chompLine(nextWord());
    if (key.empty() || value.empty())
        return false;
    keyword.assign(key.substr(0, kMaxWord));
    choice.assign(value.substr(0, kMaxWord));
    return true;
}

bool startsAsPostScript(Spool& spool)
{
    std::string_view line;
    while (spool.nextLine(line)) {
        if (line.starts_with("%!PS-Adobe"))
            return true;
        if (line.starts_with("%%"))
            return false;
    }
    return false;
}

DocumentFacts scanSpool(Spool& spool, JobOptions& options)
{
    DocumentFacts result;
    PageTally pages(spool, result);
    std::string_view line;
    // Only lines that begin with "%" (or "u", the page-device lock) can be
    // what this pass looks for; the others are stepped over unseen. Pages
    // count from the start: a job no pstops made may have no setup.
    while (spool.skipToLineStartingWith("%") && spool.nextLine(line)) {
        if (line == "%%BeginSetup\n")
            break;
        pages.add(line);
    }

    std::string keyword, choice;
    while (spool.skipToLineStartingWith("%u") && spool.nextLine(line)) {
        // A figure's own end and page count are not the document's.
        if (line == "%%EOF\n" && pages.documentLevel())
            break;
        if (!pages.add(line))
            continue;
        if (startsWith(line, "%%BeginFeature:")) {
            if (parseFeatureLine(line, keyword, choice))
                options.addIfAbsent(keyword, choice);
        } else if (startsWith(line, "%%Pages:") && pages.documentLevel()) {
            // Up to five bytes from the tenth, read as a number.
            result.pageCount = line.size() > 9 ? parseDecimal(line.substr(9, 5)) : 0;
        } else if (chompLine(line) == kPageDeviceLock) {
            result.pageDeviceLocked = true;
        }
    }
    // The pages go on past the "%%EOF": pstops repeats the whole document for
    // each collated copy.
    while (spool.skipToLineStartingWith("%") && spool.nextLine(line))
        pages.add(line);
    pages.finish();
    return result;
}

} // namespace orv::ps
