// The spool's line and block reading, and the first pass over it.

#include "filters/postscript/FirstPass.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/Spool.h"
#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sstream>

namespace orv::ps {
namespace {

std::unique_ptr<Spool> spoolOf(const std::string& data, const orv::test::TempDir& dir)
{
    std::string error;
    auto spool = Spool::create(dir.str(), error);
    EXPECT_TRUE(spool) << error;
    std::istringstream in(data);
    EXPECT_EQ(spool->fill(in, error), Spool::FillResult::Ok);
    EXPECT_TRUE(spool->rewind());
    return spool;
}

std::vector<std::string> allLines(Spool& spool)
{
    std::vector<std::string> lines;
    std::string_view line;
    while (spool.nextLine(line))
        lines.emplace_back(line);
    return lines;
}

TEST(PsSpool, LinesEndAtNewlineCarriageReturnOrBoth)
{
    orv::test::TempDir dir;
    std::string data = std::string("a\nb\r\nc\rd\0e\n", 11) + "last";
    auto spool = spoolOf(data, dir);
    std::vector<std::string> expected{"a\n", "b\r\n", "c\r", std::string("d\0e\n", 4), "last"};
    EXPECT_EQ(allLines(*spool), expected);
}

TEST(PsSpool, LongLinesArriveInPiecesAndBlocksFollowTheLines)
{
    orv::test::TempDir dir;
    std::string longLine(Spool::kMaxLine * 2 + 10, 'x');
    std::string data = "first\n" + longLine + "\n";
    for (int i = 0; i < 40000; ++i)
        data += "line " + std::to_string(i) + "\r\n";
    auto spool = spoolOf(data, dir);

    std::string_view line;
    ASSERT_TRUE(spool->nextLine(line));
    EXPECT_EQ(line, "first\n");
    for (std::size_t expectedSize : {Spool::kMaxLine, Spool::kMaxLine, std::size_t(11)}) {
        ASSERT_TRUE(spool->nextLine(line));
        EXPECT_EQ(line.size(), expectedSize);
    }
    // The rest by blocks, from exactly where the lines stopped.
    std::string rest;
    char block[4095];
    while (std::size_t n = spool->readBlock(block, sizeof block))
        rest.append(block, n);
    EXPECT_EQ(rest, data.substr(6 + longLine.size() + 1));
}

TEST(PsSpool, TerminatorsAtTheLengthLimit)
{
    // A line ending within the limit keeps its terminator, also a newline
    // just past the limit after a carriage return; otherwise the cut comes first.
    const std::string x(Spool::kMaxLine - 1, 'x');
    const struct {
        std::string data;
        std::vector<std::string> lines;
    } cases[] = {
        {x + "\n", {x + "\n"}},
        {x + "\r\n", {x + "\r\n"}},
        {x + "\ra", {x + "\r", "a"}},
        {x + "y\n", {x + "y", "\n"}},
        {x + "y\r\n", {x + "y", "\r\n"}},
    };
    orv::test::TempDir dir;
    for (const auto& c : cases) {
        auto spool = spoolOf(c.data, dir);
        EXPECT_EQ(allLines(*spool), c.lines) << c.data.substr(x.size());
    }
}

TEST(PsSpool, CarriageReturnLastInTheFileKeepsItsLine)
{
    // The last line ends in a lone carriage return at the end of the buffer;
    // looking for a newline behind it moves the unread bytes to the front.
    orv::test::TempDir dir;
    const std::string last = "%%Title: " + std::string(100, 'T') + "END\r";
    auto spool = spoolOf("%!PS-Adobe-3.0\r" + last, dir);
    std::vector<std::string> expected{"%!PS-Adobe-3.0\r", last};
    EXPECT_EQ(allLines(*spool), expected);
}

// The lines beginning with one of first, read one by one.
std::vector<std::string> linesStartingWith(Spool& spool, std::string_view first)
{
    std::vector<std::string> lines;
    for (const std::string& line : allLines(spool))
        if (first.find(line[0]) != std::string_view::npos)
            lines.push_back(line);
    return lines;
}

std::vector<std::string> skippedTo(Spool& spool, std::string_view first)
{
    std::vector<std::string> lines;
    std::string_view line;
    while (spool.skipToLineStartingWith(first) && spool.nextLine(line))
        lines.emplace_back(line);
    return lines;
}

TEST(PsSpool, SkippingReachesTheLinesReadingWould)
{
    // Each piece starts a line a few bytes before or after the end of the
    // first buffer, or a line's length limit before it.
    const std::string cut(Spool::kMaxLine, 'x');
    const struct {
        const char* name;
        std::string piece;
    } cases[] = {
        {"newlines", "a\n%1\nu2\nb\n%3\n"},
        {"carriage returns", "a\r%1\ru2\rb\r%3\r"},
        {"both", "a\r\n%1\r\nu2\r\n\r\n\n\r%3\r\n"},
        {"line at the cut", cut + "%after the cut\n"},
        {"newline after the cut", cut + "\n%next\n"},
        {"carriage return at the cut", cut.substr(1) + "\r%next\n"},
        {"both at the cut", cut.substr(1) + "\r\n%next\n"},
        {"cut twice", cut + cut + "u" + cut + "%\n"},
        {"percent line cut", "%" + cut + "%rest\n"},
        {"line ends with the high bit set", "a\x8a%1\x8d%2\x8au\n\xa5\n\xf5\n%3\n"},
        {"unterminated last line", "a\n%"},
        {"wanted bytes inside lines", "x%u\n" + std::string(29, 'z') + "%\n" + std::string(8180, 'w')
                                          + "u%u%u%u%u%u%u%u%u%u%u%u%u\n%end\n"},
        {"wanted bytes across the cut", std::string(8185, 'v') + "%%%%%%%%%%%%\n%z\n"},
    };
    orv::test::TempDir dir;
    for (const auto& c : cases) {
        std::vector<std::size_t> starts;
        for (std::size_t edge : {Spool::kBufferSize, Spool::kBufferSize - Spool::kMaxLine})
            for (std::size_t before = edge - 3; before <= edge + 3; ++before)
                starts.push_back(before);
        for (std::size_t before : starts) {
            SCOPED_TRACE(std::string(c.name) + ", at " + std::to_string(before));
            // Short lines up to before, where the piece starts a line.
            std::string data;
            while (data.size() + 20 < before)
                data += "0 0 moveto\n";
            data += std::string(before - data.size() - 1, 'y') + "\n";
            data += c.piece + "tail\n%%EOF\n";
            for (std::string_view first : {"%", "%u"}) {
                auto lines = spoolOf(data, dir);
                auto skipping = spoolOf(data, dir);
                ASSERT_EQ(skippedTo(*skipping, first), linesStartingWith(*lines, first));
            }
        }
    }
}

// Some megabytes, so the reading goes through many windows and lets the
// pages far behind go: lines, a skip, blocks and the rest stay exact, and a
// second read from the start gives the same.
TEST(PsSpool, LongSpoolReadsExactlyPastManyWindows)
{
    orv::test::TempDir dir;
    std::string data;
    for (int i = 0; data.size() < 6 * Spool::kBufferSize + 123; ++i)
        data += (i % 97 == 0 ? "%mark " : "line ") + std::to_string(i) + (i % 5 == 0 ? "\r\n" : "\n");
    const std::size_t half = data.size() / 2;
    data += "%" + std::string(Spool::kMaxLine + 5, 'L') + "\n%%EOF\n";
    auto spool = spoolOf(data, dir);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        std::string_view line;
        std::size_t read = 0;
        while (read < half && spool->nextLine(line)) {
            ASSERT_EQ(line, std::string_view(data).substr(read, line.size()));
            read += line.size();
        }
        ASSERT_TRUE(spool->skipToLineStartingWith("%"));
        const std::size_t mark = data.find("\n%", read - 1) + 1;
        ASSERT_TRUE(spool->nextLine(line));
        EXPECT_EQ(line, std::string_view(data).substr(mark, line.size()));
        std::string rest(line);
        char block[70000];
        rest.append(block, spool->readBlock(block, sizeof block));
        std::ostringstream out;
        spool->copyRestTo(out, nullptr);
        rest += out.str();
        EXPECT_FALSE(spool->readFailed());
        EXPECT_TRUE(rest == data.substr(mark)) << rest.size() << " bytes against " << data.size() - mark;
        ASSERT_TRUE(spool->rewind());
    }
}

TEST(PsSpool, LeavesNoFileBehind)
{
    orv::test::TempDir dir;
    auto spool = spoolOf("%!PS\n", dir);
    DIR* d = opendir(dir.str().c_str());
    int entries = 0;
    while (dirent* e = readdir(d))
        if (std::string_view(e->d_name) != "." && std::string_view(e->d_name) != "..")
            ++entries;
    closedir(d);
    EXPECT_EQ(entries, 0);

    std::string error;
    EXPECT_FALSE(Spool::create(dir.str() + "/missing", error));
    EXPECT_FALSE(error.empty());
}

TEST(PsFirstPass, FeaturesPagesAndFirstLabel)
{
    orv::test::TempDir dir;
    const std::string doc =
        "%!PS-Adobe-3.0\n%%Pages: (atend)\n%%BeginFeature: *InputSlot Ignored\n"  // before the setup: not scanned
        "%%BeginSetup\n"
        "%%BeginFeature: *Duplex DuplexTumble\n%%EndFeature\n"
        "%%BeginFeature: *InputSlot Tray2\r\n%%EndFeature\n"
        "%%BeginFeature: *MediaType Plain extra\n"  // the choice is the second word whole
        "%%BeginFeature: *Lonely\n"                 // no choice: nothing added
        "userdict/setpagedevice{pop}bind put\r\n"
        "%%EndSetup\n%%Page: 3 1\n%%Page: 4 2\n%%Trailer\n%%Pages: 1234567\n%%EOF\n"
        "%%Pages: 9\n";  // after the end of the document: not scanned
    auto spool = spoolOf(doc, dir);
    JobOptions options = JobOptions::parse("Duplex=None");
    DocumentFacts r = scanSpool(*spool, options);
    EXPECT_EQ(r.pageCount, 12345);  // five digits at most
    EXPECT_TRUE(r.pageDeviceLocked);
    EXPECT_EQ(options.get("Duplex"), "None");  // the job's own choice stays
    EXPECT_EQ(options.get("InputSlot"), "Tray2");
    EXPECT_EQ(options.get("MediaType"), "Plain");
    EXPECT_FALSE(options.has("Lonely"));
}

// The page comments inside binary data are data, as pstops reads them: a
// "%%BeginBinary:" or binary "%%BeginData:" line is followed by as many bytes
// as it says (its "Lines" counted as bytes too), data of ASCII or Hex is read
// as lines, and the next line starts where the bytes end. A count that is
// missing, negative or past the end never reads outside the spool.
TEST(PsFirstPass, BinaryDataIsSkippedByItsByteCount)
{
    const std::string fakes = test::fakePageComments(25);
    const std::string count = std::to_string(fakes.size());
    // Far more than a read window, with page comments that are no comments.
    std::string image;
    for (int i = 0; image.size() < Spool::kBufferSize + 5000; ++i)
        image += i % 7 == 0 ? "\n%%Page: 1 1\n%%BeginDocument\n" : std::string(1, static_cast<char>(i * 37));
    const struct {
        const char* name;
        std::string section;
        std::size_t pages;
    } cases[] = {
        {"binary", "%%BeginBinary: " + count + "\n" + fakes + "%%EndBinary\n", 3},
        {"binary data", "%%BeginData: " + count + " Binary Bytes\n" + fakes + "%%EndData\n", 3},
        {"data of the default type", "%%BeginData:" + count + "\n" + fakes + "%%EndData\n", 3},
        {"binary data counted in lines", "%%BeginData: 5 Binary Lines\n" + test::fakePageComments(5), 3 + 4},
        {"hex data", "%%BeginData: " + count + " Hex Bytes\n" + fakes + "%%EndData\n", 3 + 25},
        {"ASCII data", "%%BeginData: 25 ASCII Lines\n" + fakes + "%%EndData\n", 3 + 25},
        {"an embedded document's start in binary", "%%BeginBinary: 35\n%%BeginDocument: a.eps\n%%Page: 1 1\n", 3},
        {"count ending inside a line", "%%BeginBinary: 4\nab\n%%Page: fake 9\n", 3},
        {"count ending at a line end", "%%BeginBinary: 3\nab\n%%Page: fake 9\n", 4},
        {"carriage return and newline", "%%BeginBinary: 4\r\nab\n%%Page: fake 9\n", 3},
        {"negative count", "%%BeginBinary: -5\n" + test::fakePageComments(5), 3 + 5},
        {"no count", "%%BeginBinary: x5\n" + test::fakePageComments(5), 3 + 5},
        {"count past the end", "%%BeginBinary: 99999999999999999999999999\n", 2},
        {"image over many windows", "%%BeginBinary: " + std::to_string(image.size()) + "\n" + image, 3},
    };
    orv::test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string document = test::psDocumentWithSection(c.section);
        auto spool = spoolOf(document, dir);
        JobOptions options;
        const DocumentFacts facts = scanSpool(*spool, options);
        EXPECT_EQ(facts.pageStarts.size(), c.pages);
        // Each page is known by where its comment starts.
        for (std::uint64_t at : facts.pageStarts)
            EXPECT_EQ(document.compare(at, 8, "%%Page: "), 0) << at;
        EXPECT_FALSE(spool->readFailed());
    }
}

TEST(PsFirstPass, DocumentWithoutSetupAddsNothing)
{
    orv::test::TempDir dir;
    auto spool = spoolOf("%!PS\n%%BeginFeature: *Duplex None\n%%Pages: 2\n", dir);
    JobOptions options;
    DocumentFacts r = scanSpool(*spool, options);
    EXPECT_EQ(r.pageCount, 0);
    EXPECT_FALSE(r.pageDeviceLocked);
    EXPECT_TRUE(options.all().empty());
}

} // namespace
} // namespace orv::ps
