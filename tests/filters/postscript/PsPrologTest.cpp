// Prolog resources and page hooks: each kind of hook, and the page device's
// EndPage where no hook reaches, draws one watermark on every page; Macro_Basic
// for monochrome jobs; "/ep" only as a whole token.

#include "filters/postscript/Prolog.h"
#include "tests/filters/postscript/PsRun.h"

#include <gtest/gtest.h>

#include <regex>

namespace orv::ps {
namespace {

using test::PsRun;

int count(const std::string& text, std::string_view what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A three-page document whose pages end through the given prolog hook.
std::string hookDocument(std::string_view prolog, std::string_view pageStart, std::string_view pageEnd,
                         std::string_view creator = "%%Creator: orv tests\n")
{
    std::string doc = "%!PS-Adobe-3.0\n%%Title: Hooks\n" + std::string(creator) + "%%Pages: 3\n%%EndComments\n"
                      "%%BeginProlog\n/OrvFirst 0 def\n" + std::string(prolog) +
                      "/F { /Helvetica findfont 24 scalefont setfont } bind def\n%%EndProlog\n"
                      "%%BeginSetup\n%%EndSetup\n";
    for (int p = 1; p <= 3; ++p)
        doc += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\n" + std::string(pageStart) +
               "F 72 72 moveto (p" + std::to_string(p) + ") show\n" + std::string(pageEnd) + "\n";
    return doc + "%%Trailer\n%%EOF\n";
}

// A pstops-like prolog that starts by keeping showpage as ESPshowpage, without a creator line.
std::string espDocument()
{
    std::string doc = hookDocument("", "", "ESPshowpage", "");
    std::size_t at = doc.find("/OrvFirst 0 def\n");
    return doc.replace(at, 16, "userdict/ESPshowpage/showpage load put\n");
}

// The job with every watermark drawing traced: a "watermark" line before the
// "eject" of the page it lands on.
std::string tracingDraws(std::string job)
{
    const std::string counter =
        "/orvDrawOverlay /DrawOverlay load def /DrawOverlay { (watermark\\n) orvtrace orvDrawOverlay } def\n"
        "/orvDrawWatermark /DrawWatermark load def /DrawWatermark { (watermark\\n) orvtrace orvDrawWatermark } def\n";
    std::size_t at = job.find("%%BeginProlog\n");
    if (at != std::string::npos)
        job.insert(at, counter);
    return job;
}

// How many times the watermark was drawn on each ejected page.
std::vector<int> drawsPerPage(const test::DeviceTrace& trace)
{
    std::vector<int> pages;
    int draws = 0;
    for (const auto& e : trace.events) {
        if (e == "watermark") {
            ++draws;
        } else if (e == "eject") {
            pages.push_back(draws);
            draws = 0;
        }
    }
    return pages;
}

struct HookCase {
    const char* name;
    std::string doc;
    std::string_view hookText;  // what the output must carry exactly once
};

TEST(PsProlog, EveryHookKindDrawsOneWatermarkPerPage)
{
    const HookCase cases[] = {
        {"showpage", hookDocument("", "", "showpage"), "globaldict /showpage {"},
        {"QXEndPage", hookDocument("/bu { } def\n/QXEndPage{bu}def\n/QXNext 1 def\n", "", "QXEndPage showpage"),
         qxEndPageReplacement()},
        {"endp", hookDocument("/endp\n{\npm restore\nshowpage } bind def\n", "/pm save def\n", "endp"),
         pmRestoreReplacement()},
        {"pgrs", hookDocument("/Adobe_AGM_Core 4 dict def\n/pgrs {\nAdobe_AGM_Core /AGMCORE_save get restore\n"
                              "showpage } bind def\n",
                              "Adobe_AGM_Core /AGMCORE_save save put\n", "pgrs"),
         pgrsReplacement()},
        {"ESPshowpage", espDocument(), "globaldict /showpage {"},
    };
    for (const auto& c : cases) {
        PsRun run;
        const std::string options = "Wren=True ColorModel=CMYK";
        ASSERT_EQ(run.run(c.doc, "orv-no-such-user", options), RunResult::Ok) << c.name;
        std::string marked = run.output;
        // The watermark size and text come from the setup in real jobs; here the prolog's defaults are set by hand.
        std::size_t at = marked.find("%%EndSetup\n");
        ASSERT_NE(at, std::string::npos) << c.name;
        marked.insert(at, "/WMSIZE 60 def /WMTEXT (Mark) def\n");
        EXPECT_EQ(count(marked, c.hookText), 1) << c.name;
        EXPECT_EQ(count(marked, "globaldict /showpage {") + count(marked, "ifelse}def") +
                      count(marked, "pm restore WMTRANSPARENT") + count(marked, "AGMCORE_save get restore save"),
                  1)
            << c.name << ": one hook only";
        // The hook draws; the page device's EndPage sees that and leaves the page alone.
        auto traced = test::renderTrace(tracingDraws(marked));
        EXPECT_EQ(traced.exitStatus, 0) << c.name << traced.errors;
        EXPECT_EQ(drawsPerPage(traced), (std::vector<int>{1, 1, 1})) << c.name;

        ASSERT_EQ(run.run(c.doc, "orv-no-such-user", "ColorModel=CMYK"), RunResult::Ok);
        auto plain = test::renderGray(run.output);
        auto withMark = test::renderGray(marked);
        ASSERT_EQ(plain.size(), 3u) << c.name;
        ASSERT_EQ(withMark.size(), 3u) << c.name;
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_GT(withMark[p].dark(), plain[p].dark() + 100) << c.name << " page " << p + 1;
    }
}

TEST(PsProlog, TiledWatermarkFromAPstopsJob)
{
    PsRun run;
    // The setup's own watermark features (size, layout) select tiling; the text comes from the settings.
    std::string job = test::pstopsJob(test::psDocument(2), "Wren=True Wlay=Tile Wsize=S36 Wtxt=Copy");
    ASSERT_EQ(run.run(job, "orv-no-such-user", "Wren=True"), RunResult::Ok);
    auto pages = test::renderGray(run.output);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(run.run(job, "orv-no-such-user", "Wren=False"), RunResult::Ok);
    auto plain = test::renderGray(run.output);
    for (std::size_t p = 0; p < 2; ++p)
        EXPECT_GT(pages[p].dark(), plain[p].dark() + 1000) << p;
}

// A PDF reaches a PostScript queue through CUPS's pdftops, which runs
// Ghostscript's ps2write (its pages call the system's own showpage) or
// poppler; a PostScript document through pstops alone. Each gets one
// watermark on every page.
TEST(PsProlog, WatermarkOnEveryPageWhateverRouteMadeTheJob)
{
    for (const auto& r : test::jobsByEveryRoute(test::psDocument(3), {"Wren=True", "Wtxt=Copy", "Wlay=Tile"})) {
        const char* name = r.route.c_str();
        PsRun run;
        ASSERT_EQ(run.run(r.job, "orv-no-such-user", "Wren=True Wtxt=Copy Wlay=Tile"), RunResult::Ok) << name;
        auto trace = test::renderTrace(tracingDraws(run.output));
        EXPECT_EQ(trace.exitStatus, 0) << name << trace.errors;
        EXPECT_EQ(drawsPerPage(trace), (std::vector<int>{1, 1, 1})) << name << trace.errors;
        auto marked = test::renderGray(run.output);

        ASSERT_EQ(run.run(r.job, "orv-no-such-user", "Wren=False"), RunResult::Ok) << name;
        auto plain = test::renderGray(run.output);
        ASSERT_EQ(marked.size(), 3u) << name;
        ASSERT_EQ(plain.size(), 3u) << name;
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_GT(marked[p].dark(), plain[p].dark() + 1000) << name << " page " << p + 1;
    }
}

// A PPD may define the watermark variables with "def" where ours puts them
// into userdict; the setup of a job made by ps2write runs inside a dictionary
// of its own, where such a definition lands. The watermark the features chose
// is drawn either way, on every route: the text, tiled, at the size and in the
// style chosen, the same pixels as from the userdict form.
TEST(PsProlog, WatermarkFeaturesThatDefineTheirValuesAreDrawn)
{
    orv::test::TempDir dir("orvps-defppd");
    const std::string defPpd = dir.write(
        "def.ppd", std::regex_replace(orv::test::readFile(test::kTestPpd),
                                      std::regex("userdict (/WM[A-Z]+ [^\"]*) put\""), "$1 def\""));
    ASSERT_NE(orv::test::readFile(defPpd).find("\"/WMTEXT (Copy) def\""), std::string::npos);
    const std::vector<std::string> features{"Wren=True", "Wtxt=Copy", "Wlay=Tile", "Wsize=S36", "Wtrn=True"};
    const auto putJobs = test::jobsByEveryRoute(test::psDocument(3), features);
    const auto defJobs = test::jobsByEveryRoute(test::psDocument(3), features, defPpd);
    ASSERT_EQ(putJobs.size(), defJobs.size());
    for (std::size_t j = 0; j < defJobs.size(); ++j) {
        const char* name = defJobs[j].route.c_str();
        ASSERT_NE(defJobs[j].job.find("/WMSIZE 36 def"), std::string::npos) << name;
        PsRun run;
        ASSERT_EQ(run.run(defJobs[j].job, "orv-no-such-user", "Wren=True"), RunResult::Ok) << name;
        const auto texts = test::renderText(run.output);
        ASSERT_EQ(texts.size(), 3u) << name;
        for (std::size_t p = 0; p < texts.size(); ++p)
            EXPECT_GT(count(texts[p], "Copy"), 3) << name << " page " << p + 1 << ":\n" << texts[p];
        const auto byDef = test::renderGray(run.output);
        ASSERT_EQ(run.run(putJobs[j].job, "orv-no-such-user", "Wren=True"), RunResult::Ok) << name;
        const auto byPut = test::renderGray(run.output);
        ASSERT_EQ(byDef.size(), byPut.size()) << name;
        for (std::size_t p = 0; p < byDef.size(); ++p)
            EXPECT_EQ(byDef[p].pixels, byPut[p].pixels) << name << " page " << p + 1;
    }
}

TEST(PsProlog, MacroBasicForMonochromeJobsOnly)
{
    PsRun run;
    std::string doc = test::psDocument(2);
    ASSERT_EQ(run.run(doc, "orv-no-such-user", "ColorModel=Gray"), RunResult::Ok);
    EXPECT_NE(run.output.find("%%EndResource\n%%BeginProlog\n"), std::string::npos);
    EXPECT_EQ(count(run.output, "%%BeginResource: Macro_Basic"), 1);
    auto mono = test::renderGray(run.output);
    // Colour adjustment makes a colour job: the same document without Macro_Basic.
    ASSERT_EQ(run.run(doc, "orv-no-such-user", "ColorModel=Gray Cadj=True"), RunResult::Ok);
    EXPECT_EQ(count(run.output, "Macro_Basic"), 0);
    auto colour = test::renderGray(run.output);
    ASSERT_EQ(mono.size(), 2u);
    ASSERT_EQ(colour.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p)
        EXPECT_EQ(mono[p].pixels, colour[p].pixels) << p;
}

TEST(PsProlog, EpIsReplacedOnlyAsAWholeTokenForMonochromeAdjustment)
{
    EXPECT_TRUE(firstTokenIs("/ep{pgsave restore showpage}def\n", "/ep"));
    EXPECT_TRUE(firstTokenIs("/ep {x} def\n", "/ep"));
    EXPECT_FALSE(firstTokenIs("/eparen 16#24a0\n", "/ep"));
    EXPECT_FALSE(firstTokenIs("/epsilon 16#03b5\n", "/ep"));

    PsRun run;
    const std::string prolog = "/ep { pgsave restore showpage } bind def\n/epsilon 16#03b5 def\n/eparen 1 def\n";
    std::string doc = hookDocument(prolog, "/pgsave save def\n", "ep");
    ASSERT_EQ(run.run(doc, "orv-no-such-user", "ColorModel=Gray Cabt=2.5 Cact=-1"), RunResult::Ok);
    EXPECT_NE(run.output.find(epReplacement()), std::string::npos);
    EXPECT_NE(run.output.find("/epsilon 16#03b5 def\n/eparen 1 def\n"), std::string::npos);
    auto pages = test::renderGray(run.output);
    EXPECT_EQ(pages.size(), 3u);
    for (const auto& page : pages)
        EXPECT_GT(page.dark(), 10);

    // Without brightness or contrast, or for a colour job, "/ep" stays.
    for (const char* options : {"ColorModel=Gray", "ColorModel=CMYK Cabt=2"}) {
        ASSERT_EQ(run.run(doc, "orv-no-such-user", options), RunResult::Ok);
        EXPECT_NE(run.output.find("/ep { pgsave restore showpage } bind def\n"), std::string::npos) << options;
    }
}

TEST(PsProlog, GhostscriptPdfPrologWithEpsilonSurvives)
{
    PsRun run;
    std::string job = test::pdfJob(test::psDocument(3), {"ColorModel=Gray"});
    ASSERT_NE(job.find("/epsilon"), std::string::npos);
    ASSERT_EQ(run.run(job, "orv-no-such-user", "ColorModel=Gray Cabt=3 Wren=True"), RunResult::Ok);
    EXPECT_NE(run.output.find("/epsilon"), std::string::npos);
    EXPECT_EQ(run.output.find(epReplacement()), std::string::npos);
    auto trace = test::renderTrace(run.output);
    EXPECT_EQ(trace.exitStatus, 0) << trace.errors;
    EXPECT_EQ(trace.pages(), 3) << trace.errors;
}

} // namespace
} // namespace orv::ps
