// Hostile files as the user meets them, against a private scheduler, as the
// ordinary account with a temporary HOME: PPDs that do not parse, are huge
// or have more options, choices, constraints, translations, groups, keyword
// lines or lines than any printer (the maker's or another's), or just fewer,
// a folder
// of 10,000 files, settings files with long lines, over the size limit,
// binary bytes, CRLF line ends or no regular file at all, a settings folder
// that is a link or another account's, other applications' files behind
// links or FIFOs. The window keeps working,
// says what is wrong where it has something to say, and writes nothing
// outside the user's own folders. Then many random settings files and
// damaged PPDs go through the whole window (the number of rounds is
// ORV_HOSTILE_ROUNDS, the random seed ORV_HOSTILE_SEED).

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/PrinterList.h"
#include "settings/core/Profiles.h"
#include "settings/core/QueuePpd.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/ProfileDialog.h"
#include "settings/dialogs/SettingsCollector.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/widgets/ComboBoxEx.h"

#include "tests/settings/support/SchedulerClient.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <filesystem>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const QString kGood = QStringLiteral("orv_good");
const QString kHostile = QStringLiteral("orv_hostile");
const char* const kModel = "orvalin-cirra-c5260.ppd";
const QString kApplied = QStringLiteral("Settings applied.");
// Not a speed goal (the benchmark keeps those): work that grows with the
// square of the choices or constraints took minutes, while a loaded machine
// under the sanitizers may take several times the usual seconds.
constexpr qint64 kGrowthGuardMs = 60000;

// A shown main window on a data root of its own (or the one given), with
// recorded boxes and real lpstat and lpoptions.
struct Window {
    explicit Window(const QString& dataRoot = {}, const QString& user = QStringLiteral("alice"))
        : state(dataRoot.isEmpty() ? q(root.str()) : dataRoot, user, QStringLiteral("orvdialog4"))
    {
        dialog = std::make_unique<OrvDialog>(state, Services{boxes, runner});
        dialog->show();
    }
    QTableWidget& table() const { return *dialog->printerTab()->printerTable(); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const MessageBoxRequest& box : boxes.shown())
            texts.append(box.text);
        return texts;
    }
    void apply() const { dialog->buttonBox()->button(QDialogButtonBox::Apply)->click(); }
    bool applyEnabled() const { return dialog->buttonBox()->button(QDialogButtonBox::Apply)->isEnabled(); }

    orv::test::TempDir root{"orvroot"};
    AppState state;
    RecordingMessageBoxes boxes;
    ProbeAnsweringRunner runner;
    std::unique_ptr<OrvDialog> dialog;
};

std::string randomBytes(std::mt19937& random, std::size_t size)
{
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The names in a folder, to show that nothing was added or changed there.
std::map<std::string, std::string> folderContent(const fs::path& dir)
{
    std::map<std::string, std::string> content;
    // A shared folder such as /var/tmp may hold large files of others: those
    // are compared by size and time rather than read whole.
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string& seen = content[entry.path().filename().string()];
        if (!entry.is_regular_file())
            seen = "<not a file>";
        else if (entry.file_size() <= 1024 * 1024)
            seen = orv::test::readFile(entry.path().string());
        else
            seen = "<large file> " + std::to_string(entry.file_size()) + " " +
                   std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    return content;
}

// Every line of a settings file the application wrote is "key=value" and
// holds no CR: whatever it read, it writes nothing a reader could misread.
// What a PPD made here has more than the maker's model.
struct Fill {
    int sizes = 0;          // page sizes, "Size <n>", in its PageSize option
    bool fourLines = false; // each with a PageRegion choice, an imageable area and a paper dimension
    int outside = 0;        // of those the last ones each a *PageSize line after the last *CloseUI instead
    int constraints = 0;    // between the paper feeder (an installed option) and those sizes
    int translations = 0;   // German texts: "Format <n>" for the sizes, the rest for nothing shown
    int parameters = 0;     // of the custom page size
    int groups = 0;         // empty ones
    int attributes = 0;     // plain attribute lines, their names falling (libcups's worst order)
    int comments = 0;
};

// The maker's model with what `fill` says: the constraints rule the odd
// sizes out without a feeder, the even ones with the second.
std::string modelWith(const std::string& model, const Fill& fill)
{
    const auto size = [](int i) { return "Orv" + std::to_string(i); };
    std::string pageSizes, pageRegions, areas, dimensions, outside;
    for (int i = 0; i < fill.sizes; ++i) {
        const std::string width = std::to_string(100 + i % 700);
        (i < fill.sizes - fill.outside ? pageSizes : outside) += "*PageSize " + size(i) + "/Size " +
                                                                 std::to_string(i) + ": \"<</PageSize[" + width +
                                                                 " 842]>>setpagedevice\"\n";
        if (!fill.fourLines)
            continue;
        pageRegions += "*PageRegion " + size(i) + "/Size " + std::to_string(i) + ": \"<</PageSize[" + width +
                       " 842]>>setpagedevice\"\n";
        areas += "*ImageableArea " + size(i) + ": \"12 12 " + width + " 830\"\n";
        dimensions += "*PaperDimension " + size(i) + ": \"" + width + " 842\"\n";
    }
    std::string ppd = model;
    const auto insertBefore = [&](const std::string& line, const std::string& text) {
        const std::size_t at = ppd.find(line);
        if (at == std::string::npos)
            return false;
        ppd.insert(at, text);
        return true;
    };
    if (!insertBefore("*CloseUI: *PageSize\n", pageSizes) || !insertBefore("*CloseUI: *PageRegion\n", pageRegions) ||
        !insertBefore("*DefaultImageableArea:", areas) || !insertBefore("*DefaultPaperDimension:", dimensions))
        return {};
    ppd += outside;
    for (int i = 0; i < fill.constraints; ++i) {
        const int named = i % std::max(fill.sizes, 1);
        ppd += "*UIConstraints: *Option20 " + std::string(named % 2 ? "None" : "PF2") + " *PageSize " + size(named) +
               "\n";
    }
    for (int i = 0; i < fill.translations; ++i) {
        ppd += i < fill.sizes ? "*de.PageSize " + size(i) + "/Format " + std::to_string(i) + ": \"\"\n"
                              : "*de.Translation OrvText" + std::to_string(i) + "/Text " + std::to_string(i) + ": \"\"\n";
    }
    for (int i = 0; i < fill.parameters; ++i)
        ppd += "*ParamCustomPageSize Orv" + std::to_string(i) + ": " + std::to_string(i + 6) + " points 0 0\n";
    for (int i = 0; i < fill.groups; ++i)
        ppd += "*OpenGroup: Orv" + std::to_string(i) + "\n*CloseGroup: Orv" + std::to_string(i) + "\n";
    for (int i = fill.attributes; i > 0; --i) {
        char line[32];
        std::snprintf(line, sizeof line, "*orvPad%07d: \"x\"\n", i);
        ppd += line;
    }
    for (int i = 0; i < fill.comments; ++i)
        ppd += "*% orv\n";
    return ppd;
}

// The lines of each kind the text has, as the window counts them.
PpdLineCounts countsOf(const std::string& ppd)
{
    PpdLineCounter counter;
    counter.add(QByteArrayView(ppd.data(), static_cast<qsizetype>(ppd.size())));
    return counter.finish();
}

// LANG for one test, the former value back at the end.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* value) : m_had(qEnvironmentVariableIsSet("LANG")), m_old(qgetenv("LANG"))
    {
        if (value)
            qputenv("LANG", value);
    }
    ~ScopedLanguage()
    {
        if (m_had)
            qputenv("LANG", m_old);
        else
            qunsetenv("LANG");
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

bool cleanSettingsFile(const QString& path)
{
    const std::optional<std::string> text = contentOf(path.toStdString());
    if (!text || (!text->empty() && text->back() != '\n'))
        return false;
    QByteArrayList lines = QByteArray::fromStdString(*text).split('\n');
    lines.removeLast(); // the empty piece after the last newline
    for (const QByteArray& line : lines) {
        if (line.indexOf('=') <= 0 || line.contains('\r'))
            return false;
    }
    return true;
}

} // namespace

class HostileFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
        std::string why;
        m_cupsd = startApplicationScheduler({}, &why);
        if (!m_cupsd)
            QSKIP(why.c_str());
        for (const QString& queue : {kGood, kHostile})
            QVERIFY2(m_cupsd->addQueue(queue.toStdString(), orv::test::modelPpdPath(kModel)),
                     m_cupsd->lastError().c_str());
        m_modelText = orv::test::readFile(orv::test::modelPpdPath(kModel));
        PageWindowOnModel window(kModel);
        window.dialog->profileChanged();
        m_pageKeys = window.dialog->settingsCollector().gatherSettings().keys();
        QVERIFY(m_pageKeys.contains(QStringLiteral("PageSize")));
        // The stores and the login have lines only once something is stored.
        for (const char* key : {"CustomWatermarkStore", "CustomAccountIDStore", "UserLoginName", "UserLoginPass"}) {
            if (!m_pageKeys.contains(QLatin1String(key)))
                m_pageKeys.append(QLatin1String(key));
        }
    }

    void cleanupTestCase() { m_cupsd.reset(); }

    // Every test starts with the hostile queue's PPD whole again.
    void init() { orv::test::writeFile(hostilePpdPath(), m_modelText); }

    // A PPD that does not parse is listed, marked, and gives no box;
    // selecting it (or one that turns bad while the window is open) shows
    // the window without a printer. The other queue works all the while.
    void unreadablePpd_data()
    {
        QTest::addColumn<QByteArray>("ppd");
        QTest::newRow("does not parse")
            << QByteArray("*PPD-Adobe: \"4.3\"\n*Manufacturer: \"Orvalin\"\n*OpenGroup: A\n*OpenGroup: B\n");
        QTest::newRow("no PPD at all") << QByteArray("%!PS-Adobe-3.0\nshowpage\n");
        QTest::newRow("empty") << QByteArray();
        std::mt19937 random(7);
        QTest::newRow("binary") << QByteArray::fromStdString(randomBytes(random, 65536));
    }

    void unreadablePpd()
    {
        QFETCH(QByteArray, ppd);
        orv::test::writeFile(hostilePpdPath(), ppd.toStdString());
        {
            Window window;
            const int row = rowOf(window.table(), kHostile);
            QVERIFY(row >= 0);
            QVERIFY(window.table().item(row, 2)->text().endsWith(QLatin1String(" (PPD file cannot be read)")));
            QVERIFY(window.state.knownPrinters.contains(kHostile));
            QVERIFY(clickQueue(window.table(), kHostile));
            QVERIFY(!window.state.currentPpd);
            QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxTexts().join('\n')));
            QVERIFY(clickQueue(window.table(), kGood));
            window.apply();
            QCOMPARE(window.boxTexts(), QStringList{kApplied});
        }

        orv::test::writeFile(hostilePpdPath(), m_modelText);
        Window window;
        QVERIFY(rowOf(window.table(), kHostile) >= 0);
        orv::test::writeFile(hostilePpdPath(), ppd.toStdString());
        QVERIFY(clickQueue(window.table(), kHostile));
        QVERIFY(!window.state.currentPpd);
        QCOMPARE(window.dialog->windowTitle(), QStringLiteral("Orvalin Setora"));
        QVERIFY(!window.applyEnabled());
        QVERIFY(!optionFileExists(window.state.userDir, kHostile));
        QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxTexts().join('\n')));
        QVERIFY(clickQueue(window.table(), kGood));
        QVERIFY(window.applyEnabled());
        window.apply();
        QCOMPARE(window.boxTexts(), QStringList{kApplied});
    }

    // PPDs of the maker the window does not parse (made here, never
    // committed): one of 50 MB (the model's options among 50 MB of comments
    // and attributes), and the model with 5,000 options more than it has,
    // more than any printer has. Each is listed by its first lines, unparsed;
    // selecting it says why it is not loaded and leaves the window without a
    // printer. The other queue works.
    //
    // And what no printer has under that many options, as a maker's PPDs had
    // it (each held the window for seconds to minutes): one PageSize option of
    // 20,000 sizes (4.3 MB), the same with 100,000 constraints, 2,000 options
    // with 300,000 translated texts under a German locale; the model with
    // 100,000 constraints alone, with 60,000 page sizes after its last
    // option (libcups makes a choice and a page size of each), with 100,000
    // parameters of its custom page size, 60,000 empty groups, 600,000
    // attribute lines or 400,000 comment lines. Each is refused the same way,
    // quickly.
    void refusedPpd_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::newRow("50 MB") << "huge" << "The printer's PPD file is larger than 16 MB and is not loaded.";
        QTest::newRow("options") << "options" << "The printer's PPD file has more than 4000 options and is not loaded.";
        QTest::newRow("20,000 sizes")
            << "sizes" << "The printer's PPD file has more than 6000 choices and is not loaded.";
        QTest::newRow("20,000 sizes, 100,000 constraints")
            << "constraints" << "The printer's PPD file has more than 6000 choices and is not loaded.";
        QTest::newRow("100,000 constraints")
            << "constraints only" << "The printer's PPD file has more than 10000 constraints and is not loaded.";
        QTest::newRow("2,000 options, 300,000 translations")
            << "translations" << "The printer's PPD file has more than 40000 translated texts and is not loaded.";
        QTest::newRow("60,000 sizes after the last block")
            << "sizes outside" << "The printer's PPD file has more than 6000 choices and is not loaded.";
        QTest::newRow("100,000 parameters of the custom size")
            << "parameters" << "The printer's PPD file has more than 4000 options and is not loaded.";
        QTest::newRow("60,000 empty groups")
            << "groups" << "The printer's PPD file has more than 500 groups and is not loaded.";
        QTest::newRow("600,000 attribute lines")
            << "attributes" << "The printer's PPD file has more than 100000 keyword lines and is not loaded.";
        QTest::newRow("400,000 comment lines")
            << "comments" << "The printer's PPD file has more than 300000 lines and is not loaded.";
    }

    void refusedPpd()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        std::string ppd = m_modelText;
        if (kind == QLatin1String("huge")) {
            const std::string comment = "*% " + std::string(96, 'x') + "\n";
            for (int i = 0; ppd.size() < 50u * 1024 * 1024; ++i)
                ppd += i % 16 ? comment : "*orvPad" + std::to_string(i) + ": \"" + std::string(80, 'y') + "\"\n";
        } else if (kind == QLatin1String("options")) {
            // One choice each, so the options' limit is the one passed.
            ppd += orv::test::pickOneOptionBlocks("Many", 5000, false);
        } else if (kind == QLatin1String("sizes") || kind == QLatin1String("constraints")) {
            ppd = modelWith(m_modelText, {.sizes = 20000,
                                          .fourLines = true,
                                          .constraints = kind == QLatin1String("constraints") ? 100000 : 0});
        } else if (kind == QLatin1String("constraints only")) {
            ppd = modelWith(m_modelText, {.sizes = 1, .constraints = 100000});
        } else if (kind == QLatin1String("sizes outside")) {
            ppd = modelWith(m_modelText, {.sizes = 60000, .outside = 60000});
        } else if (kind == QLatin1String("parameters")) {
            ppd = modelWith(m_modelText, {.parameters = 100000});
        } else if (kind == QLatin1String("groups")) {
            ppd = modelWith(m_modelText, {.groups = 60000});
        } else if (kind == QLatin1String("attributes")) {
            ppd = modelWith(m_modelText, {.attributes = 600000});
        } else if (kind == QLatin1String("comments")) {
            ppd = modelWith(m_modelText, {.comments = 400000});
        } else {
            ppd += orv::test::pickOneOptionBlocks("Many", 2000);
            for (int i = 0; i < 300000; ++i)
                ppd += "*de.Many" + std::to_string(i % 2000) + " B/Wert " + std::to_string(i) + ": \"\"\n";
        }
        QVERIFY(ppd.size() < static_cast<std::size_t>(kPpdSizeLimit) || kind == QLatin1String("huge"));
        orv::test::writeFile(hostilePpdPath(), ppd);
        ppd = std::string();
        const ScopedLanguage german(kind == QLatin1String("translations") ? "de_DE.UTF-8" : nullptr);

        QElapsedTimer clock;
        clock.start();
        Window window;
        QVERIFY(rowOf(window.table(), kHostile) >= 0);
        QCOMPARE(listPrinters(window.state.edition).ppdsParsed, 1);
        QVERIFY(clickQueue(window.table(), kHostile));
        // Read through, never parsed: a hang or a parse would take far longer.
        QVERIFY2(clock.elapsed() < kGrowthGuardMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!window.state.currentPpd && !window.state.installablePpd);
        QCOMPARE(window.boxTexts(), QStringList{box});
        QCOMPARE(window.dialog->windowTitle(), QStringLiteral("Orvalin Setora"));
        QVERIFY(!window.applyEnabled());
        QVERIFY(!optionFileExists(window.state.userDir, kHostile));
        QVERIFY(clickQueue(window.table(), kGood));
        window.apply();
        QCOMPARE(window.boxTexts().size(), 2);
        QCOMPARE(window.boxTexts().last(), kApplied);
        QCOMPARE(readCfgValue(window.state.userDir.filePath(kGood + QStringLiteral(".cfg")), "PageSize"),
                 QStringLiteral("A4"));
    }

    // A PPD just under every limit at once: the model with page sizes up to
    // the choices' limit, constraints between the paper feeder and those
    // sizes up to theirs and German texts for them up to theirs. Selected
    // under a German locale, it loads; a change on a page (the toner-save
    // box) answers quickly, as does a change of the installed paper feeder,
    // which greys out the sizes it rules out. The bound only catches the work
    // growing with the square of the choices or constraints (minutes once).
    // "PageSize lines" has each size as a choice only (libcups's worst), half
    // of them after the last option (where libcups makes a choice and a size
    // of each too), and up to their limits parameters of the custom size,
    // empty groups, attribute lines in libcups's worst order and comments;
    // "four lines" each size with its region, area and dimension too.
    void ppdUnderTheLimits_data()
    {
        QTest::addColumn<bool>("fourLines");
        QTest::newRow("PageSize lines") << false;
        QTest::newRow("four lines") << true;
    }

    void ppdUnderTheLimits()
    {
        QFETCH(bool, fourLines);
        // libcups grows its arrays by one element a line; the sanitizer's
        // allocator copies at every growth, which makes the parse of such a
        // PPD take minutes there. The sanitizer build so takes a tenth of
        // what the limits allow (the same paths, checked for memory errors),
        // and a hundredth of the attribute and comment lines, which only
        // libcups reads; the plain build takes all of it.
#if defined(__SANITIZE_ADDRESS__)
        constexpr int kShare = 10;
        constexpr int kLineShare = 100;
#else
        constexpr int kShare = 1;
        constexpr int kLineShare = 1;
#endif
        const PpdLineCounts own = countsOf(m_modelText);
        const int perSize = fourLines ? 4 : 1;
        const int sizes = (kPpdChoiceLimit - own.choices) / perSize / kShare;
        Fill fill{.sizes = sizes,
                  .fourLines = fourLines,
                  .constraints = (kPpdConstraintLimit - own.constraints) / kShare,
                  .translations = (kPpdTranslationLimit - own.translations) / kShare};
        if (!fourLines) {
            fill.outside = sizes / 2;
            fill.parameters = (kPpdOptionLimit - own.options) / kShare;
            fill.groups = (kPpdGroupLimit - own.groups) / kShare;
            // The attribute and comment lines fill what the rest leaves.
            const PpdLineCounts rest = countsOf(modelWith(m_modelText, fill));
            fill.attributes = (kPpdKeywordLineLimit - rest.keywordLines) / kLineShare;
            fill.comments = (kPpdLineLimit - rest.lines - fill.attributes) / kLineShare;
        }
        const std::string ppd = modelWith(m_modelText, fill);
        const PpdLineCounts counts = countsOf(ppd);
        QCOMPARE(counts.choices, own.choices + sizes * perSize);
        QVERIFY(counts.choices > (kPpdChoiceLimit - own.choices) / kShare + own.choices - perSize);
        QVERIFY(counts.choices <= kPpdChoiceLimit);
        QCOMPARE(counts.constraints, own.constraints + (kPpdConstraintLimit - own.constraints) / kShare);
        QCOMPARE(counts.translations, own.translations + (kPpdTranslationLimit - own.translations) / kShare);
        QCOMPARE(refusalOfCounts(counts), PpdRefusal::None);
        if (!fourLines && kShare == 1) {
            QCOMPARE(counts.options, kPpdOptionLimit);
            QCOMPARE(counts.groups, kPpdGroupLimit);
            QCOMPARE(counts.keywordLines, kPpdKeywordLineLimit);
            QCOMPARE(counts.lines, kPpdLineLimit);
        }
        orv::test::writeFile(hostilePpdPath(), ppd);
        const ScopedLanguage german("de_DE.UTF-8");

        Window window;
        QVERIFY(rowOf(window.table(), kHostile) >= 0);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(clickQueue(window.table(), kHostile));
        const qint64 selection = clock.elapsed();
        QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxTexts().join('\n')));
        QVERIFY(window.state.currentPpd && window.state.installablePpd);
        ComboBoxEx& paper = *window.dialog->generalTab()->mediaSizeCombo();
        QCOMPARE(paper.count(), 5 + sizes);
        QVERIFY2(selection < kGrowthGuardMs, qPrintable(QString::number(selection)));

        // One change on a page.
        QCheckBox& tonerSave = *window.dialog->generalTab()->tonerSaveBox();
        clock.restart();
        tonerSave.click();
        const qint64 change = clock.elapsed();
        QVERIFY2(change < kGrowthGuardMs, qPrintable(QString::number(change)));
        QVERIFY(window.applyEnabled());

        // The paper feeder removed: the sizes it rules out are greyed.
        auto* feeder = qobject_cast<ComboBoxEx*>(window.dialog->printerTab()->optionWidgetMap().value("Option20"));
        QVERIFY(feeder);
        auto* items = qobject_cast<QStandardItemModel*>(paper.model());
        QVERIFY(items);
        // The second size added, after the model's five: its German text when
        // the locale took.
        const int odd = 6;
        QVERIFY2(paper.itemText(odd) == QStringLiteral("Format 1") || paper.itemText(odd) == QStringLiteral("Size 1"),
                 qPrintable(paper.itemText(odd)));
        QVERIFY(items->item(odd)->isEnabled());
        clock.restart();
        feeder->setCurrentIndex(feeder->findText(QStringLiteral("None")));
        const qint64 installed = clock.elapsed();
        QVERIFY2(installed < kGrowthGuardMs, qPrintable(QString::number(installed)));
        QVERIFY(!items->item(odd)->isEnabled());
        QVERIFY(items->item(odd - 1)->isEnabled());
    }

    // Another maker's 5 MB PPD (50,000 options) among the queues: its first
    // lines rule it out, so it is neither listed nor parsed; of the queues
    // only the maker's PPD text is parsed.
    void otherMakersLargePpd()
    {
        std::string ppd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*Manufacturer: \"Acme\"\n"
                          "*ModelName: \"Acme Big\"\n*NickName: \"Acme Big\"\n"
                          "*1284DeviceID: \"MFG:Acme;MDL:Big;\"\n"
                          "*cupsFilter: \"application/vnd.cups-postscript 0 orvfilter_E\"\n*OpenGroup: Many\n";
        ppd += orv::test::pickOneOptionBlocks("Opt", 50000);
        ppd += "*CloseGroup: Many\n";
        QVERIFY(ppd.size() > 5u * 1000 * 1000);
        orv::test::writeFile(hostilePpdPath(), ppd);

        Window window;
        QCOMPARE(rowOf(window.table(), kHostile), -1);
        QVERIFY(window.state.knownPrinters.contains(kHostile));
        const PrinterListing listing = listPrinters(window.state.edition);
        QVERIFY(listing.names.contains(kHostile));
        QCOMPARE(listing.ppdsParsed, 1);
        QVERIFY(clickQueue(window.table(), kGood));
        window.apply();
        QCOMPARE(window.boxTexts(), QStringList{kApplied});
    }

    // 10,000 files in the user's folder (the benchmark takes 100,000; this
    // many keep the test quick on a busy disk), among them two profiles, a 1 GiB
    // profile and a 1 GiB settings file of the queue (both sparse): the
    // queue's file, over the limit, loads as none and is never read; the
    // profiles window lists exactly the profiles (each file judged by its
    // start); the save dialog's count agrees; Apply writes a clean file.
    void largeFolder()
    {
        Window window;
        QVERIFY(window.state.userDir.prepare().ok());
        const fs::path dir = window.root.path() / "alice";
        for (int i = 0; i < 10000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "q%06d.cfg", i);
            orv::test::writeFile((dir / name).string(), "PageSize=Letter\nDuplex=None\n");
        }
        orv::test::writeFile((dir / "weekly.cfg").string(), "[Profile]\n[Orvalin Cirra C5260]\nPageSize=A5\n");
        orv::test::writeFile((dir / "draft.cfg").string(), "[Profile]\n[Orvalin Cirra C5260]\nDuplex=None\n");
        orv::test::writeFile((dir / "huge.cfg").string(), "[Profile]\n[Orvalin Cirra C5260]\nPageSize=A5\n");
        fs::resize_file(dir / "huge.cfg", 1ULL << 30);
        const fs::path settings = dir / (kGood.toStdString() + ".cfg");
        orv::test::writeFile(settings.string(), "PageSize=Letter\n");
        fs::resize_file(settings, 1ULL << 30);

        QVERIFY(clickQueue(window.table(), kGood));
        QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxTexts().join('\n')));
        QCOMPARE(window.dialog->generalTab()->mediaSizeCombo()->currentText(), QStringLiteral("A4"));
        QCOMPARE(window.state.settingsFile.reads(), 0);

        ProfileDialog& profiles = *window.dialog->profileDialog();
        profiles.fillProfileTable();
        QStringList listed;
        for (int row = 1; row < profiles.profileTable()->rowCount(); ++row)
            listed.append(profiles.profileTable()->item(row, 0)->text());
        QCOMPARE(listed, (QStringList{"draft", "huge", "weekly"}));
        QCOMPARE(countProfiles(window.state.userDir), 3);

        window.apply();
        QCOMPARE(window.boxTexts(), QStringList{kApplied});
        QVERIFY(cleanSettingsFile(q(settings.string())));
        QVERIFY(fs::file_size(settings) < 1024 * 1024);
    }

    // Settings files the application did not write, or that are no file at
    // all: the pages load (a value they cannot use gives the PPD's default),
    // no box, no wait; Apply writes a clean file in place of it.
    void hostileSettingsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pageSize"); // what the basic page shows
        QTest::newRow("long lines") << "megabyte" << "Letter";
        QTest::newRow("over the size limit") << "huge" << "A4";
        QTest::newRow("binary") << "binary" << "A4";
        QTest::newRow("CRLF line ends") << "crlf" << "A4";
        QTest::newRow("FIFO") << "fifo" << "A4";
        QTest::newRow("link to an endless device") << "zero" << "A4";
        QTest::newRow("link to a file elsewhere") << "link" << "Letter";
        QTest::newRow("folder") << "folder" << "A4";
    }

    void hostileSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pageSize);
        orv::test::TempDir elsewhere("orvelsewhere");
        Window window;
        QVERIFY(window.state.userDir.prepare().ok());
        const std::string path = window.state.userDir.filePath(kGood + QStringLiteral(".cfg")).toStdString();
        // Long enough for any field, short enough that every key's line
        // stays within the size limit.
        const std::string megabyte(64 * 1024, 'v');
        if (kind == "huge") {
            // 1 GiB (sparse) behind a usable line: over the limit, loaded as none.
            orv::test::writeFile(path, "PageSize=Letter\n");
            fs::resize_file(path, 1ULL << 30);
        } else if (kind == "megabyte") {
            // Every key the pages read, with a value of 64 KiB; a line
            // without "=" and a key of that length; then a usable size.
            std::string text = megabyte + "\n" + megabyte + "=x\n";
            for (const QString& key : m_pageKeys)
                text += key.toStdString() + "=" + megabyte + "\n";
            text = "PageSize=Letter\n" + text;
            orv::test::writeFile(path, text);
        } else if (kind == "binary") {
            std::mt19937 random(11);
            orv::test::writeFile(path, randomBytes(random, 1024 * 1024));
        } else if (kind == "crlf") {
            orv::test::writeFile(path, "PageSize=Letter\r\nJobName=Report\r\nCustomAccountIDStore=12=Sales\r\n");
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        } else if (kind == "zero") {
            fs::create_symlink("/dev/zero", path);
        } else if (kind == "link") {
            // Read through it may be; written through it never.
            fs::create_symlink(elsewhere.write("victim", "PageSize=Letter\n"), path);
        } else {
            fs::create_directory(path);
            orv::test::writeFile(path + "/PageSize=Letter", "");
        }

        QVERIFY(clickQueue(window.table(), kGood));
        QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxTexts().join('\n')));
        QCOMPARE(window.dialog->generalTab()->mediaSizeCombo()->currentText(), pageSize);
        JobTab* job = window.dialog->jobTab();
        for (QLineEdit* field : job->findChildren<QLineEdit*>())
            QVERIFY(field->text().size() <= field->maxLength());
        window.dialog->setConstraints();

        if (kind == "folder") {
            // A folder stands where the file belongs: Apply cannot replace it, and says so.
            window.apply();
            QCOMPARE(window.boxes.shown().size(), 1);
            QVERIFY2(window.boxTexts().front().startsWith("Your settings could not be saved: "),
                     qPrintable(window.boxTexts().front()));
            return;
        }
        if (kind == "megabyte") {
            // The job page checks its fields (64 KiB of "v" is no valid
            // value there): it is marked and keeps Apply off until mended.
            for (Tab* page : window.dialog->tabs())
                QCOMPARE(page->hasConflict(), page == job);
            QVERIFY(!window.applyEnabled());
            job->resetDisabledTab();
            window.dialog->setConstraints();
        }
        QVERIFY(window.applyEnabled());
        window.apply();
        QCOMPARE(window.boxTexts(), QStringList{kApplied});
        QVERIFY(fs::is_regular_file(fs::symlink_status(path)));
        QVERIFY(cleanSettingsFile(q(path)));
        QVERIFY(fs::file_size(path) < 16 * 1024 * 1024);
        if (kind == "link")
            QCOMPARE(orv::test::readFile((elsewhere.path() / "victim").string()), std::string("PageSize=Letter\n"));
    }

    // A settings folder that is a link, or a folder of another account that
    // we could write into: nothing is read from it or written to it, the
    // window says once why nothing is saved, and works on.
    void settingsFolderNotOurOwn_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("symbolic link") << true;
        QTest::newRow("another account's folder") << false;
    }

    void settingsFolderNotOurOwn()
    {
        QFETCH(bool, link);
        orv::test::TempDir elsewhere("orvelsewhere");
        std::unique_ptr<Window> made;
        fs::path target;
        if (link) {
            made = std::make_unique<Window>();
            target = elsewhere.path();
            fs::create_symlink(target, made->root.path() / "alice");
        } else {
            // /var/tmp belongs to the superuser and lets everyone write.
            target = "/var/tmp";
            struct stat st {};
            if (::stat(target.c_str(), &st) != 0 || st.st_uid == geteuid() || ::access(target.c_str(), W_OK) != 0)
                QSKIP("no folder of another account that lets this one write");
            made = std::make_unique<Window>(QStringLiteral("/var"), QStringLiteral("tmp"));
        }
        Window& window = *made;
        const fs::path planted = target / (kGood.toStdString() + ".cfg");
        const bool plantedBefore = fs::exists(planted);
        if (link)
            orv::test::writeFile(planted.string(), "PageSize=Letter\n");
        const auto before = folderContent(target);

        QVERIFY(clickQueue(window.table(), kGood));
        QCOMPARE(window.dialog->generalTab()->mediaSizeCombo()->currentText(), QStringLiteral("A4"));
        // Another account's folder is told with its owner, so an administrator can remove it.
        const QString why = link ? QStringLiteral("%1 is not a folder of your own").arg(window.state.userDir.path())
                                 : QStringLiteral("the folder %1 belongs to the account \"root\", which made it "
                                                  "before you could; only an administrator can remove it")
                                       .arg(window.state.userDir.path());
        const QString notice =
            QStringLiteral("Your settings cannot be saved: %1. The application works on without saving them.").arg(why);
        QCOMPARE(window.boxTexts(), QStringList{notice});
        QVERIFY(window.applyEnabled());
        window.apply();
        QCOMPARE(window.boxes.shown().size(), 2);
        QCOMPARE(window.boxes.shown().back().title, QStringLiteral("Error"));
        QCOMPARE(folderContent(target), before);
        if (!link)
            QCOMPARE(fs::exists(planted), plantedBefore);
    }

    // Other applications' files behind links and FIFOs in the home: the
    // apply leaves them alone (and does not wait on the FIFOs), while the
    // user's own known file is rewritten.
    void otherApplicationsFilesBehindLinks()
    {
        const fs::path home = qEnvironmentVariable("HOME").toStdString();
        orv::test::TempDir outside("orvoutside");
        orv::test::writeFile((outside.path() / "gedit-page-setup").string(), "outside\n");
        orv::test::writeFile((outside.path() / "registrymodifications.xcu").string(),
                             "<prop oor:name=\"Collate\"><value>true</value></prop>\n");
        fs::create_directories(home / ".config/libreoffice/4/user");
        fs::create_directories(home / ".config/evince");
        fs::create_directories(home / "own");
        fs::create_symlink(outside.path(), home / ".config/gedit");
        fs::create_symlink(outside.path() / "registrymodifications.xcu",
                           home / ".config/libreoffice/4/user/registrymodifications.xcu");
        QCOMPARE(::mkfifo((home / ".config/evince/print-settings").c_str(), 0600), 0);
        QCOMPARE(::mkfifo((home / "own/eog-print-settings.ini").c_str(), 0600), 0);
        orv::test::writeFile((home / "own/gedit-page-setup").string(), "own\n");
        const auto before = folderContent(outside.path());

        Window window;
        QVERIFY(clickQueue(window.table(), kGood));
        window.apply();
        QCOMPARE(window.boxTexts(), QStringList{kApplied});
        QCOMPARE(folderContent(outside.path()), before);
        QVERIFY(fs::is_fifo(home / ".config/evince/print-settings"));
        QVERIFY(fs::is_fifo(home / "own/eog-print-settings.ini"));
        QVERIFY(orv::test::readFile((home / "own/gedit-page-setup").string()).find("A4") != std::string::npos);
        fs::remove_all(home / ".config");
        fs::remove_all(home / "own");
    }

    // Hostile profiles in the user's folder: the profiles window lists and
    // shows them (a model line that names a path or no model shows "ERROR 3"
    // on every row), loading one fills the pages, and Apply writes a clean
    // settings file for the queue.
    void hostileProfile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shownDuplex"); // the details' text for Duplex
        const QByteArray megabyte(1024 * 1024, 'v');
        QTest::newRow("model line names a path")
            << QByteArray("[Profile]\n[Orvalin/../../../../etc/passwd]\nProfileDescription=x\nDuplex=None\n") << "ERROR 3";
        QTest::newRow("model line names a folder")
            << QByteArray("[Profile]\n[Orvalin ..]\nProfileDescription=x\nDuplex=None\n") << "ERROR 3";
        QTest::newRow("CRLF") << QByteArray("[Profile]\r\n[Orvalin Cirra C5260]\r\nProfileDescription=x\r\n"
                                            "Duplex=DuplexTumble\r\n")
                              << "Short edge";
        QTest::newRow("megabyte lines") << "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=" + megabyte +
                                               "\nDuplex=" + megabyte + "\n" + megabyte + "=" + megabyte + "\n"
                                        << "ERROR 1";
        std::mt19937 random(13);
        QTest::newRow("binary") << "[Profile]\n" + QByteArray::fromStdString(randomBytes(random, 65536)) +
                                       "\nDuplex=None\n"
                                << "ERROR 3";
    }

    void hostileProfile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shownDuplex);
        Window window;
        window.state.modelPpdFolder = QStringLiteral(ORV_TEST_MODEL_PPDS);
        QVERIFY(clickQueue(window.table(), kGood));
        window.root.write("alice/hostile.cfg", text.toStdString());

        ProfileDialog& profiles = *window.dialog->profileDialog();
        profiles.fillProfileTable();
        QTableWidget& table = *profiles.profileTable();
        int row = -1;
        for (int r = 0; r < table.rowCount(); ++r)
            row = table.item(r, 0)->text() == QLatin1String("hostile") ? r : row;
        QVERIFY(row > 0);
        table.setCurrentCell(row, 0);
        QString duplex;
        QTreeWidget& tree = *profiles.detailsTree();
        for (int g = 0; g < tree.topLevelItemCount(); ++g) {
            for (int r = 0; r < tree.topLevelItem(g)->childCount(); ++r) {
                QTreeWidgetItem* item = tree.topLevelItem(g)->child(r);
                if (item->text(0) == QLatin1String("Duplex"))
                    duplex = item->text(1);
            }
        }
        QCOMPARE(duplex, shownDuplex);

        profiles.loadProfile();
        window.dialog->profileChanged();
        window.dialog->setConstraints();
        QVERIFY(window.applyEnabled());
        window.apply();
        QCOMPARE(window.boxTexts(), QStringList{kApplied});
        QVERIFY(cleanSettingsFile(window.state.userDir.filePath(kGood + QStringLiteral(".cfg"))));
    }

    // Random settings files through every page: each line a key the pages
    // read with a value that is a choice, a number, text with "=", CR, NUL or
    // bytes that are no UTF-8, or very long; the window loads, checks and
    // gathers, and what it would write is clean.
    void randomSettingsFiles()
    {
        PageWindowOnModel window(kModel);
        std::mt19937 random(static_cast<unsigned>(envNumber("ORV_HOSTILE_SEED", 1)));
        const int rounds = envNumber("ORV_HOSTILE_ROUNDS", 60);
        for (int round = 0; round < rounds; ++round) {
            std::string text;
            const int lines = static_cast<int>(random() % 80);
            for (int i = 0; i < lines; ++i) {
                const QString key = m_pageKeys.value(static_cast<int>(random() % m_pageKeys.size()));
                text += key.toStdString() + "=" + randomValue(random) + (random() % 8 ? "\n" : "\r\n");
            }
            if (random() % 4 == 0)
                text += randomBytes(random, random() % 512);
            const QString path = q(window.root.write("random.cfg", text));
            window.state.selectedSettingsPath = path;
            window.dialog->profileChanged();
            window.dialog->setConstraints();
            const QByteArray written = settingsFileText(window.dialog->settingsCollector().gatherSettings());
            const QString again = q(window.root.write("again.cfg", written.toStdString()));
            QVERIFY2(cleanSettingsFile(again), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    // Damaged PPDs through the printer selection's own reader and every
    // page: lines dropped, doubled or cut, defaults naming no choice,
    // choices sharing keywords and texts, constraints among random options,
    // random bytes; the window loads each and gathers its settings.
    void randomPpds()
    {
        PageWindowOnModel window(kModel);
        // The queue has its settings file, so a selection writes none.
        QVERIFY(window.state.userDir.prepare().ok());
        const QString settings = window.state.userDir.filePath(kGood + QStringLiteral(".cfg"));
        orv::test::writeFile(settings.toStdString(), "PageSize=A4\nDuplex=DuplexNoTumble\n");
        const QStringList lines = QString::fromStdString(m_modelText).split(QLatin1Char('\n'));
        std::mt19937 random(static_cast<unsigned>(envNumber("ORV_HOSTILE_SEED", 1)));
        const int rounds = envNumber("ORV_HOSTILE_ROUNDS", 60) / 2;
        const fs::path server = fs::path(qEnvironmentVariable("CUPS_SERVERROOT").toStdString()) / "ppd";
        for (int round = 0; round < rounds; ++round) {
            orv::test::writeFile((server / "orv_damaged.ppd").string(), damagedPpd(lines, random));
            QueuePpd queue = openQueuePpd(QStringLiteral("orv_damaged"), CupsVersion{2, 0, 0});
            if (!queue.current)
                continue;
            window.state.queueName = kGood;
            window.state.selectedSettingsPath = settings;
            window.state.currentPpd = std::move(queue.current);
            window.state.installablePpd = std::move(queue.installable);
            window.dialog->ppdChanged(round + 1, 0, round, 0);
            window.dialog->setConstraints();
            const QByteArray written = settingsFileText(window.dialog->settingsCollector().gatherSettings());
            const QString again = q(window.root.write("again.cfg", written.toStdString()));
            QVERIFY2(cleanSettingsFile(again), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

private:
    // A window with the model PPD loaded, as the pages' own tests make it.
    struct PageWindowOnModel : Window {
        explicit PageWindowOnModel(const char* model)
        {
            state.currentPpd = orv::test::openModelPpd(model);
            state.installablePpd = orv::test::openModelPpd(model);
            for (Tab* page : dialog->tabs())
                dialog->updateTabEnabled(page);
        }
    };

    std::string hostilePpdPath() const
    {
        return (m_cupsd->dir().path() / "conf/ppd" / (kHostile.toStdString() + ".ppd")).string();
    }

    std::string randomValue(std::mt19937& random) const
    {
        static const char* const kValues[] = {"True", "False", "None", "Custom1", "A4", "Letter", "0", "-1",
                                              "2147483648", "-30", "12.5", "1=2=3", "Default", "MG12",
                                              "Custom.999", "\"quoted\"", "<b>&amp;</b>", "0011aabbzz", ""};
        switch (random() % 5) {
        case 0:
            return kValues[random() % std::size(kValues)];
        case 1:
            return std::string(random() % 70000, 'x');
        case 2: {
            std::string bytes = randomBytes(random, random() % 40);
            std::erase(bytes, '\n');
            return bytes;
        }
        case 3:
            return std::string(kValues[random() % std::size(kValues)]) + "\r";
        default:
            return std::to_string(static_cast<int>(random()));
        }
    }

    std::string damagedPpd(const QStringList& lines, std::mt19937& random) const
    {
        QStringList out;
        for (const QString& line : lines) {
            switch (random() % 40) {
            case 0: // dropped
                break;
            case 1: // doubled
                out << line << line;
                break;
            case 2: // cut
                out << line.left(static_cast<int>(random() % (line.size() + 1)));
                break;
            case 3: // a default naming no choice
                out << (line.startsWith(QLatin1String("*Default")) ? line.section(QLatin1Char(':'), 0, 0) + ": Nowhere"
                                                                    : line);
                break;
            case 4: // a constraint between two random options
                out << line << QStringLiteral("*UIConstraints: *%1 *%2")
                                   .arg(m_pageKeys.value(static_cast<int>(random() % m_pageKeys.size())),
                                        m_pageKeys.value(static_cast<int>(random() % m_pageKeys.size())));
                break;
            case 5: // a choice sharing the text of the one before
                out << line << (line.startsWith(QLatin1Char('*')) && line.contains(QLatin1Char('/'))
                                    ? line.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" Twin") +
                                          line.mid(line.indexOf(QLatin1Char('/')))
                                    : QString());
                break;
            case 6:
                out << line + QString::fromLatin1(QByteArray::fromStdString(randomBytes(random, random() % 16)));
                break;
            default:
                out << line;
            }
        }
        return out.join(QLatin1Char('\n')).toLatin1().toStdString();
    }

    std::unique_ptr<orv::test::Cupsd> m_cupsd;
    std::string m_modelText;
    // Every key the pages write for the model, so every key they read.
    QStringList m_pageKeys;
};

QTEST_MAIN(HostileFilesTest)
#include "HostileFilesTest.moc"
