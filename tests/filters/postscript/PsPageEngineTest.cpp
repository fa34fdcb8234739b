// The page engine seen by the device: for each job, the paper every page side
// was printed on (Ghostscript trace of media selections and page ejections).

#include "filters/postscript/JobHeader.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/PageBlocks.h"
#include "filters/postscript/PageEngine.h"
#include "filters/postscript/PageInserts.h"
#include "tests/filters/postscript/PsRun.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <array>

namespace orv::ps {
namespace {

using test::PsRun;
using Sides = std::vector<std::string>;

// The paper of every ejected page side: the media position selected last
// before it ("null" is the job's own automatic tray, 2 cover, 3 insert, 5 backing).
Sides sides(const test::DeviceTrace& trace)
{
    Sides out;
    std::string media = "?";
    for (const auto& e : trace.events) {
        if (e.starts_with("media "))
            media = e.substr(6);
        else if (e == "eject")
            out.push_back(media);
    }
    return out;
}

// Sheet paper (anything but the job's own) is never selected and given back
// without a page ejected on it.
void expectEjectAfterEverySheetPaper(const test::DeviceTrace& trace, const std::string& what)
{
    std::string selected;
    for (const auto& e : trace.events) {
        if (e.starts_with("media ")) {
            EXPECT_TRUE(selected.empty() || selected == "null" || e == "media " + selected)
                << what << ": paper " << selected << " given back unused";
            selected = e.substr(6);
        } else if (e == "eject") {
            selected.clear();
        }
    }
}

Sides repeat(int n, const std::string& media)
{
    return Sides(static_cast<std::size_t>(n), media);
}

Sides operator+(Sides a, const Sides& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string P = "null";  // the job's own paper
const std::string C = "2";     // cover
const std::string I = "3";     // inserted sheet
const std::string B = "5";     // backing sheet

std::string pstops(int pages, const std::string& options = "")
{
    return test::pstopsJob(test::psDocument(pages), "CvrM=Tray2 Pmed=Tray3 Tmed=Tray5 " + options);
}

// The "PAGE:" lines of a job of that many page sides, each printed once.
std::string pageLines(std::size_t sides)
{
    std::string lines;
    for (std::size_t n = 1; n <= sides; ++n)
        lines += "PAGE: " + std::to_string(n) + " 1\n";
    return lines;
}

// Runs the job and gives the paper of every side the device ejected; the
// scheduler is told of each of those sides, covers, inserted, blank and
// backing sides included, and of no other.
Sides runSides(const std::string& input, const std::string& options, std::string* output = nullptr)
{
    PsRun run;
    EXPECT_EQ(run.run(input, "orv-no-such-user", options), RunResult::Ok) << run.log.text();
    if (output)
        *output = run.output;
    auto trace = test::renderTrace(run.output);
    EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
    expectEjectAfterEverySheetPaper(trace, options);
    const Sides ejected = sides(trace);
    if (input.find("\n%%Page:") != std::string::npos)
        EXPECT_EQ(run.log.text(), pageLines(ejected.size())) << options;
    else
        EXPECT_EQ(run.log.text(), "WARNING: Pages not counted: the job has no page comments\n") << options;
    return ejected;
}

TEST(PsPageEngine, MarkersAndInsertList)
{
    // A page is its ordinal, the last word, whatever its label.
    const std::pair<const char*, int> comments[] = {
        {"%%Page: 3 3", 3},   {"%%Page: 1 4", 4},   {"%%Page: (2) 2", 2}, {"%%Page: i 1", 1},
        {"%%Page: (A 1) 12", 12}, {"%%Page:\t7\t8 ", 8}, {"%%Page:1 5", 5}, {"%%Page: 5", -1},
        {"%%Page: x y", -1},  {"%%Page: ", -1},     {"%%PageTrailer", -1}, {"%%Page: 1 99999999999", -1},
    };
    for (const auto& [line, ordinal] : comments)
        EXPECT_EQ(pageCommentOrdinal(line), ordinal) << line;
    // All the numbers the settings application may store, and no more.
    std::string many;
    std::vector<int> first;
    for (int n = 2; n <= 52; ++n) {
        many += (n > 2 ? "," : "") + std::to_string(n);
        if (first.size() < kMaxPageInserts)
            first.push_back(n);
    }
    EXPECT_EQ(parsePageInsertList(many), first);
    EXPECT_EQ(first.size(), 50u);
    EXPECT_EQ(parsePageInsertList("3"), std::vector<int>{3});
    EXPECT_TRUE(parsePageInsertList("").empty());
}

// Numbers that name no mode keep their effect: negative cover and interleave
// numbers send no page through the engine, while any insert number of 0 or
// more, and numbers above the named modes, do.
TEST(PsPageEngine, WhichChoicesSendThePagesThroughTheEngine)
{
    struct Case {
        int covers;
        int inserts;
        int interleave;
        bool engine;
    } cases[] = {
        {0, -1, 0, false}, {kFrontOutside, -1, 0, true}, {-1, -1, 0, false}, {64, -1, 0, true},
        {0, 0, 0, true},   {0, 7, 0, true},              {0, -3, 0, false}, {0, -1, 1, true},
        {0, -1, 3, true},  {0, -1, -1, false},
    };
    for (const auto& c : cases) {
        JobChoices choices;
        choices.covermodeCode = c.covers;
        choices.pageinsertCode = static_cast<PageInsertMode>(c.inserts);
        choices.transparencyinterleavingCode = static_cast<InterleaveMode>(c.interleave);
        EXPECT_EQ(pagesGoThroughEngine(choices), c.engine) << c.covers << " " << c.inserts << " " << c.interleave;
    }
}

struct TraceCase {
    const char* name;
    int pages;
    std::string options;  // job options of the filter (the settings a user chose reach it so too)
    Sides expected;
};

TEST(PsPageEngine, TraceTable)
{
    const std::string cover = "OmCovermodeRadioButtonState=1 OmCoverModeValue=";
    const std::string both = "OmCovermodeRadioButtonState=2 OmCoverModeValue=";
    const std::string duplex = " Duplex=DuplexNoTumble";
    const std::string insert = "Pins=On OmPageinsertValue=";
    const TraceCase cases[] = {
        {"front printed", 5, cover + "1", Sides{C} + repeat(4, P)},
        {"front printed duplex", 5, cover + "1" + duplex, Sides{C, C} + repeat(4, P)},
        {"two pages on the front", 5, cover + "3", Sides{C, C} + repeat(3, P)},
        {"blank front", 5, cover + "16", Sides{C} + repeat(5, P)},
        {"blank front duplex", 4, cover + "16" + duplex, Sides{C, C} + repeat(4, P)},
        {"blank front and back", 5, both + "32", Sides{C} + repeat(5, P) + Sides{C}},
        {"blank front and back duplex", 5, both + "32" + duplex, Sides{C, C} + repeat(5, P) + Sides{P, C, C}},
        {"front printed, blank back", 4, both + "1", Sides{C} + repeat(3, P) + Sides{C}},
        {"back printed duplex, odd body", 6, both + "4" + duplex, Sides{C, C} + repeat(5, P) + Sides{P, C, C}},
        // The back cover's outside is its second side: the side before it stays
        // blank, on the same sheet in duplex, on a sheet of its own in simplex.
        {"both outsides printed duplex", 5, both + "5" + duplex, Sides{C, C} + repeat(4, P) + Sides{C, C}},
        {"both outsides printed", 5, both + "5", Sides{C} + repeat(3, P) + Sides{C, C}},
        // A back bit left over with "front only" chosen: no front cover to end,
        // so nothing may select the cover paper before the first page.
        {"back printed, front only chosen", 5, cover + "4", repeat(4, P) + Sides{C, C}},
        {"one page, front printed", 1, cover + "1", Sides{C}},
        {"insert 0 simplex", 3, insert + "0 OmPageinsertNums=2", Sides{P, I, P, P}},
        {"insert 0 duplex", 3, insert + "0 OmPageinsertNums=2" + duplex, Sides{P, P, I, I, P, P}},
        {"insert 1", 5, insert + "1 OmPageinsertNums=3", Sides{P, P, I, P, P}},
        {"insert 2", 5, insert + "2 OmPageinsertNums=3", Sides{P, P, I, I, P, P}},
        {"insert 3, 3 and 7", 10, insert + "3 OmPageinsertNums=3,7" + duplex, repeat(2, P) + repeat(2, I) + repeat(2, P) + repeat(2, I) + repeat(2, P)},
        {"insert 3, 3 and 4", 6, insert + "3 OmPageinsertNums=3,4" + duplex, repeat(2, P) + repeat(4, I) + Sides{P}},
        {"insert beyond the last page", 3, insert + "1 OmPageinsertNums=7", repeat(3, P)},
        // Every number the settings application may store counts, not only the first ten.
        {"twelve inserts", 13, insert + "0 OmPageinsertNums=2,3,4,5,6,7,8,9,10,11,12,13",
         [] { Sides s{P}; for (int i = 0; i < 12; ++i) s = s + Sides{I, P}; return s; }()},
        {"interleave 1", 3, "OmIntLvValue=1", Sides{P, B, P, B, P, B}},
        {"interleave 2", 3, "OmIntLvValue=2", Sides{P, B, P, B, P, B}},
        {"inserts win over interleave", 3, insert + "1 OmPageinsertNums=2 OmIntLvValue=1", Sides{P, I, P}},
        {"cover and interleave", 3, cover + "1 OmIntLvValue=1", Sides{C, P, P}},
    };
    for (const auto& c : cases) {
        std::string input = pstops(c.pages, c.options.find("Duplex") != std::string::npos ? "Duplex=DuplexNoTumble" : "");
        EXPECT_EQ(runSides(input, c.options), c.expected) << c.name;
    }
}

// Each page runs a second time on its backing sheet, as its first run did,
// whichever way the job was made: by pstops from PostScript, or from a PDF by
// CUPS's pdftops through Ghostscript's ps2write (whose pages register PDF
// objects as they run) or through poppler.
TEST(PsPageEngine, ReprintedPagesAreIdentical)
{
    for (const auto& r : test::jobsByEveryRoute(test::psDocument(3), {"CvrM=Tray2", "Pmed=Tray3", "Tmed=Tray5"})) {
        const char* name = r.route.c_str();
        PsRun run;
        ASSERT_EQ(run.run(r.job, "orv-no-such-user", "OmIntLvValue=2"), RunResult::Ok) << name;
        auto trace = test::renderTrace(run.output);
        EXPECT_EQ(trace.exitStatus, 0) << name << trace.errors;
        EXPECT_EQ(trace.errors.find("rror"), std::string::npos) << name << trace.errors;
        EXPECT_EQ(sides(trace), (Sides{P, B, P, B, P, B})) << name;
        EXPECT_EQ(run.log.text(), pageLines(6)) << name;
        auto pages = test::renderGray(run.output);
        ASSERT_EQ(pages.size(), 6u) << name;
        for (std::size_t p = 0; p < 6; p += 2) {
            EXPECT_EQ(pages[p].pixels, pages[p + 1].pixels) << name << " page " << p / 2 + 1;
            EXPECT_GT(pages[p].dark(), 10) << name;
        }
        EXPECT_NE(pages[0].pixels, pages[2].pixels) << name;
    }
}

// Documents whose page labels restart (front matter numbered apart) or are
// names: every sheet still comes before the page of its ordinal.
TEST(PsPageEngine, PagesAreFoundByOrdinalWhateverTheirLabels)
{
    const std::string cover = "OmCovermodeRadioButtonState=2 OmCoverModeValue=";
    const std::string insert = "Pins=On OmPageinsertValue=1 OmPageinsertNums=";
    Sides backed;
    for (int page = 1; page <= 7; ++page)
        backed = backed + Sides{P, B};
    const TraceCase cases[] = {
        {"inserts before 3 and 5", 7, insert + "3,5", Sides{P, P, I, P, I, P, P}},
        {"insert before 4", 7, insert + "4", Sides{P, P, P, I, P, P, P}},
        {"front printed, blank back", 7, cover + "1", Sides{C} + repeat(6, P) + Sides{C}},
        {"both outsides printed", 7, cover + "5", Sides{C} + repeat(5, P) + Sides{C, C}},
        {"backing sheets", 7, "OmIntLvValue=1", backed},
        {"reprints", 7, "OmIntLvValue=2", backed},
    };
    for (const char* fixture : {"labels-restarting.ps", "labels-named.ps"}) {
        const std::string document = orv::test::readFile(std::string(ORV_TEST_FIXTURES "/ps/") + fixture);
        const std::string input = test::pstopsJob(document, "CvrM=Tray2 Pmed=Tray3 Tmed=Tray5");
        for (const auto& c : cases) {
            std::string out;
            EXPECT_EQ(runSides(input, c.options, &out), c.expected) << fixture << ": " << c.name;
            // The pages themselves are all there, each once (twice when reprinted).
            const int copies = c.options == "OmIntLvValue=2" ? 2 : 1;
            for (int page = 1; page <= c.pages; ++page) {
                const std::string text = "(Sheet " + std::to_string(page) + ") show";
                std::size_t found = 0;
                for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
                    ++found;
                EXPECT_EQ(found, static_cast<std::size_t>(copies)) << fixture << ": " << c.name << " page " << page;
            }
        }
    }
}

TEST(PsPageEngine, MarkersInTheLastFewBytesAreFound)
{
    // A job that ends right after its trailer comment: the blank back cover and
    // the last backing sheet still come.
    std::string input = pstops(3);
    std::size_t trailer = input.find("%%Trailer\n");
    input = input.substr(0, input.find("%%Pages: 3\n", trailer) + 11);
    EXPECT_EQ(runSides(input, "OmCovermodeRadioButtonState=2 OmCoverModeValue=32"), Sides{C} + repeat(3, P) + Sides{C});
    EXPECT_EQ(runSides(input, "OmIntLvValue=1"), (Sides{P, B, P, B, P, B}));
}

// The output after the setup section without the self-contained sheets
// ("save currentpagedevice ... setpagedevice restore") that were inserted.
std::string withoutSheets(const std::string& output)
{
    std::string rest = output.substr(output.find("%%EndSetup\n"));
    const std::string open = "save\ncurrentpagedevice\n", close = "\nsetpagedevice\nrestore\n";
    for (std::size_t at; (at = rest.find(open)) != std::string::npos;)
        rest.erase(at, rest.find(close, at) + close.size() - at);
    return rest;
}

TEST(PsPageEngine, BlockBoundariesDoNotChangeTheSheets)
{
    // Padding in page 1 moves the comment of page 2 across a block boundary.
    const std::string base = pstops(4);
    const std::size_t start = base.find("%%EndSetup\n") + 11;
    const std::size_t page2 = base.find("%%Page: 2 2") - start;
    const std::size_t page1Body = base.find("showpage", base.find("%%Page: 1 1"));
    for (const char* options : {"OmCovermodeRadioButtonState=1 OmCoverModeValue=1", "OmIntLvValue=1", "OmIntLvValue=2",
                                "Pins=On OmPageinsertValue=1 OmPageinsertNums=2,3",
                                "Pins=On OmPageinsertValue=0 OmPageinsertNums=2,4"}) {
        const bool selfContained = std::string_view(options).find("=1 OmPageinsertNums") == std::string_view::npos &&
                                   std::string_view(options).find("OmIntLvValue=2") == std::string_view::npos &&
                                   std::string_view(options).find("OmCoverModeValue") == std::string_view::npos;
        Sides reference;
        std::string referenceOut;
        for (long delta : {0L, -40L, -12L, -1L, 1L, 2L, 20L, 39L, 40L, 41L}) {
            long pad = static_cast<long>(kPageBlock) - static_cast<long>(page2) + delta;
            std::string input = base;
            if (pad >= 2)
                input.insert(page1Body, "%" + std::string(static_cast<std::size_t>(pad - 2), 'x') + "\n");
            std::string out;
            Sides got = runSides(input, options, &out);
            // Every byte of the job is there once, in order, around the sheets,
            // and the job end follows.
            if (selfContained) {
                EXPECT_EQ(withoutSheets(out), input.substr(input.find("%%EndSetup\n")) + std::string(kJobTrailer))
                    << options << delta;
            }
            if (reference.empty())
                reference = got;
            EXPECT_EQ(got, reference) << options << " delta " << delta;
            EXPECT_FALSE(got.empty());
        }
    }
}

// Removes every copy of the section from the text; gives how many there were.
int removeAll(std::string& text, const std::string& section)
{
    int found = 0;
    for (std::size_t at; (at = text.find(section)) != std::string::npos; ++found)
        text.erase(at, section.size());
    return found;
}

// The text without its empty lines.
std::string withoutEmptyLines(std::string text)
{
    for (std::size_t at; (at = text.find("\n\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// A section on page 2 with page comments, a trailer and an end of its own: an
// EPS figure as groff and dvips place them, or binary data. The sheets fall
// where they fall in the same job without it, between the document's pages,
// and the section reaches the device whole: the output is the other job's
// with the section in it (twice where page 2 is printed again). After a
// section that ends right before a page comment, the end of the front cover
// comes after the line break rather than before it.
TEST(PsPageEngine, SheetsGoBetweenTheDocumentsPagesNeverIntoASection)
{
    const std::string figure = test::embeddedFigure();
    std::string data = test::fakePageComments(5) + "%%Trailer\n%%EOF\n";
    for (int byte = 0; byte < 256; ++byte)
        data += static_cast<char>(byte);
    const std::string read = "currentfile " + std::to_string(data.size()) + " string readstring\n" + data + " pop pop\n";
    const struct {
        const char* name;
        std::string section;
        std::string before;  // what the section goes in front of
    } sections[] = {
        {"figure", "save\n" + figure + "restore\n", "showpage\n%%Page: 3 3\n"},
        {"figure closing the page", figure, "%%Page: 3 3\n"},
        {"binary data", "%%BeginBinary: " + std::to_string(read.size()) + "\n" + read + "%%EndBinary\n",
         "showpage\n%%Page: 3 3\n"},
        // Its count takes in the line break before the next page comment.
        {"binary data closing the page",
         "%%BeginBinary: " + std::to_string(read.size() + 1) + "\n" + read.substr(0, read.size() - 1) + "\r\n",
         "%%Page: 3 3\n"},
    };
    const std::string plain = test::psDocument(5);
    const std::string sheetPapers = "CvrM=Tray2 Pmed=Tray3 Tmed=Tray5";
    const std::string reference = test::pstopsJob(plain, sheetPapers);
    struct Printed {
        std::string options;
        Sides sides;
        std::string output;
    };
    std::vector<Printed> expected;
    for (const char* options : {"OmCovermodeRadioButtonState=2 OmCoverModeValue=3",
                                "Pins=On OmPageinsertValue=0 OmPageinsertNums=3", "OmIntLvValue=1", "OmIntLvValue=2"}) {
        Printed p{options, {}, {}};
        p.sides = runSides(reference, options, &p.output);
        expected.push_back(std::move(p));
    }
    for (const auto& s : sections) {
        std::string document = plain;
        document.insert(document.find(s.before), s.section);
        const std::string input = test::pstopsJob(document, sheetPapers);
        std::string check = input;
        ASSERT_EQ(removeAll(check, s.section), 1) << s.name;
        ASSERT_EQ(check, reference) << s.name << ": pstops changed more than the section";
        for (const auto& e : expected) {
            SCOPED_TRACE(std::string(s.name) + ", " + e.options);
            std::string out;
            EXPECT_EQ(runSides(input, e.options, &out), e.sides);
            EXPECT_EQ(removeAll(out, s.section), e.options == "OmIntLvValue=2" ? 2 : 1);
            EXPECT_EQ(withoutEmptyLines(out), withoutEmptyLines(e.output));
        }
    }
}

// CUPS's pstops turns setpagedevice off after the setup section of a
// number-up job (keeping the operator as CUPSsetpagedevice); the cover sheet
// still gets its paper, and the sheets after it the job's (labels "(1)", "(2)").
// The cover's feature code may write the operator right after a delimiter
// (">>setpagedevice"), as many PPDs do.
TEST(PsPageEngine, NumberUpJobsPrintOnlyTheCoverOnCoverPaper)
{
    orv::test::LocalAccount account;
    if (!account.available())
        GTEST_SKIP() << account.why();
    const std::string job = test::pstopsJob(test::psDocument(6), "CvrM=Tray2 number-up=2");
    ASSERT_NE(job.find("%%Page: (2) 2"), std::string::npos);
    ASSERT_NE(job.find("userdict/setpagedevice{pop}bind put"), std::string::npos);
    const std::string spaced = "/MediaPosition 2>> setpagedevice";
    ASSERT_NE(job.find(spaced), std::string::npos);
    std::string tight = job;
    tight.replace(tight.find(spaced), spaced.size(), "/MediaPosition 2>>setpagedevice");
    for (const char* settings : {"OmCovermodeRadioButtonState=1\nOmCoverModeValue=1\n",
                                 "OmCovermodeRadioButtonState=2\nOmCoverModeValue=5\n"}) {
        for (const std::string* input : std::array<const std::string*, 2>{&job, &tight}) {
            PsRun run;
            orv::test::UserFiles files(run.root.str(), account.name());
            files.write("Office.cfg", settings);
            ASSERT_EQ(run.run(*input, account.name(), "number-up=2"), RunResult::Ok);
            auto trace = test::renderTrace(run.output);
            EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
            // Value 4 puts a blank side on cover paper before the last page, as in other jobs.
            Sides expected = std::string(settings).find("=5") != std::string::npos ? Sides{C, P, C, C} : Sides{C, P, P};
            EXPECT_EQ(sides(trace), expected) << settings << (input == &tight ? " tight" : "");
            expectEjectAfterEverySheetPaper(trace, settings);
            // The document's own pages still cannot change the sheet.
            EXPECT_NE(run.output.find("userdict/setpagedevice{pop}bind put"), std::string::npos);
        }
    }
}

// pstops also turns showpage off in number-up jobs (keeping it as
// ESPshowpage): the sheets that only the engine ejects (blank covers, blank
// inserts, backing sheets, the blank side before a back cover) still come out.
// Six document pages make three sheets.
TEST(PsPageEngine, NumberUpJobsEjectTheEnginesOwnSheets)
{
    orv::test::LocalAccount account;
    if (!account.available())
        GTEST_SKIP() << account.why();
    struct Case {
        const char* name;
        std::string jobOptions;  // besides number-up=2 and the sheet papers
        std::string settings;
        Sides expected;
    };
    const std::string duplex = "Duplex=DuplexNoTumble";
    const std::string both = "OmCovermodeRadioButtonState=2\nOmCoverModeValue=";
    const Case cases[] = {
        {"blank front", "", "OmCovermodeRadioButtonState=1\nOmCoverModeValue=16\n", Sides{C} + repeat(3, P)},
        {"blank front and back", "", both + "32\n", Sides{C} + repeat(3, P) + Sides{C}},
        {"blank front and back, border", "page-border=single", both + "32\n", Sides{C} + repeat(3, P) + Sides{C}},
        {"blank front and back duplex", duplex, both + "32\n", Sides{C, C} + repeat(3, P) + Sides{P, C, C}},
        {"blank insert", "", "Pins=On\nOmPageinsertValue=0\nOmPageinsertNums=2\n", Sides{P, I, P, P}},
        {"backing sheets", "", "OmIntLvValue=1\n", Sides{P, B, P, B, P, B}},
        {"back printed duplex", duplex, both + "4\n", Sides{C, C} + Sides{P, P} + Sides{C, C}},
    };
    for (const auto& c : cases) {
        const std::string options = "number-up=2 " + c.jobOptions;
        const std::string job = test::pstopsJob(test::psDocument(6), "CvrM=Tray2 Pmed=Tray3 Tmed=Tray5 " + options);
        ASSERT_NE(job.find("userdict/showpage{}put"), std::string::npos);
        PsRun run;
        orv::test::UserFiles files(run.root.str(), account.name());
        files.write("Office.cfg", c.settings);
        ASSERT_EQ(run.run(job, account.name(), options), RunResult::Ok);
        auto trace = test::renderTrace(run.output);
        EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
        EXPECT_EQ(sides(trace), c.expected) << c.name;
        expectEjectAfterEverySheetPaper(trace, c.name);
    }
}

TEST(PsPageEngine, JobWithoutPageCommentsStaysWellFormed)
{
    std::string doc = "%!PS-Adobe-3.0\n%%EndComments\n%%BeginSetup\n%%EndSetup\n"
                      "/Helvetica findfont 20 scalefont setfont 72 72 moveto (one) show showpage\n"
                      "72 72 moveto (two) show showpage\n";
    for (const char* options : {"OmCovermodeRadioButtonState=1 OmCoverModeValue=1", "OmIntLvValue=2",
                                "Pins=On OmPageinsertValue=3 OmPageinsertNums=1"}) {
        std::string out;
        EXPECT_EQ(runSides(doc, options, &out).size(), 2u) << options;
        EXPECT_TRUE(out.ends_with("(two) show showpage\n" + std::string(kJobTrailer))) << options;
    }
}

TEST(PsPageEngine, ManyBlankPagesWithALargeBackingCode)
{
    std::string setup = "%%BeginSetup\n[{\n%%BeginFeature: *CvrM Tray2\n<</MediaPosition 2>> setpagedevice\n"
                        "%%EndFeature\n} stopped cleartomark\n[{\n%%BeginFeature: *Tmed Big\n<</MediaPosition 5>> setpagedevice % " +
                        std::string(5000, 'b') + "\n%%EndFeature\n} stopped cleartomark\n%%EndSetup\n";
    std::string doc = "%!PS-Adobe-3.0\n%%Pages: 300\n%%EndComments\n" + setup;
    for (int p = 1; p <= 300; ++p)
        doc += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\nshowpage\n";
    doc += "%%Trailer\n%%Pages: 300\n%%EOF\n";
    for (const char* options : {"OmIntLvValue=1", "OmIntLvValue=2",
                                "OmCovermodeRadioButtonState=2 OmCoverModeValue=32 OmIntLvValue=1"}) {
        PsRun run;
        ASSERT_EQ(run.run(doc, "orv-no-such-user", options), RunResult::Ok);
        auto trace = test::renderTrace(run.output);
        EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
        int expected = std::string(options).find("32") != std::string::npos ? 302 : 600;
        EXPECT_EQ(trace.pages(), expected) << options;
    }
}

// Colour adjustment keeps the setup scan going past "%%EndSetup", and a
// custom watermark text keeps a task pending for good: the pages are still
// left to the page engine, so the sheets come.
TEST(PsPageEngine, ColourAdjustmentWithCustomWatermarkTextKeepsTheSheets)
{
    orv::test::LocalAccount account;
    if (!account.available())
        GTEST_SKIP() << account.why();
    const std::string input = pstops(3, "Wren=True");
    const std::string adjust = " Wren=True Cadj=True CaHr=5";
    const TraceCase cases[] = {
        {"front printed", 3, "OmCovermodeRadioButtonState=1 OmCoverModeValue=1", Sides{C, P, P}},
        {"blank front and back", 3, "OmCovermodeRadioButtonState=2 OmCoverModeValue=32", Sides{C} + repeat(3, P) + Sides{C}},
        {"interleave 2", 3, "OmIntLvValue=2", Sides{P, B, P, B, P, B}},
    };
    for (const auto& c : cases) {
        PsRun run;
        orv::test::UserFiles files(run.root.str(), account.name());
        files.write("Office.cfg", "CustomWatermarkSet=Mine\n");
        ASSERT_EQ(run.run(input, account.name(), c.options + adjust), RunResult::Ok);
        EXPECT_NE(run.output.find("/WMTEXT (Mine) def"), std::string::npos) << c.name;
        EXPECT_EQ(run.output.find("%%EndSetup"), run.output.rfind("%%EndSetup")) << c.name;
        auto trace = test::renderTrace(run.output);
        EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
        EXPECT_EQ(sides(trace), c.expected) << c.name;
    }
}

} // namespace
} // namespace orv::ps
