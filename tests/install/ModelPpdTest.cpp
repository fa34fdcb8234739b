// The package's model PPDs as installed: each passes cupstestppd against the
// installed filters, warnings included; the private scheduler lists them,
// makes queues from them with lpadmin -m, and prints through each model's
// route: page ranges, page sets, number-up and copies laid out once, every
// document on the PostScript model through the PostScript filter, raster pages
// compressed as the models ask.

#include "tests/filters/raster/PclDecoder.h"
#include "tests/install/StagedInstall.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/JobImpressions.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv::install {
namespace {

const std::string kModelDir = ORV_MODEL_DIR;
const std::string kPpd4Dir = ORV_TEST_DATA_ROOT "/ppd4";

struct Model {
    std::string file;
    std::string listedAs; // the make and model lpinfo -m shows
};

const std::vector<Model> kModels{
    {"orvalin-cirra-c5260.ppd", "Orvalin Cirra C5260 PS"},
    {"orvalin-cirra-p4550.ppd", "Orvalin Cirra P4550 PDF"},
    {"jxmevo-lumo-m3040.ppd", "JX/MEVO Lumo M3040"},
    {"dalmorin-vesta-c2630.ppd", "Dalmorin Vesta C2630"},
};

// A six-page document, each page saying its number.
std::string sixPageDocument(const test::TempDir& dir)
{
    return dir.write("six.ps", "%!PS-Adobe-3.0\n%%Pages: 6\n%%EndComments\n"
                               "%%Page: 1 1\n/Helvetica findfont 40 scalefont setfont 72 700 moveto (1) show showpage\n"
                               "%%Page: 2 2\n/Helvetica findfont 40 scalefont setfont 72 700 moveto (2) show showpage\n"
                               "%%Page: 3 3\n/Helvetica findfont 40 scalefont setfont 72 700 moveto (3) show showpage\n"
                               "%%Page: 4 4\n/Helvetica findfont 40 scalefont setfont 72 700 moveto (4) show showpage\n"
                               "%%Page: 5 5\n/Helvetica findfont 40 scalefont setfont 72 700 moveto (5) show showpage\n"
                               "%%Page: 6 6\n/Helvetica findfont 40 scalefont setfont 72 700 moveto (6) show showpage\n"
                               "%%EOF\n");
}

std::optional<std::string> toPdf(const test::TempDir& dir, const std::string& ps, const std::string& name = "six.pdf")
{
    const std::string pdf = (dir.path() / name).string();
    test::ProcessSpec gs;
    gs.program = "/usr/bin/gs";
    gs.argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf, ps};
    gs.env = test::filterEnv();
    if (test::runProcess(gs).exitStatus != 0)
        return std::nullopt;
    return pdf;
}

TEST(ModelPpds, InstalledTwiceAndPassCupstestppd)
{
    StagedInstall install;
    ASSERT_EQ(install.result().exitStatus, 0) << install.result().err;
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.file);
        const std::string installed = install.staged(kModelDir + "/" + model.file);
        ASSERT_TRUE(fs::exists(installed));
        EXPECT_EQ(test::readFile(install.staged(kPpd4Dir + "/" + model.file)), test::readFile(installed));

        // Checked against the stage, so the filters its lines name must be installed.
        test::ProcessSpec check;
        check.program = "/usr/bin/cupstestppd";
        // Every warning an error: defaults, translations, sizes, constraints.
        check.argv = {"cupstestppd", "-R", install.root(), "-W", "all", installed};
        check.env = test::filterEnv();
        test::ProcessResult r = test::runProcess(check);
        EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
        EXPECT_TRUE(r.out.starts_with(installed + ": PASS\n")) << r.out;
        EXPECT_EQ(r.out.find("WARN"), std::string::npos) << r.out;
    }
}

// A list that shows one text twice leaves the user guessing: every choice of
// an option has a text of its own, in English and in every language the PPD
// names in *cupsLanguages. libcups keeps the translations of the locale's
// language only, so they are read from the file's lines.
TEST(ModelPpds, EveryChoiceHasATextOfItsOwnInEveryLanguage)
{
    StagedInstall install;
    ASSERT_EQ(install.result().exitStatus, 0) << install.result().err;
    const std::regex translation(R"(^\*([a-z]{2})\.([A-Za-z0-9]+) ([^/:]+)/([^:]*):)");
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.file);
        const std::string path = install.staged(kModelDir + "/" + model.file);
        // language -> "Keyword Choice" -> text
        std::map<std::string, std::map<std::string, std::string>> texts;
        std::istringstream lines(test::readFile(path));
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, translation) && m[2] != "Translation")
                texts[m[1]][m[2].str() + " " + m[3].str()] = m[4];
        }

        ppd_file_t* ppd = ppdOpenFile(path.c_str());
        ASSERT_NE(ppd, nullptr);
        ppd_attr_t* languages = ppdFindAttr(ppd, "cupsLanguages", nullptr);
        ASSERT_TRUE(languages && languages->value) << "no *cupsLanguages line";
        std::vector<std::string> names{""}; // "" is the PPD's own English
        std::istringstream words(languages->value);
        for (std::string language; words >> language;)
            names.push_back(language);
        ASSERT_GT(names.size(), 1u);

        for (ppd_option_t* option = ppdFirstOption(ppd); option; option = ppdNextOption(ppd)) {
            for (const std::string& language : names) {
                std::map<std::string, std::string> seen; // text -> choice
                for (int i = 0; i < option->num_choices; ++i) {
                    const ppd_choice_t& choice = option->choices[i];
                    // libcups's own choice for a custom value is translated by the
                    // *ll.CustomKeyword line, or (PageRegion's) not at all.
                    if (std::string_view(choice.choice) == "Custom" &&
                        (!choice.code || ppdFindCustomOption(ppd, option->keyword)))
                        continue;
                    std::string text = choice.text;
                    if (!language.empty()) {
                        auto t = texts[language].find(std::string(option->keyword) + " " + choice.choice);
                        ASSERT_NE(t, texts[language].end()) << language << "." << option->keyword << " " << choice.choice;
                        text = t->second;
                    }
                    auto [it, fresh] = seen.emplace(text, choice.choice);
                    EXPECT_TRUE(fresh) << language << " " << option->keyword << ": " << it->second << " and "
                                       << choice.choice << " both read \"" << text << "\"";
                }
            }
        }
        ppdClose(ppd);
    }
}

// Queues made from the installed models under the private scheduler.
class ModelQueues : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_install.result().exitStatus, 0) << m_install.result().err;
        std::string why;
        m_cupsd = test::Cupsd::start({{{"orvfilter_pdf_E", m_install.filter("orvfilter_pdf_E")},
                                       {"orvfilter_E", m_install.filter("orvfilter_E")},
                                       {"orvfilter_ras_E", m_install.filter("orvfilter_ras_E")}},
                                      {},
                                      fs::path(m_install.staged(kModelDir)).parent_path().string()},
                                     &why);
        if (!m_cupsd)
            GTEST_SKIP() << why;
        m_ps = sixPageDocument(m_cupsd->dir());
        m_pdf = toPdf(m_cupsd->dir(), m_ps);
        if (!m_pdf)
            GTEST_SKIP() << "Ghostscript cannot make the test document";
    }

    // Prints and returns the device file's bytes.
    std::string print(const std::string& queue, const std::string& device, const std::string& file,
                      const std::vector<std::string>& options, const std::string& user = {})
    {
        test::writeFile(device, "");
        auto id = m_cupsd->print(queue, file, user.empty() ? m_user : user, "Model", options);
        if (!id) {
            ADD_FAILURE() << m_cupsd->lastError();
            return {};
        }
        m_lastJob = *id;
        EXPECT_EQ(m_cupsd->waitForJob(*id), "completed") << m_cupsd->errorLog();
        return test::readFile(device);
    }

    StagedInstall m_install;
    std::unique_ptr<test::Cupsd> m_cupsd;
    std::string m_user = test::uniqueUserName("orvmodel");
    int m_lastJob = 0; // the job print sent last
    std::string m_ps;
    std::optional<std::string> m_pdf;
};

TEST_F(ModelQueues, ListedAndMadeByName)
{
    test::ProcessResult listed = m_cupsd->client("lpinfo", {"-m"});
    ASSERT_EQ(listed.exitStatus, 0) << listed.err;
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.file);
        EXPECT_NE(listed.out.find("orvalin/" + model.file + " " + model.listedAs + "\n"), std::string::npos)
            << listed.out;
        ASSERT_TRUE(m_cupsd->addModelQueue("Q" + std::to_string(&model - kModels.data()), "orvalin/" + model.file))
            << m_cupsd->lastError();
    }
}

struct RouteCase {
    std::string name;
    std::vector<std::string> options;
    int sheets;              // pages the device receives
    std::string pjl;         // a header line the filter writes
    int counted = 0;         // pages the scheduler counts: each page the device gets, times its copies
};

const std::vector<RouteCase> kPdfRouteCases{
    {"AllPages", {}, 6, "@PJL SET LPARM:PDF OMULTIPAGE=ONE\n", 6},
    {"PageRanges", {"page-ranges=2-3"}, 2, "@PJL SET QTY=1\n", 2},
    {"OddPages", {"page-set=odd"}, 3, "@PJL SET QTY=1\n", 3},
    {"NumberUpOnce", {"number-up=2"}, 3, "@PJL SET LPARM:PDF OMULTIPAGE=ONE\n", 3},
    {"NumberUpFour", {"number-up=4"}, 2, "@PJL SET LPARM:PDF OMULTIPAGE=ONE\n", 2},
    {"CopiesByTheDevice", {"copies=2"}, 6, "@PJL SET QTY=2\n", 12},
    // pdftopdf collates copies itself (the device's collation is an option of
    // its own, Coll) and leaves one copy to the device.
    {"CollatedCopies", {"copies=2", "collate=true"}, 12, "@PJL SET QTY=1\n", 12},
    {"UncollatedCopies", {"copies=2", "Coll=False"}, 6, "@PJL SET COPIES=2\n", 12},
};

// The PDF-only model: pdftopdf, then orvfilter_pdf_E.
TEST_F(ModelQueues, PdfRouteLaysOutPagesOnce)
{
    auto device = m_cupsd->addModelQueue("Pdf", "orvalin/orvalin-cirra-p4550.ppd");
    ASSERT_TRUE(device) << m_cupsd->lastError();
    for (const RouteCase& c : kPdfRouteCases) {
        SCOPED_TRACE(c.name);
        const std::string out = print("Pdf", *device, *m_pdf, c.options);
        ASSERT_TRUE(out.starts_with("\033%-12345X@PJL")) << out.substr(0, 200);
        EXPECT_NE(out.find(c.pjl), std::string::npos) << out.substr(0, out.find("%PDF"));
        EXPECT_EQ(test::pjlJobFramingProblem(out), "");
        const std::string pdf = m_cupsd->dir().write("out.pdf", pdfOf(out));
        EXPECT_EQ(renderedPages(pdf), c.sheets);
        EXPECT_EQ(m_cupsd->loggedPages(m_lastJob), c.counted) << m_cupsd->pageLog();
    }
    // A page tree that claims another count than it holds, sent past
    // pdftopdf (which refuses such a tree): the pages it holds are counted.
    const std::string six = test::readFile(*m_pdf);
    const std::size_t count = six.find("/Count 6");
    ASSERT_NE(count, std::string::npos);
    for (const char* claim : {"0", "9"}) {
        SCOPED_TRACE(std::string("claims ") + claim);
        std::string lying = six;
        lying.replace(count, 8, std::string("/Count ") + claim);
        const std::string file = m_cupsd->dir().write("claims.pdf", lying);
        print("Pdf", *device, file, {"document-format=application/vnd.cups-pdf"});
        EXPECT_EQ(m_cupsd->loggedPages(m_lastJob), 6) << m_cupsd->pageLog();
        const std::string warning = "[Job " + std::to_string(m_lastJob) + "] The page tree claims " + claim +
                                    " pages and holds 6; 6 counted";
        EXPECT_NE(m_cupsd->errorLog().find(warning), std::string::npos) << m_cupsd->errorLog();
    }
}

// The PostScript model has one road: whatever the document, CUPS's own
// converters make PostScript of it and orvfilter_E writes the device stream,
// so what the PostScript filter draws (the watermark here) reaches every job.
TEST_F(ModelQueues, PostScriptModelTakesEveryDocumentToThePostScriptFilter)
{
    auto device = m_cupsd->addModelQueue("Ps", "orvalin/orvalin-cirra-c5260.ppd");
    ASSERT_TRUE(device) << m_cupsd->lastError();
    const std::string png = (m_cupsd->dir().path() / "red.png").string();
    test::ProcessSpec gs;
    gs.program = "/usr/bin/gs";
    gs.argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=png16m", "-g60x40", "-sOutputFile=" + png,
               "-c", "1 0 0 setrgbcolor 0 0 60 40 rectfill showpage"};
    gs.env = test::filterEnv();
    ASSERT_EQ(test::runProcess(gs).exitStatus, 0);
    const std::string text = m_cupsd->dir().write("plain.txt", "A plain text job.\nSecond line.\n");
    for (const std::string& document : {*m_pdf, png, text, m_ps}) {
        SCOPED_TRACE(document);
        const std::string out = print("Ps", *device, document, {"Wren=True", "Wtxt=Proof"});
        EXPECT_NE(out.find("@PJL COMMENT Orvfilter 4\n"), std::string::npos) << out.substr(0, 2000);
        EXPECT_NE(out.find("@PJL ENTER LANGUAGE=POSTSCRIPT\n"), std::string::npos) << out.substr(0, 2000);
        EXPECT_NE(out.find("/WMTEXT (Proof) put"), std::string::npos);
        EXPECT_EQ(out.find("LANGUAGE=PDF"), std::string::npos);
        EXPECT_EQ(test::pjlJobFramingProblem(out), "");
        EXPECT_GE(renderedPages(*device), 1);
    }
    EXPECT_EQ(m_cupsd->errorLog().find("orvfilter_pdf_E"), std::string::npos);
}

// A job sent as CUPS's own PostScript (application/vnd.cups-postscript, which
// the model takes as it stands) goes to orvfilter_E with no filter before it,
// so the scheduler hands it the job as a file: it prints as any other.
TEST_F(ModelQueues, PostScriptModelPrintsAJobSentAsCupsPostScript)
{
    auto device = m_cupsd->addModelQueue("Ps", "orvalin/orvalin-cirra-c5260.ppd");
    ASSERT_TRUE(device) << m_cupsd->lastError();
    const std::size_t logBefore = m_cupsd->errorLog().size();
    const std::string out = print("Ps", *device, m_ps, {"document-format=application/vnd.cups-postscript"});
    EXPECT_NE(out.find("@PJL ENTER LANGUAGE=POSTSCRIPT\n%!PS-Adobe-3.0\n"), std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(renderedPages(*device), 6);
    EXPECT_EQ(m_cupsd->errorLog().substr(logBefore).find("pstops"), std::string::npos);
}

// The PostScript model's PostScript road: pstops, then orvfilter_E.
TEST_F(ModelQueues, PostScriptRouteLaysOutPagesOnce)
{
    auto device = m_cupsd->addModelQueue("Ps", "orvalin/orvalin-cirra-c5260.ppd");
    ASSERT_TRUE(device) << m_cupsd->lastError();
    const std::vector<RouteCase> cases{
        {"AllPages", {}, 6, "@PJL ENTER LANGUAGE=POSTSCRIPT\n", 6},
        {"PageRanges", {"page-ranges=2-3"}, 2, "@PJL ENTER LANGUAGE=POSTSCRIPT\n", 2},
        {"NumberUp", {"number-up=2"}, 3, "@PJL ENTER LANGUAGE=POSTSCRIPT\n", 3},
        // The device makes these copies (NumCopies in the setup).
        {"Copies", {"copies=2"}, 6, "@PJL ENTER LANGUAGE=POSTSCRIPT\n", 12},
        {"CollatedCopies", {"copies=2", "collate=true"}, 12, "@PJL ENTER LANGUAGE=POSTSCRIPT\n", 12},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = print("Ps", *device, m_ps, c.options);
        EXPECT_NE(out.find(c.pjl), std::string::npos) << out.substr(0, 2000);
        // The model has no job-control code: the filter's own end closes the job.
        EXPECT_EQ(test::pjlJobFramingProblem(out), "");
        EXPECT_EQ(renderedPages(*device), c.sheets);
        EXPECT_EQ(m_cupsd->loggedPages(m_lastJob), c.counted) << m_cupsd->pageLog();
    }
}

// The raster models: pdftopdf, a rasteriser, then orvfilter_ras_E.
TEST_F(ModelQueues, RasterRoutesLayOutPagesOnce)
{
    struct RasterModel {
        std::string file;
        std::string resolution;
    };
    for (const RasterModel& model : {RasterModel{"jxmevo-lumo-m3040.ppd", "@PJL SET RESOLUTION=600\r\n"},
                                     RasterModel{"dalmorin-vesta-c2630.ppd", "@PJL SET RESOLUTION=300\r\n"}}) {
        auto device = m_cupsd->addModelQueue("Ras", "orvalin/" + model.file);
        ASSERT_TRUE(device) << m_cupsd->lastError();
        // With the pages the scheduler counts: each page the device gets, as
        // many times as the device copies it.
        const std::vector<std::pair<RouteCase, int>> cases{
            {{"AllPages", {}, 6, model.resolution}, 6},
            {{"PageRanges", {"page-ranges=2-3"}, 2, model.resolution}, 2},
            {{"NumberUp", {"number-up=2"}, 3, model.resolution}, 3},
            {{"Copies", {"copies=2"}, 6, "@PJL SET QTY=2\n"}, 12},
            {{"CollatedCopies", {"copies=2", "collate=true"}, 12, "@PJL SET QTY=1\n"}, 12},
        };
        for (const auto& [c, counted] : cases) {
            SCOPED_TRACE(model.file + " " + c.name);
            const std::string out = print("Ras", *device, *m_pdf, c.options);
            EXPECT_NE(out.find(c.pjl), std::string::npos) << out.substr(0, 1000);
            raster::test::DecodedJob decoded = raster::test::decodePcl(out);
            EXPECT_EQ(decoded.error, "");
            EXPECT_EQ(decoded.pages.size(), static_cast<std::size_t>(c.sheets));
            EXPECT_EQ(test::pjlJobFramingProblem(out), "");
            EXPECT_EQ(m_cupsd->loggedPages(m_lastJob), counted) << m_cupsd->pageLog();
        }
    }
}

// The scheduler counts every page on every model, as its page log, the job's
// impressions and page quotas read it: a three-page PDF with two copies is six
// pages, and a queue's page limit refuses the job after the one that passed it.
TEST_F(ModelQueues, EveryModelCountsPagesAndKeepsItsPageQuota)
{
    const std::string threePages = m_cupsd->dir().write(
        "three.ps", "%!PS\n/Helvetica findfont 40 scalefont setfont\n"
                    "1 1 3 { /n exch def 72 700 moveto (Page ) show n 1 string cvs show showpage } for\n");
    const std::optional<std::string> pdf = toPdf(m_cupsd->dir(), threePages, "three.pdf");
    ASSERT_TRUE(pdf);
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.file);
        const std::string queue = "Quota" + std::to_string(&model - kModels.data());
        auto device = m_cupsd->addModelQueue(queue, "orvalin/" + model.file);
        ASSERT_TRUE(device) << m_cupsd->lastError();
        const test::ProcessResult limit =
            m_cupsd->client("lpadmin", {"-p", queue, "-o", "job-page-limit=5", "-o", "job-quota-period=86400"});
        ASSERT_EQ(limit.exitStatus, 0) << limit.err;

        if (model.file == "orvalin-cirra-c5260.ppd") {
            // A PostScript job (another user's, under the same limit) counts too.
            print(queue, *device, m_ps, {"copies=2"}, m_user + "ps");
            EXPECT_EQ(m_cupsd->loggedPages(m_lastJob), 12) << m_cupsd->pageLog();
            EXPECT_EQ(test::impressionsCompleted(*m_cupsd, m_lastJob), 12);
        }
        print(queue, *device, *pdf, {"copies=2"});
        EXPECT_EQ(m_cupsd->loggedPages(m_lastJob), 6) << m_cupsd->pageLog();
        EXPECT_EQ(test::impressionsCompleted(*m_cupsd, m_lastJob), 6);
        // Six pages printed against a limit of five: the next job is refused.
        EXPECT_FALSE(m_cupsd->print(queue, *pdf, m_user, "Model", {"copies=2"}));
        EXPECT_NE(m_cupsd->lastError().find("Quota limit reached"), std::string::npos) << m_cupsd->lastError();
    }
}

// The raster models ask the rasteriser for PackBits rows: a text page goes out
// as a fraction of its raw size and decodes to the pixels the same model sends
// raw (its PPD without the request).
TEST_F(ModelQueues, RasterPagesGoOutCompressed)
{
    for (const std::string model : {"jxmevo-lumo-m3040.ppd", "dalmorin-vesta-c2630.ppd"}) {
        SCOPED_TRACE(model);
        auto device = m_cupsd->addModelQueue("Packed", "orvalin/" + model);
        ASSERT_TRUE(device) << m_cupsd->lastError();
        std::string text = test::readFile(m_install.staged(kModelDir + "/" + model));
        for (std::size_t at = text.find("/cupsCompression 2"); at != std::string::npos;
             at = text.find("/cupsCompression 2"))
            text.erase(at, std::string("/cupsCompression 2").size());
        auto rawDevice = m_cupsd->addQueue("Raw", m_cupsd->dir().write("raw.ppd", text));
        ASSERT_TRUE(rawDevice) << m_cupsd->lastError();

        const std::string packed = print("Packed", *device, *m_pdf, {"page-ranges=1"});
        const std::string raw = print("Raw", *rawDevice, *m_pdf, {"page-ranges=1"});
        EXPECT_NE(packed.find("\033*b2M"), std::string::npos);
        EXPECT_EQ(raw.find("\033*b2M"), std::string::npos);
        EXPECT_LT(packed.size() * 10, raw.size()) << packed.size() << " against " << raw.size();

        const raster::test::DecodedJob a = raster::test::decodePcl(packed);
        const raster::test::DecodedJob b = raster::test::decodePcl(raw);
        ASSERT_EQ(a.error, "");
        ASSERT_EQ(b.error, "");
        ASSERT_EQ(a.pages.size(), 1u);
        ASSERT_EQ(b.pages.size(), 1u);
        const raster::test::DecodedPage& p = a.pages[0];
        const raster::test::DecodedPage& q = b.pages[0];
        EXPECT_EQ(p.compression, 2);
        EXPECT_EQ(q.compression, 0);
        ASSERT_EQ(p.width, q.width);
        ASSERT_EQ(p.height, q.height);
        std::size_t rowBytes = 0;
        for (const auto& row : q.rows)
            rowBytes = std::max(rowBytes, row.size());
        ASSERT_GT(rowBytes, 0u);
        std::size_t inked = 0;
        for (unsigned y = 0; y < q.height; ++y) {
            const raster::test::Bytes expected = q.row(y, rowBytes);
            ASSERT_EQ(p.row(y, rowBytes), expected) << "row " << y;
            inked += std::any_of(expected.begin(), expected.end(), [&](std::uint8_t v) { return v != expected[0]; });
        }
        EXPECT_GT(inked, 0u); // the page's text is there
    }
}

} // namespace
} // namespace orv::install
