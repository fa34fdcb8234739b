// Which queues each edition lists, which settings become lpoptions defaults,
// and where a queue's PPD is read from.

#include "settings/core/LpoptionsPlan.h"
#include "settings/core/PrinterList.h"
#include "settings/core/QueuePpd.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/QueuePpds.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

using orv::test::QueuePpdSpec;
using orv::test::TempDir;

const char* const kPs = "application/vnd.cups-postscript 0 orvfilter_E";
const char* const kPdf = "application/pdf 0 orvfilter_pdf_E";
const char* const kRaster = "application/vnd.cups-raster 0 orvfilter_ras_E";

struct ListingCase {
    const char* name;
    QueuePpdSpec ppd;
    int maker, firstPartner, secondPartner; // rows per edition; another name lists none
};

QueuePpdSpec spec(std::string manufacturer, std::string deviceId, std::vector<std::string> filters,
                  std::vector<std::string> filters2 = {})
{
    QueuePpdSpec s;
    s.manufacturer = std::move(manufacturer);
    s.deviceId = std::move(deviceId);
    s.filters = std::move(filters);
    s.filters2 = std::move(filters2);
    return s;
}

const ListingCase kListing[] = {
    {"MakersPostScriptModel", spec("Orvalin", "MFG:Orvalin;MDL:S500;", {kPs}), 1, 0, 0},
    {"TwoFilterLinesTwoRows", spec("Orvalin", "MFG:Orvalin;MDL:S500;", {kPs, kPdf}), 2, 0, 0},
    {"OtherFilterLinesDoNotCount",
     spec("Orvalin", "MFG:Orvalin;", {"application/vnd.cups-raster 0 rastertopclx", kRaster}), 1, 0, 0},
    {"NoPackageFilter", spec("Orvalin", "MFG:Orvalin;", {"application/vnd.cups-raster 0 rastertopclx"}), 0, 0, 0},
    // The maker's manufacturer with the partner's device ID goes to the partner.
    {"MakersPpdWithPartnersId", spec("Orvalin", "MFG:MEVO;MDL:R300;", {kRaster}), 0, 1, 0},
    {"PartnerModel", spec("JX/MEVO", "MFG:MEVO;MDL:R300;", {kRaster}), 0, 1, 0},
    {"SecondPartnerModel", spec("JX/MEVO", "MFG:DALMORIN;MDL:P400;", {kPdf}), 0, 0, 1},
    {"BothMakersInTheId", spec("Orvalin", "MFG:MEVO;CMT:MFG:Orvalin;", {kPs}), 1, 1, 0},
    // The manufacturer decides first, whatever the device ID says.
    {"AnotherMaker", spec("Acme", "MFG:Orvalin;", {kPs, kPdf}), 0, 0, 0},
    {"SecondPartnerAsManufacturer", spec("DALMORIN", "MFG:DALMORIN;", {kPdf}), 0, 0, 0},
    // The second partner's model carries its own maker.
    {"SecondPartnersOwnMaker", spec("Dalmorin", "MFG:DALMORIN;MDL:Vesta C2630;", {kRaster}), 0, 0, 1},
    {"SecondPartnersMakerWithTheMakersId", spec("Dalmorin", "MFG:Orvalin;", {kPs}), 1, 0, 0},
    {"ManufacturerComparedWithCase", spec("orvalin", "MFG:Orvalin;", {kPs}), 0, 0, 0},
    {"NoDeviceId", spec("Orvalin", "", {kPs, kPdf}), 0, 0, 0},
    {"DeviceIdComparedWithCase", spec("Orvalin", "MFG:ORVALIN;", {kPs}), 0, 0, 0},
    // Where a PPD has *cupsFilter2 lines, libcups (and so the scheduler) uses
    // those alone, and so does the list.
    {"Filter2LinesOnly", spec("Orvalin", "MFG:Orvalin;", {}, {"application/vnd.cups-pdf application/pdf 0 orvfilter_pdf_E"}),
     1, 0, 0},
    {"Filter2LinesReplaceFilterLines",
     spec("Orvalin", "MFG:Orvalin;", {kPs, kPdf}, {"application/vnd.cups-pdf application/pdf 0 orvfilter_pdf_E"}), 1,
     0, 0},
};

TEST(PrinterList, RowsPerEditionFromManufacturerFiltersAndDeviceId)
{
    TempDir dir("orvlisting");
    for (const ListingCase& c : kListing) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(std::string(c.name) + ".ppd", orv::test::queuePpdText(c.ppd));
        orv::PpdHandle ppd(ppdOpenFile(path.c_str()));
        ASSERT_TRUE(ppd);
        EXPECT_EQ(listingRowCount(ppd.get(), Edition::Maker), c.maker);
        EXPECT_EQ(listingRowCount(ppd.get(), Edition::FirstPartner), c.firstPartner);
        EXPECT_EQ(listingRowCount(ppd.get(), Edition::SecondPartner), c.secondPartner);
        EXPECT_EQ(listingRowCount(ppd.get(), Edition::Other), 0);
        // The first lines never rule out a PPD that lists; another maker's they do.
        const PpdHead head = readPpdHead(q(path), kPpdSizeLimit);
        const bool packageMaker =
            c.ppd.manufacturer == "Orvalin" || c.ppd.manufacturer == "JX/MEVO" || c.ppd.manufacturer == "Dalmorin";
        EXPECT_TRUE(!c.maker || headMayList(head, Edition::Maker));
        EXPECT_TRUE(packageMaker || !headMayList(head, Edition::Maker));
        EXPECT_TRUE(!c.firstPartner || headMayList(head, Edition::FirstPartner));
        EXPECT_TRUE(!c.secondPartner || headMayList(head, Edition::SecondPartner));
        EXPECT_FALSE(headMayList(head, Edition::Other));
    }
    EXPECT_EQ(listingRowCount(nullptr, Edition::Maker), 0);
}

// What one queue gets in the list from what the scheduler hands out: a queue
// that may be the edition's is never left out without a word. It is listed,
// marked, when its PPD cannot be fetched, opened, read or parsed, or its first
// lines are cut off and the parse gives no row; a queue without a PPD and
// another maker's (whole first lines) are not the edition's and get no row.
TEST(PrinterList, NoQueueOfTheEditionIsLeftOutUnsaid)
{
    TempDir dir("orvrows");
    const std::string model = orv::test::queuePpdText(spec("Orvalin", "MFG:Orvalin;MDL:S500;", {kPs}));
    const std::string head = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n";
    std::string unquotedAcme = orv::test::queuePpdText(spec("Acme", "MFG:Acme;", {kPs}));
    unquotedAcme.replace(unquotedAcme.find("\"Acme\""), 6, "Acme");
    struct Case {
        const char* name;
        PpdFetch fetch;
        std::optional<std::string> text; // the copy's text; none: a copy that cannot be opened
        QueueRows expected;
    };
    const Case cases[] = {
        {"OwnModel", PpdFetch::Copy, model, {1, false}},
        {"AnotherMaker", PpdFetch::Copy, orv::test::queuePpdText(spec("Acme", "MFG:Acme;", {kPs})), {0, false}},
        {"AnotherEdition", PpdFetch::Copy, orv::test::queuePpdText(spec("JX/MEVO", "MFG:MEVO;", {kRaster})), {0, false}},
        {"NoPpdAtTheScheduler", PpdFetch::NoPpd, std::nullopt, {0, false}},
        {"NoCopy", PpdFetch::Failed, std::nullopt, {1, true}},
        {"UnreadableCopy", PpdFetch::Copy, std::nullopt, {1, true}},
        {"EmptyCopy", PpdFetch::Copy, "", {1, true}},
        {"HeadCutOffInTheManufacturer", PpdFetch::Copy, head + "*Manufacturer: \"Orva", {1, true}},
        {"HeadCutOffInTheDeviceId", PpdFetch::Copy, head + "*Manufacturer: \"Orvalin\"\n*1284DeviceID: \"MFG:Or", {1, true}},
        {"NoManufacturerLine", PpdFetch::Copy, head + "*ModelName: \"S500\"\n", {1, true}},
        // A line longer than the parser takes.
        {"DamagedAfterTheHead", PpdFetch::Copy, model + "*OrvNote: \"" + std::string(300000, 'x') + "\"\n", {1, true}},
        // What the parser takes is listed as it gives rows.
        {"CutOffAfterTheHead", PpdFetch::Copy, model.substr(0, model.find("*OpenUI")) + "*OpenUI *Dup", {1, false}},
        // Whole first lines of another maker decide without a parse, whatever follows.
        {"AnotherMakerCutOffLater", PpdFetch::Copy, head + "*Manufacturer: \"Acme\"\n*OpenUI *Dup", {0, false}},
        {"UnquotedManufacturerOfAnotherMaker", PpdFetch::Copy, unquotedAcme, {0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.path() / "missing.ppd";
        if (c.text)
            path = dir.write(std::string(c.name) + ".ppd", *c.text);
        bool used = false;
        const PpdFetcher fetch = [&](const std::string& queue, const std::function<void(const std::string&)>& use) {
            EXPECT_EQ(queue, "office");
            if (c.fetch == PpdFetch::Copy) {
                used = true;
                use(path);
            }
            return c.fetch;
        };
        PpdTextRows known;
        const QueueRows rows = rowsOfQueue("office", Edition::Maker, fetch, known);
        EXPECT_EQ(rows.rows, c.expected.rows);
        EXPECT_EQ(rows.ppdUnreadable, c.expected.ppdUnreadable);
        EXPECT_EQ(used, c.fetch == PpdFetch::Copy);
        // Every row the queue gets carries its mark into the list.
        cups_dest_t* dests = nullptr;
        const int count = cupsAddDest("office", nullptr, 0, &dests);
        const PrinterListing listing = listPrinters(Edition::Maker, DestinationList(count, dests, true), fetch);
        EXPECT_EQ(listing.rows.size(), c.expected.rows);
        for (const PrinterRow& row : listing.rows)
            EXPECT_EQ(row.ppdUnreadable, c.expected.ppdUnreadable);
        EXPECT_TRUE(listing.names.contains(QStringLiteral("office")));
    }
}

// Each shipped model is one row, in its own edition's list only.
TEST(PrinterList, EachModelIsOneRowOfItsEdition)
{
    const struct {
        const char* file;
        Edition edition;
    } models[] = {
        {"orvalin-cirra-c5260.ppd", Edition::Maker},
        {"orvalin-cirra-p4550.ppd", Edition::Maker},
        {"jxmevo-lumo-m3040.ppd", Edition::FirstPartner},
        {"dalmorin-vesta-c2630.ppd", Edition::SecondPartner},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.file);
        orv::PpdHandle ppd(ppdOpenFile(orv::test::modelPpdPath(model.file).c_str()));
        ASSERT_TRUE(ppd);
        for (Edition edition : {Edition::Maker, Edition::FirstPartner, Edition::SecondPartner, Edition::Other})
            EXPECT_EQ(listingRowCount(ppd.get(), edition), edition == model.edition ? 1 : 0);
    }
}

// The head is read line by line, a long line's rest skipped, CR alone a line
// end as the parser has it; only the first of each line counts.
TEST(PrinterList, HeadLinesBeforeAnyParse)
{
    TempDir dir("orvhead");
    struct Case {
        const char* name;
        std::string text;
        QByteArray manufacturer, deviceId;
    };
    const Case cases[] = {
        {"Plain", "*PPD-Adobe: \"4.3\"\n*Manufacturer: \"Orvalin\"\n*1284DeviceID: \"MFG:Orvalin;\"\n",
         "\"Orvalin\"", "\"MFG:Orvalin;\""},
        {"CrLineEnds", "*PPD-Adobe: \"4.3\"\r*Manufacturer: \"Acme\"\r*1284DeviceID: \"MFG:Acme;\"\r", "\"Acme\"",
         "\"MFG:Acme;\""},
        {"FirstLineWins", "*Manufacturer: \"Acme\"\n*Manufacturer: \"Orvalin\"\n", "\"Acme\"", ""},
        {"LongLineSkipped", "*% " + std::string(5000, 'x') + "*Manufacturer: \"Orvalin\"\n*Manufacturer: \"Acme\"\n",
         "\"Acme\"", ""},
        {"KeywordMustEnd", "*ManufacturerX: \"Orvalin\"\n", "", ""},
        {"None", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PpdHead head = readPpdHead(q(dir.write("head.ppd", c.text)), kPpdSizeLimit);
        EXPECT_EQ(head.manufacturer, c.manufacturer);
        EXPECT_EQ(head.deviceId, c.deviceId);
    }
    const QString model = q(std::string(ORV_TEST_MODEL_PPDS) + "/orvalin-cirra-c5260.ppd");
    EXPECT_TRUE(headMayList(readPpdHead(model, kPpdSizeLimit), Edition::Maker));
}

TEST(LpoptionsPlan, PpdOptionsWithAValueInPpdOrder)
{
    TempDir dir("orvplan");
    QueuePpdSpec withInstallable;
    withInstallable.installable = true;
    const std::string path = dir.write("q.ppd", orv::test::queuePpdText(withInstallable));
    orv::PpdHandle ppd(ppdOpenFile(path.c_str()));
    ASSERT_TRUE(ppd);

    SettingsMap settings;
    settings.insert(QStringLiteral("Duplex"), QStringLiteral("DuplexNoTumble"));
    // An extra setting added after a page's value is the one that goes out.
    settings.insert(QStringLiteral("Duplex"), QStringLiteral("DuplexTumble"));
    settings.insert(QStringLiteral("PageSize"), QStringLiteral("Letter"));
    settings.insert(QStringLiteral("PageRegion"), QString());
    settings.insert(QStringLiteral("JobDate"), QStringLiteral("true"));
    settings.insert(QStringLiteral("Option18"), QStringLiteral("HardDisk"));
    const QList<LpoptionsSetting> expected{{QStringLiteral("PageSize"), QStringLiteral("Letter")},
                                           {QStringLiteral("Duplex"), QStringLiteral("DuplexTumble")},
                                           {QStringLiteral("Option18"), QStringLiteral("HardDisk")}};
    EXPECT_EQ(lpoptionsSettings(ppd.get(), settings), expected);
    EXPECT_TRUE(lpoptionsSettings(nullptr, settings).isEmpty());
}

// lpoptions gets the user's choices only: a value the PPD does not default to
// is stored; a value at the default is removed when the user's lpoptions hold
// it, else nothing is run for it; what the settings do not name (the user's
// own keys, the installable options) is never touched. The watermark's look
// is a choice only while the watermark is on.
TEST(LpoptionsPlan, StoresChoicesAndRemovesStoredDefaults)
{
    TempDir dir("orvplan");
    QueuePpdSpec spec;
    spec.installable = true;
    spec.lines = {"*OpenGroup: Watermark/Watermark",
                  "*OpenUI *Wren/Watermark: Boolean", "*DefaultWren: False", "*Wren True/On: \"\"",
                  "*Wren False/Off: \"\"", "*CloseUI: *Wren",
                  "*OpenUI *Wtxt/Text: PickOne", "*DefaultWtxt: Draft", "*Wtxt Draft/Draft: \"\"",
                  "*Wtxt Confidential/Confidential: \"\"", "*CloseUI: *Wtxt",
                  "*CloseGroup: Watermark"};
    const std::string path = dir.write("q.ppd", orv::test::queuePpdText(spec));
    orv::PpdHandle ppd(ppdOpenFile(path.c_str()));
    ASSERT_TRUE(ppd);

    struct Case {
        const char* name;
        SettingsMap settings;
        QSet<QString> stored;
        LpoptionsPlan plan;
    };
    const QSet<QString> everything{"PageSize", "PageRegion", "Duplex", "Wren", "Wtxt", "Option18", "sides", "x-note"};
    const Case cases[] = {
        // A first selection: every value at its default, nothing stored.
        {"UntouchedQueue",
         {{"PageSize", "A4"}, {"PageRegion", "A4"}, {"Duplex", "None"}, {"Wren", "False"}, {"Wtxt", "Draft"}},
         {},
         {}},
        {"ChoicesStoredInPpdOrder",
         {{"Duplex", "DuplexTumble"}, {"PageSize", "Letter"}, {"PageRegion", "Letter"}},
         {},
         {{{"PageSize", "Letter"}, {"PageRegion", "Letter"}, {"Duplex", "DuplexTumble"}}, {}}},
        // Set back to the default: removed where stored, the rest left alone.
        {"DefaultsRemovedWhereStored",
         {{"PageSize", "A4"}, {"PageRegion", "A4"}, {"Duplex", "None"}, {"Wren", "False"}},
         {"PageSize", "Duplex", "sides", "x-note", "Option18"},
         {{}, {"PageSize", "Duplex"}}},
        // Empty values and keys the settings do not name stay as stored.
        {"UnmanagedKeysKept", {{"PageSize", ""}, {"Duplex", "DuplexNoTumble"}}, everything,
         {{{"Duplex", "DuplexNoTumble"}}, {}}},
        // Exact text: a custom size or a value the PPD does not list is a choice.
        {"CustomAndUnlistedValues",
         {{"PageSize", "Custom.400x700"}, {"PageRegion", "a4"}, {"Duplex", "Sideways"}},
         {},
         {{{"PageSize", "Custom.400x700"}, {"PageRegion", "a4"}, {"Duplex", "Sideways"}}, {}}},
        // The watermark page's reset look while the watermark is off is no choice.
        {"WatermarkLookWhileOff", {{"Wren", "False"}, {"Wtxt", "Confidential"}}, everything, {{}, {"Wren", "Wtxt"}}},
        {"WatermarkLookWhileOn", {{"Wren", "True"}, {"Wtxt", "Confidential"}}, everything,
         {{{"Wren", "True"}, {"Wtxt", "Confidential"}}, {}}},
        {"WatermarkOnWithDefaultText", {{"Wren", "True"}, {"Wtxt", "Draft"}}, {"Wtxt"},
         {{{"Wren", "True"}}, {"Wtxt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LpoptionsPlan plan = lpoptionsPlan(ppd.get(), c.settings, c.stored);
        EXPECT_EQ(plan.store, c.plan.store);
        EXPECT_EQ(plan.remove, c.plan.remove);
    }
    EXPECT_TRUE(lpoptionsPlan(nullptr, {{"Duplex", "DuplexTumble"}}, {"Duplex"}).isEmpty());
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(QueuePpd, ServerDirectoryFollowsTheServerRoot)
{
    {
        ScopedEnv root("CUPS_SERVERROOT", nullptr);
        EXPECT_EQ(cupsServerRootPath(), QStringLiteral("/etc/cups"));
        EXPECT_EQ(serverPpdPath(QStringLiteral("office")), QStringLiteral("/etc/cups/ppd/office.ppd"));
    }
    {
        ScopedEnv root("CUPS_SERVERROOT", "");
        EXPECT_EQ(cupsServerRootPath(), QStringLiteral("/etc/cups"));
    }
    ScopedEnv root("CUPS_SERVERROOT", "/tmp/orv-server");
    EXPECT_EQ(serverPpdPath(QStringLiteral("office")), QStringLiteral("/tmp/orv-server/ppd/office.ppd"));
}

// Before CUPS 2.1 (and with an unknown version) the queue's PPD is read from
// the server's PPD directory: two handles of their own, nothing marked.
TEST(QueuePpd, OldCupsOpensTheServersFileTwice)
{
    TempDir server("orvserver");
    QueuePpdSpec withInstallable;
    withInstallable.installable = true;
    server.write("ppd/office.ppd", orv::test::queuePpdText(withInstallable));
    ScopedEnv root("CUPS_SERVERROOT", server.str().c_str());

    for (const CupsVersion version : {CupsVersion{2, 0, 4}, CupsVersion{1, 7, 5}, CupsVersion{}}) {
        SCOPED_TRACE(testing::PrintToString(version.major * 100 + version.minor));
        QueuePpd ppd = openQueuePpd(QStringLiteral("office"), version);
        EXPECT_EQ(ppd.path, QString::fromStdString(server.str() + "/ppd/office.ppd"));
        // The server's own file stays (only a copy is removed).
        EXPECT_TRUE(std::filesystem::exists(server.str() + "/ppd/office.ppd"));
        ASSERT_TRUE(ppd.current && ppd.installable);
        EXPECT_NE(ppd.current.get(), ppd.installable.get());
        EXPECT_EQ(ppdFindMarkedChoice(ppd.installable.get(), "Option18"), nullptr);
    }
    QueuePpd missing = openQueuePpd(QStringLiteral("gone"), CupsVersion{2, 0, 0});
    EXPECT_EQ(missing.path, QString::fromStdString(server.str() + "/ppd/gone.ppd"));
    EXPECT_FALSE(missing.current || missing.installable);
    // An empty name never asks for the default destination.
    QueuePpd none = openQueuePpd(QString(), CupsVersion{2, 4, 2});
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_FALSE(none.current);
}

// Option lines are counted as the parser would open options, without
// parsing: at a line's start after LF, CR or CR LF, the keyword whole; the
// same count whatever pieces the bytes come in.
TEST(QueuePpd, OptionLinesCountedWithoutParsing)
{
    const struct {
        const char* name;
        std::string text;
        int options;
    } cases[] = {
        {"LfLines", "*OpenUI *A: PickOne\n*CloseUI: *A\n*OpenUI *B/B: Boolean\n", 2},
        {"CrLines", "*PPD-Adobe: \"4.3\"\r*OpenUI *A: PickOne\r*OpenUI *B: PickOne", 2},
        {"CrLfLines", "*OpenUI *A: PickOne\r\n*JCLOpenUI *JCLA: PickOne\r\n", 2},
        {"KeywordEndsAtTabOrColon", "*OpenUI\t*A: PickOne\n*OpenUI: *B\n", 2},
        {"NotTheKeyword", "*OpenUIx *A: PickOne\n*OpenUI/Open: *A\n*openui *A: PickOne\n *OpenUI *A: PickOne\n"
                          "*% *OpenUI *A: PickOne\n*OpenGroup: A\n",
         0},
        {"LongLinesBetween", std::string(200000, 'x') + "\n*OpenUI *A: PickOne\n*% " + std::string(70000, 'y') +
                                 "*OpenUI *B: PickOne\n",
         1},
        {"Empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(countOptionLines(QByteArrayView(c.text), 100), c.options);
        PpdLineCounter byteByByte;
        for (char byte : c.text)
            byteByByte.add(QByteArrayView(&byte, 1));
        EXPECT_EQ(byteByByte.finish().options, c.options);
    }

    // The count stops where it is enough; the read stops at its bound.
    const std::string many = orv::test::pickOneOptionBlocks("Opt", 50);
    EXPECT_EQ(countOptionLines(QByteArrayView(many), 20), 20);
    QBuffer buffer;
    buffer.setData(QByteArray::fromStdString(many));
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const std::size_t twentySixth = many.find("*OpenUI *Opt25/");
    EXPECT_EQ(countOptionLines(buffer, 100, static_cast<qint64>(twentySixth)), 25);
    EXPECT_EQ(countOptionLines(QByteArrayView(many), 100), 50);
}

// Choices (lines of the open option's keyword with a choice, until its
// *CloseUI; page-size lines and lines of an option met before wherever they
// stand), option lookups, constraints, translations, groups, keyword lines
// and lines are counted the same way, in the same read; each kind's limit
// refuses the PPD.
TEST(QueuePpd, EachKindOfLineCounted)
{
    const struct {
        const char* name;
        std::string text;
        PpdLineCounts counts;
    } cases[] = {
        {"Choices", "*OpenUI *Tray/Tray: PickOne\n*DefaultTray: A\n*Tray A/A: \"\"\n*Tray\tB: \"\"\n"
                    "*TrayX C: \"\"\n*Tray: D\n*CloseUI: *Tray\n*Tray E: \"\"\n",
         {1, 3, 0, 0, 0, 8, 8}},
        {"JclAndNextOption", "*JCLOpenUI *JCLA: PickOne\r\n*JCLA X: \"\"\r\n*OpenUI *B: Boolean\r*B True: \"\"\r"
                             "*JCLA Y: \"\"\r",
         {2, 3, 0, 0, 0, 5, 5}},
        // libcups makes a choice and a page size of each outside any block.
        {"PageSizeLines", "*ImageableArea A4/A4: \"0 0 1 1\"\n*PaperDimension A4: \"1 1\"\n"
                          "*DefaultImageableArea: A4\n*ImageableAreaX A4: \"\"\n*PageSize B5: \"\"\n"
                          "*PageRegion\tB5: \"\"\n*OpenUI *Tray: PickOne\n*PageSize C5: \"\"\n*Duplex None: \"\"\n",
         {2, 5, 0, 0, 0, 9, 9}},
        // Each looks an option up through all options; a default in its own block does not.
        {"OptionLookups", "*DefaultFont: Courier\n*OpenUI *A: PickOne\n*DefaultA: X\n*DefaultB: Y\n*CloseUI: *A\n"
                          "*CustomPageSize True: \"\"\n*ParamCustomPageSize Width: 1 points 0 1\n*Default: x\n"
                          "*Custom: x\n",
         {5, 0, 0, 0, 0, 9, 9}},
        {"Constraints", "*UIConstraints: *A B *C\n*NonUIConstraints: *A *C D\n*cupsUIConstraints x: \"*A *C\"\n"
                        "*UIConstraintsX: *A *B\n*cupsUIResolver x: \"*A B\"\n",
         {0, 0, 3, 0, 0, 5, 5}},
        {"Translations", "*de.Translation A/Eins: \"\"\n*pt_BR.A B/Zwei: \"\"\n*zh_TW.Translation C/C: \"\"\n"
                         "*De.A B/x: \"\"\n*deu.A B/x: \"\"\n*de_de.A B/x: \"\"\n*de.: \"\"\n",
         {0, 0, 0, 3, 0, 7, 7}},
        // Blank lines, comments, values' further lines and text that is no
        // keyword are lines; CR LF ends one; a last line without its end counts.
        {"GroupsAndLines", "*OpenGroup: A\n*OpenSubGroup: B\n*CloseSubGroup: B\n*OpenGroupX: C\n*CloseGroup: A\n"
                           "*% *OpenGroup: D\n\n\"value\r\nlines\"\r\n*\r*y",
         {0, 0, 0, 0, 2, 7, 11}},
        {"Empty", "", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PpdLineCounter whole;
        whole.add(QByteArrayView(c.text));
        PpdLineCounter byteByByte;
        for (char byte : c.text)
            byteByByte.add(QByteArrayView(&byte, 1));
        for (const PpdLineCounts& counts : {whole.finish(), byteByByte.finish()}) {
            EXPECT_EQ(counts.options, c.counts.options);
            EXPECT_EQ(counts.choices, c.counts.choices);
            EXPECT_EQ(counts.constraints, c.counts.constraints);
            EXPECT_EQ(counts.translations, c.counts.translations);
            EXPECT_EQ(counts.groups, c.counts.groups);
            EXPECT_EQ(counts.keywordLines, c.counts.keywordLines);
            EXPECT_EQ(counts.lines, c.counts.lines);
        }
    }

    // The first limit passed decides; at each limit the PPD is still read.
    const PpdLineCounts atLimits{kPpdOptionLimit, kPpdChoiceLimit, kPpdConstraintLimit, kPpdTranslationLimit,
                                 kPpdGroupLimit,  kPpdKeywordLineLimit, kPpdLineLimit};
    EXPECT_EQ(refusalOfCounts(atLimits), PpdRefusal::None);
    const std::pair<int PpdLineCounts::*, PpdRefusal> kinds[] = {
        {&PpdLineCounts::options, PpdRefusal::TooManyOptions},
        {&PpdLineCounts::choices, PpdRefusal::TooManyChoices},
        {&PpdLineCounts::constraints, PpdRefusal::TooManyConstraints},
        {&PpdLineCounts::translations, PpdRefusal::TooManyTranslations},
        {&PpdLineCounts::groups, PpdRefusal::TooManyGroups},
        {&PpdLineCounts::keywordLines, PpdRefusal::TooManyKeywordLines},
        {&PpdLineCounts::lines, PpdRefusal::TooManyLines}};
    for (const auto& [count, refusal] : kinds) {
        PpdLineCounts over = atLimits;
        ++(over.*count);
        EXPECT_EQ(refusalOfCounts(over), refusal);
    }
    PpdLineCounts both = atLimits;
    ++both.options;
    ++both.lines;
    EXPECT_EQ(refusalOfCounts(both), PpdRefusal::TooManyOptions);

    // Streamed, each kind refused one line over its limit, wherever its
    // lines stand: page sizes after the last block, parameters of one custom
    // option, empty groups, attribute lines, comments.
    const auto repeated = [](const char* head, const std::function<std::string(int)>& line, int count) {
        std::string text = head;
        for (int i = 0; i < count; ++i)
            text += line(i);
        return text;
    };
    const struct {
        const char* name;
        std::function<std::string(int)> line;
        int limit;
        PpdRefusal refusal;
    } shapes[] = {
        {"sizes", [](int i) { return "*PageSize S" + std::to_string(i) + ": \"\"\n"; }, kPpdChoiceLimit - 1,
         PpdRefusal::TooManyChoices},
        {"parameters", [](int i) { return "*ParamCustomPageSize P" + std::to_string(i) + ": 1 points 0 1\n"; },
         kPpdOptionLimit - 1, PpdRefusal::TooManyOptions},
        {"groups", [](int i) { return "*OpenGroup: G" + std::to_string(i) + "\n*CloseGroup: G\n"; }, kPpdGroupLimit,
         PpdRefusal::TooManyGroups},
        {"attributes", [](int i) { return "*orvPad" + std::to_string(-i) + ": \"\"\n"; }, kPpdKeywordLineLimit - 3,
         PpdRefusal::TooManyKeywordLines},
        {"comments", [](int) { return std::string("*%\r\n"); }, kPpdLineLimit - 3, PpdRefusal::TooManyLines},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const char* head = "*OpenUI *PageSize: PickOne\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n";
        EXPECT_EQ(ppdRefusal(QByteArrayView(repeated(head, shape.line, shape.limit))), PpdRefusal::None);
        EXPECT_EQ(ppdRefusal(QByteArrayView(repeated(head, shape.line, shape.limit + 1))), shape.refusal);
    }
}

// The *OpenUI lines of a PPD's text.
int countOpenUi(const std::string& text)
{
    int lines = 0;
    for (std::size_t at = text.find("\n*OpenUI "); at != std::string::npos; at = text.find("\n*OpenUI ", at + 1))
        ++lines;
    return lines;
}

// A PPD with more option lines than the limit is not parsed: no handles,
// whichever way it came; one at the limit opens as any other.
TEST(QueuePpd, MoreOptionsThanTheLimitAreNotParsed)
{
    TempDir server("orvserver");
    ScopedEnv root("CUPS_SERVERROOT", server.str().c_str());
    for (const int options : {kPpdOptionLimit, kPpdOptionLimit + 1}) {
        SCOPED_TRACE(options);
        QueuePpdSpec spec;
        // The job options' group already holds some: the rest brings the count.
        const std::string base = orv::test::queuePpdText(spec);
        const int own = countOptionLines(QByteArrayView(base), kPpdOptionLimit + 1);
        // One choice each: the choices stay under their limit.
        spec.lines = {orv::test::pickOneOptionBlocks("Many", options - own, false)};
        server.write("ppd/office.ppd", orv::test::queuePpdText(spec));
        QueuePpd ppd = openQueuePpd(QStringLiteral("office"), CupsVersion{2, 0, 0});
        const bool over = options > kPpdOptionLimit;
        EXPECT_EQ(ppd.refusal, over ? PpdRefusal::TooManyOptions : PpdRefusal::None);
        EXPECT_EQ(!ppd.current, over);
        EXPECT_EQ(!ppd.installable, over);
        if (ppd.current) {
            // The rest of the count are lines that look an option up.
            int parsed = 0;
            for (int g = 0; g < ppd.current->num_groups; ++g)
                parsed += ppd.current->groups[g].num_options;
            EXPECT_EQ(parsed, options - (own - countOpenUi(base)));
        }
    }
}

TEST(QueuePpd, TemporaryFileGoesWithItsOwner)
{
    TempDir dir("orvcopy");
    const auto exists = [](const std::string& path) { return std::filesystem::exists(path); };
    const std::string first = dir.write("first.ppd", "x");
    const std::string second = dir.write("second.ppd", "x");
    const std::string third = dir.write("third.ppd", "x");
    {
        TemporaryFile copy(QString::fromStdString(first));
        copy = TemporaryFile(QString::fromStdString(second));
        EXPECT_FALSE(exists(first));
        EXPECT_TRUE(exists(second));
        TemporaryFile moved(std::move(copy));
        EXPECT_TRUE(copy.path().isEmpty());
        EXPECT_TRUE(exists(second));
        moved.reset();
        EXPECT_FALSE(exists(second));
        copy = TemporaryFile(QString::fromStdString(third));
    }
    EXPECT_FALSE(exists(third));
    // A link loses only the link.
    const std::string target = dir.write("target.ppd", "x");
    const std::string link = dir.str() + "/link.ppd";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    TemporaryFile(QString::fromStdString(link)).reset();
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(exists(target));
}

TEST(QueuePpd, MarkGroupDefaultsMarksEachDefault)
{
    TempDir dir("orvdefaults");
    QueuePpdSpec withInstallable;
    withInstallable.installable = true;
    orv::PpdHandle ppd(ppdOpenFile(dir.write("q.ppd", orv::test::queuePpdText(withInstallable)).c_str()));
    ASSERT_TRUE(ppd);
    ppdMarkOption(ppd.get(), "Duplex", "DuplexTumble");
    ppdMarkOption(ppd.get(), "Option18", "HardDisk");
    markGroupDefaults(ppd.get());
    for (const char* option : {"Duplex", "Option18"}) {
        const ppd_choice_t* marked = ppdFindMarkedChoice(ppd.get(), option);
        ASSERT_TRUE(marked) << option;
        EXPECT_STREQ(marked->choice, "None");
    }
}

} // namespace
