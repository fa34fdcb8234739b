// The filter's own PostScript, each file run by Ghostscript on its own.

#include "common/WatermarkText.h"
#include "filters/postscript/Prolog.h"
#include "filters/postscript/PsResources.h"
#include "filters/postscript/PsText.h"
#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

namespace orv::ps {
namespace {

const std::string kDir = ORV_PS_RESOURCE_DIR;

TEST(PsResources, EmbeddedBytesAreTheSourceFiles)
{
    EXPECT_EQ(resources::kWatermarkVariables, orv::test::readFile(kDir + "/WatermarkVariables.ps"));
    EXPECT_EQ(resources::kWatermarkProcs, orv::test::readFile(kDir + "/WatermarkProcs.ps"));
    EXPECT_EQ(resources::kWatermarkEndPage, orv::test::readFile(kDir + "/WatermarkEndPage.ps"));
    EXPECT_EQ(resources::kShowPageHook, orv::test::readFile(kDir + "/ShowPageHook.ps"));
    EXPECT_EQ(resources::kMacroBasic, orv::test::readFile(kDir + "/MacroBasic.ps"));
    EXPECT_TRUE(resources::kMacroBasic.starts_with("%%BeginResource: Macro_Basic\n"));
    EXPECT_TRUE(resources::kMacroBasic.ends_with("%%EndResource\n"));
    EXPECT_EQ(epReplacement(), "/ep{pgsave restore OPDLBASE begin SHOWPAGE end}def\n");
    EXPECT_EQ(qxEndPageReplacement(), "/QXEndPage{bu WMTRANSPARENT {DrawWatermark}{DrawOverlay}ifelse}def\n");
    EXPECT_EQ(pmRestoreReplacement(), "pm restore WMTRANSPARENT {DrawWatermark}{DrawOverlay}ifelse\n");
    EXPECT_EQ(pgrsReplacement(), "//Adobe_AGM_Core/AGMCORE_save get restore save WMTRANSPARENT "
                                 "{DrawWatermark}{DrawOverlay}ifelse restore\n");
}

TEST(PsResources, WatermarkProceduresDrawWhatTheyAreAskedTo)
{
    orv::test::TempDir dir;
    // One page per case: overlay single, overlay tiled, outline, pattern single,
    // pattern tiled, zero size, empty text (the last two must end and draw nothing).
    std::string pages = "/WMSIZE 60 def /WMTEXT (Mark \\(1\\) \\\\) def /WMANGLE 30 def\n"
                        "DrawOverlay showpage\n"
                        "/WMFLAG 2 def DrawOverlay showpage\n"
                        "/WMFLAG 1 def /WMTYPE 1 def DrawOverlay showpage /WMTYPE 0 def\n"
                        "DrawWatermark showpage\n"
                        "/WMFLAG 2 def DrawWatermark showpage\n"
                        "/WMSIZE 0 def DrawOverlay DrawWatermark showpage\n"
                        "/WMSIZE 60 def /WMTEXT () def DrawOverlay DrawWatermark showpage\n"
                        "/WMTEXT (X) def /WMFLAG 0 def DrawOverlay DrawWatermark showpage\n";
    std::string file = dir.write("pages.ps", pages);
    auto out = test::renderGrayFiles({kDir + "/WatermarkVariables.ps", kDir + "/WatermarkProcs.ps", file});
    ASSERT_EQ(out.size(), 8u);
    int single = out[0].dark(), tiled = out[1].dark(), outline = out[2].dark();
    int pattern = out[3].dark(), patternTiled = out[4].dark();
    EXPECT_GT(single, 100);
    EXPECT_GT(tiled, 4 * single);
    EXPECT_GT(outline, 10);
    EXPECT_LT(outline, single);
    // The checkerboard lets about half the dots through.
    EXPECT_GT(pattern, single / 4);
    EXPECT_LT(pattern, single * 3 / 4);
    EXPECT_GT(patternTiled, 4 * pattern);
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(out[static_cast<std::size_t>(i)].dark(), 0) << i;
}

std::string utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The filter's table of the characters a watermark prints and the encoding
// the watermark font gets name the same glyphs: every character of the
// table, shown in each standard font the models offer through WMEncodedFont,
// reads back as itself (the no-break space as a space, the soft hyphen as a
// hyphen, which is how they show).
TEST(PsResources, WatermarkEncodingShowsEveryCharacterOfTheTable)
{
    std::vector<std::string> bytes(1), expected(1);
    std::set<unsigned char> used;
    for (char32_t c = 0; c < 0x10000; ++c) {
        const auto byte = watermarkByte(c);
        if (!byte)
            continue;
        EXPECT_TRUE(used.insert(*byte).second) << "two characters on byte " << int(*byte);
        if (bytes.back().size() == 24) {
            bytes.emplace_back();
            expected.emplace_back();
        }
        bytes.back() += static_cast<char>(*byte);
        expected.back() += c == 0xA0 ? " " : c == 0xAD ? "-" : utf8(c);
    }
    EXPECT_EQ(used.size(), 95u + 96u + 27u);

    std::string job = orv::test::readFile(kDir + "/WatermarkVariables.ps") + orv::test::readFile(kDir + "/WatermarkProcs.ps");
    for (const char* font : {"Helvetica-Bold", "Times-Bold", "Courier-Bold"}) {
        job += std::string("/") + font + " WMEncodedFont 12 scalefont setfont\n";
        for (std::size_t i = 0; i < bytes.size(); ++i)
            job += "40 " + std::to_string(760 - 20 * i) + " moveto (" + psString(bytes[i]) + ") show\n";
        job += "showpage\n";
    }
    const auto pages = test::renderText(job);
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages) {
        std::vector<std::string> lines;
        std::istringstream in(page);
        for (std::string line; std::getline(in, line);) {
            const auto first = line.find_first_not_of(" \r");
            if (first != std::string::npos)
                lines.push_back(line.substr(first, line.find_last_not_of(" \r") - first + 1));
        }
        ASSERT_EQ(lines.size(), expected.size()) << page;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string want = expected[i].substr(expected[i].find_first_not_of(' '));
            EXPECT_EQ(lines[i], want.substr(0, want.find_last_not_of(' ') + 1));
        }
    }
}

TEST(PsResources, ShowPageHookDrawsOnEveryPage)
{
    orv::test::TempDir dir;
    std::string file = dir.write("pages.ps", "/WMSIZE 50 def /WMTEXT (Hook) def\n"
                                             "showpage showpage ESPshowpage\n");
    auto out = test::renderGrayFiles(
        {kDir + "/WatermarkVariables.ps", kDir + "/WatermarkProcs.ps", kDir + "/ShowPageHook.ps", file});
    ASSERT_EQ(out.size(), 3u);
    for (const auto& page : out)
        EXPECT_GT(page.dark(), 100);
}

// The page device's EndPage draws on every page that no hook drew on, once,
// whichever showpage ends it; a drawing that fails loses only the watermark.
TEST(PsResources, EndPageDrawsOnceOnEveryPage)
{
    std::string job = orv::test::readFile(kDir + "/WatermarkVariables.ps") +
                      orv::test::readFile(kDir + "/WatermarkProcs.ps") +
                      orv::test::readFile(kDir + "/WatermarkEndPage.ps") +
                      "/orvDrawOverlay /DrawOverlay load def /DrawOverlay { (watermark\\n) orvtrace orvDrawOverlay } def\n"
                      "/WMSIZE 50 def /WMTEXT (Hook) def\n"
                      "//systemdict /showpage get exec\n"       // past any redefinition
                      "DrawOverlay showpage\n"                   // a hook drew first
                      "save DrawOverlay restore showpage\n"      // ... and its restore does not take the mark back
                      "copypage showpage\n"                      // the page after a copypage is drawn on again, in place
                      "/WMSIZE (bad) def showpage /WMSIZE 50 def\n"  // the drawing fails
                      "showpage\n";
    auto trace = test::renderTrace(job);
    EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
    std::vector<int> draws;
    int n = 0;
    for (const auto& e : trace.events) {
        if (e == "watermark")
            ++n;
        else if (e == "eject")
            draws.push_back(std::exchange(n, 0));
    }
    // The failing drawing is traced as it starts.
    EXPECT_EQ(draws, (std::vector<int>{1, 1, 1, 1, 1, 1, 1})) << trace.errors;
    auto pages = test::renderGray(job);
    ASSERT_EQ(pages.size(), 7u);
    for (std::size_t p : {0u, 1u, 2u, 3u, 4u, 6u})
        EXPECT_GT(pages[p].dark(), 100) << p;
    EXPECT_EQ(pages[5].dark(), 0);
}

TEST(PsResources, MacroBasicRunsAndItsProceduresWork)
{
    orv::test::TempDir dir;
    std::string file = dir.write(
        "use.ps",
        "OPDLBASE begin\n"
        // An error inside BF/EF is dropped with whatever the feature left.
        "7 BF { 1 2 3 /nosuchop load } EF 7 eq not { (BF/EF left the stack wrong) = quit } if\n"
        // SHOWPAGE prints with the transfer kept by SETTRANSFER and sets the new one again.
        "{1 exch sub} SETTRANSFER SHOWPAGE 0 currenttransfer exec 1 eq not { (transfer lost) = quit } if\n"
        "{} settransfer 0 0 1000 1000 RF SHOWPAGE\n"
        "3 0 SHP 0 0 1000 1000 RF 0 0 200 200 EL f 0 0 300 300 10 80 PI f 0 0 100 100 0 90 AR s SHOWPAGE\n"
        "/OrvLatin /Helvetica RE /OrvLatin findfont 40 scalefont setfont 50 50 m (\\260\\246\\200) show SHOWPAGE\n"
        "end\n");
    auto out = test::renderGrayFiles({kDir + "/MacroBasic.ps", file});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_GT(out[1].dark(), 1000);
    EXPECT_GT(out[2].dark(), 100);
    EXPECT_GT(out[3].dark(), 0);
}

} // namespace
} // namespace orv::ps
