// A custom watermark prints as typed: accented letters and the typographic
// punctuation read back from the rendered page (Ghostscript's txtwrite) as
// the text the user typed, in every watermark font the model offers and on
// every route a job takes to the filter; a character no watermark font shows
// prints as "?", never as its bytes.

#include "common/Ppd.h"
#include "tests/filters/postscript/PsRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::ps {
namespace {

using test::PsRun;

const std::string kModelPpd = ORV_TEST_MODEL_PPDS "/orvalin-cirra-c5260.ppd";

// Texts as users type them, in several languages, with the characters a
// PostScript string must escape.
const char* const kTypedTexts[] = {
    "Büro",
    "Entwurf – überarbeitung",
    "Größe: ÄÖÜ äöü ß",
    "Brouillon « déjà » ça, Œuvre",
    "Cœur d’été – naïf ÉÈÊ",
    "¡Señal! ¿Año? Ñandú",
    "Atenção: coração, pão, avó",
    "– — ‘ ’ “ ” „ € …",
    "(x) \\ y) %",
};

// The lines of a page's text, each without the blanks around it.
std::vector<std::string> trimmedLines(const std::string& page)
{
    std::vector<std::string> lines;
    std::istringstream in(page);
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \r");
        const auto last = line.find_last_not_of(" \r");
        lines.push_back(first == std::string::npos ? "" : line.substr(first, last - first + 1));
    }
    return lines;
}

bool pageShows(const std::string& page, const std::string& text)
{
    for (const std::string& line : trimmedLines(page)) {
        if (line == text)
            return true;
    }
    return false;
}

// The model's watermark fonts: every choice of its font option.
std::vector<std::string> modelFonts()
{
    std::vector<std::string> fonts;
    PpdHandle ppd = openPpdWithDefaults(kModelPpd.c_str());
    ppd_option_t* option = ppd ? ppdFindOption(ppd.get(), "Wfnt") : nullptr;
    for (int i = 0; option && i < option->num_choices; ++i)
        fonts.emplace_back(option->choices[i].choice);
    return fonts;
}

class PsWatermarkText : public test::LocalAccountSuite {
protected:
    // The job printed for the local account with its settings file; the text of each page.
    std::vector<std::string> printed(const std::string& job, const std::string& cfg,
                                     const std::string& options = "Wren=True")
    {
        PsRun run;
        orv::test::UserFiles files(run.root.str(), s_account->name());
        files.write("Office.cfg", cfg);
        EXPECT_EQ(run.run(job, s_account->name(), options), RunResult::Ok) << run.log.text();
        m_output = run.output;
        return test::renderText(run.output);
    }
    std::string m_output;
};

TEST_F(PsWatermarkText, TypedTextPrintsInEveryModelFont)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    const std::vector<std::string> fonts = modelFonts();
    ASSERT_GE(fonts.size(), 3u);
    for (const std::string& font : fonts) {
        const std::string job = test::pstopsJob(test::psDocument(1), "Wren=True Wang=A0 Wsze=S24 Wfnt=" + font,
                                                "Report", "alice", kModelPpd);
        for (const char* text : kTypedTexts) {
            const auto pages = printed(job, std::string("CustomWatermarkSet=") + text + "\n");
            ASSERT_EQ(pages.size(), 1u) << font << ' ' << text;
            EXPECT_TRUE(pageShows(pages[0], text)) << font << ": " << text << " read back as\n" << pages[0];
        }
    }
}

// A PDF reaches the filter through pdftops (Ghostscript's ps2write or
// poppler), whose setup runs in a dictionary of its own.
TEST_F(PsWatermarkText, TypedTextPrintsOnEveryRoute)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    const auto jobs = test::jobsByEveryRoute(test::psDocument(2), {"Wren=True", "Wang=A0", "Wsze=S24"}, kModelPpd);
    for (const auto& r : jobs) {
        for (const char* text : {"Entwurf – überarbeitung", "Cœur d’été – naïf ÉÈÊ", "– — ‘ ’ “ ” „ € …"}) {
            const auto pages = printed(r.job, std::string("CustomWatermarkSet=") + text + "\n");
            ASSERT_EQ(pages.size(), 2u) << r.route << ' ' << text;
            for (const auto& page : pages)
                EXPECT_TRUE(pageShows(page, text)) << r.route << ": " << text << " read back as\n" << page;
        }
    }
}

// A settings file written by hand may hold what the application refuses:
// each character no watermark font shows, and each byte that is no UTF-8,
// prints as "?"; the job carries no byte of it.
TEST_F(PsWatermarkText, UnprintableCharactersPrintAsQuestionMarks)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    const std::string job = test::pstopsJob(test::psDocument(1), "Wren=True Wang=A0 Wsze=S24", "Report", "alice",
                                            kModelPpd);
    struct Case {
        std::string stored, printed;
    } cases[] = {
        {"Ωmega 日本 ok", "?mega ?? ok"},
        {"B\xFCro \xC3", "B?ro ?"},    // Latin-1 bytes and a cut character: no UTF-8
        {"a\tb\x7F" "c", "a?b?c"},       // control characters
        {"x\xF0\x9F\x98\x80y", "x?y"},   // four bytes of one character, one "?"
    };
    for (const auto& c : cases) {
        const auto pages = printed(job, "CustomWatermarkSet=" + c.stored + "\n");
        ASSERT_EQ(pages.size(), 1u) << c.stored;
        EXPECT_TRUE(pageShows(pages[0], c.printed)) << c.stored << " read back as\n" << pages[0];
        for (char byte : m_output.substr(m_output.find("%%EndComments")))
            ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << c.stored << ": the job holds a byte of the text";
    }
}

// The job's own Wtxt is read as cupsParseOptions reads the options text,
// quotes and backslashes taken away; never from another option's name or
// value that holds the word, whatever the order.
TEST_F(PsWatermarkText, JobsOwnWtxtByItsWholeNameAndValue)
{
    if (!s_account->available())
        GTEST_SKIP() << s_account->why();
    struct Case {
        std::string options, printed, notPrinted;
    } cases[] = {
        {"Wren=True Wtxt=Confidential JobName=Custom.NoWtxtHere", "Confidential", "NoWtxtHere"},
        {"Wren=True JobName=Custom.NoWtxtHere number-up=1", "Draft", "1"},
        {"number-up=1 Wren=True Wtxt=Custom.Quarterly", "Quarterly", "1"},
        {"Wren=True Wtxt=\"Custom.Internal use\"", "Internal use", "Internal"},
        {"Wren=True Wtxt='Custom.It\\'s mine'", "It's mine", "It"},
        {"Wren=True Wtxt=Custom.Say\\ \\\"hi\\\"\\ (twice)\\ \\\\o/", "Say \"hi\" (twice) \\o/", "Say"},
        {"Wren=True Wtxt=Custom.Entwurf\\ \xE2\x80\x93\\ \xC3\xBC" "berarbeitung", "Entwurf – überarbeitung", ""},
        // At most 63 bytes, never half a character.
        {"Wren=True Wtxt=Custom." + std::string(62, 'x') + "\xC3\xA9", std::string(62, 'x'), ""},
        // Names in any case, as libcups and pstops read them.
        {"wren=True wtxt=Custom.Secret", "Secret", "Custom"},
        // A custom text is the text, even that of a choice; an empty one is
        // none, so the default prints: never the custom choice's "Custom".
        {"Wren=True Wtxt=Custom.Final", "Final", "Custom"},
        {"Wren=True Wtxt=Custom.", "Draft", "Custom"},
        {"Wren=True Wtxt={Text=Braced}", "Braced", "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string job = test::pstopsJob(test::psDocument(1), c.options + " Wang=A0 Wsze=S24", "Report",
                                                "alice", kModelPpd);
        const auto pages = printed(job, "", c.options);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(pageShows(pages[0], c.printed)) << pages[0];
        if (!c.notPrinted.empty()) {
            EXPECT_FALSE(pageShows(pages[0], c.notPrinted)) << pages[0];
        }
    }
}

} // namespace
} // namespace orv::ps
