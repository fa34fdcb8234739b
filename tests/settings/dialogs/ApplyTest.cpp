// Apply and OK against a private scheduler, as the ordinary account with a
// temporary HOME: the settings file under the build's data root (where the
// filters look), the user's lpoptions defaults, and a job printed afterwards
// by that account with lp, whose device stream carries the choice; a failed
// lpoptions run or settings-file write stops the apply; a page hidden for a
// printer keeps nothing of the previous printer's choices.

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/ImagingTab.h"
#include "settings/pages/JobTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/pages/PublishingTab.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/settings/support/QueuePpds.h"
#include "tests/settings/support/SchedulerClient.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include <sys/stat.h>

namespace {

const QString kPdfQueue = QStringLiteral("orv_pdf");
const QString kQueueA = QStringLiteral("orv_a");
const QString kQueueB = QStringLiteral("orv_b");
const QString kNoStorageQueue = QStringLiteral("orv_nostore");
const QString kFailed = QStringLiteral("Error: Printer does not exist or lpoptions failed.");
// The partner's model-like PPD: a watermark on a printer without colours.
const QString kPartnerEdgeQueue = QStringLiteral("orv_pedge");

// A queue of each model: jobs with their own standard attributes (both
// sides, so one differs from the PPD's default) and what the device stream
// shows for each, and what it shows for the short-edge duplex chosen in the
// application.
struct ModelQueue {
    QString queue;
    std::string ppd;
    QString edition;   // the edition that lists it
    int defaultDuplex; // the duplex button of the PPD's default
    std::vector<std::pair<std::string, std::string>> jobs; // lp option, what the device gets
    std::string shortEdge;
};
const std::vector<std::pair<std::string, std::string>> kRasterJobs{
    {"sides=one-sided", "@PJL SET DUPLEX=OFF\r\n"},
    {"sides=two-sided-long-edge", "@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=LONGEDGE\r\n"},
    {"media=Letter", "!R!spsz6;"}};
const ModelQueue kModelQueues[] = {
    {"orv_p4550", "orvalin-cirra-p4550.ppd", "orvdialog4", 1,
     {{"sides=one-sided", "@PJL SET DUPLEX=OFF\n"},
      {"sides=two-sided-long-edge", "@PJL SET DUPLEX=ON\n@PJL SET BINDING=LONGEDGE\n"},
      {"media=Letter", "@PJL SET PAPER=LETTER\n"},
      {"print-color-mode=monochrome", "@PJL SET OCOLORMODE=MONO\n"}},
     "@PJL SET DUPLEX=ON\n@PJL SET BINDING=SHORTEDGE\n"},
    {"orv_c5260", "orvalin-cirra-c5260.ppd", "orvdialog4", 0,
     {{"sides=one-sided", "statusdict begin false setduplexmode false settumble end"},
      {"sides=two-sided-long-edge", "statusdict begin true setduplexmode false settumble end"},
      {"media=Letter", "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"},
      {"print-color-mode=monochrome", "<</ProcessColorModel /DeviceGray>> setpagedevice"}},
     "statusdict begin true setduplexmode true settumble end"},
    {"orv_m3040", "jxmevo-lumo-m3040.ppd", "jx_mevo_dialog4", 0, kRasterJobs,
     "@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=SHORTEDGE\r\n"},
    {"orv_c2630", "dalmorin-vesta-c2630.ppd", "dalmorin_dialog4", 0,
     {kRasterJobs[0], kRasterJobs[1], kRasterJobs[2], {"print-color-mode=monochrome", "@PJL SET OCOLORMODE=MONO\r\n"}},
     "@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=SHORTEDGE\r\n"},
};

QString user()
{
    return QString::fromLocal8Bit(qgetenv("USER"));
}

// A main window on the build's data root, where the filters read the
// settings files, shown and with recorded boxes.
struct Window {
    explicit Window(const QString& dataRoot = QStringLiteral(ORV_TEST_DATA_ROOT),
                    const QString& appName = QStringLiteral("orvdialog4"))
        : state(dataRoot, user(), appName)
    {
        dialog = std::make_unique<OrvDialog>(state, Services{boxes, runner});
        dialog->show();
    }
    QTableWidget& table() const { return *dialog->printerTab()->printerTable(); }
    QString settingsPath(const QString& queue) const { return state.userDir.filePath(queue + QStringLiteral(".cfg")); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const MessageBoxRequest& box : boxes.shown())
            texts.append(box.text);
        return texts;
    }
    // The options the lpoptions runs so far stored, each "keyword=value", in order.
    QStringList lpoptionsRuns() const
    {
        QStringList runs;
        for (const Command& command : runner.commands()) {
            if (command.program != QLatin1String("lpoptions"))
                continue;
            for (qsizetype i = 0; i + 1 < command.arguments.size(); ++i) {
                if (command.arguments.at(i) == QLatin1String("-o"))
                    runs.append(command.arguments.at(++i));
            }
        }
        return runs;
    }
    int lpoptionsCommands() const { return runner.count(QStringLiteral("lpoptions")); }

    AppState state;
    RecordingMessageBoxes boxes;
    ProbeAnsweringRunner runner;
    std::unique_ptr<OrvDialog> dialog;
};

void pressButton(OrvDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.buttonBox()->button(which)->click();
}

void chooseSize(OrvDialog& dialog, const QString& size)
{
    ComboBoxEx* combo = dialog.generalTab()->mediaSizeCombo();
    combo->setCurrentIndex(combo->findText(size));
}

} // namespace

class ApplyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
        std::string why;
        m_cupsd = startApplicationScheduler({{{"orvfilter_pdf_E", ORV_PDF_FILTER_BIN},
                                              {"orvfilter_E", ORV_PS_FILTER_BIN},
                                              {"orvfilter_ras_E", ORV_RASTER_FILTER_BIN}},
                                             {}},
                                            &why);
        if (!m_cupsd)
            QSKIP(why.c_str());

        orv::test::QueuePpdSpec plain; // PostScript, no page but the basic one applies
        plain.lines = {"*OpenUI *Tosp/Toner save: PickOne", "*DefaultTosp: Off", "*Tosp Off/Off: \"\"",
                       "*Tosp On/On: \"\"", "*CloseUI: *Tosp"};
        const std::string plainPpd = m_ppds.write("b.ppd", orv::test::queuePpdText(plain));
        // The colour model as installed without a storage device.
        std::string noStorage = orv::test::readFile(orv::test::modelPpdPath("orvalin-cirra-c5260.ppd"));
        const std::string installed = "*DefaultOption18: HardDisk";
        QVERIFY(noStorage.find(installed) != std::string::npos);
        noStorage.replace(noStorage.find(installed), installed.size(), "*DefaultOption18: None");
        const std::string noStoragePpd = m_ppds.write("nostore.ppd", noStorage);
        for (const auto& [queue, ppd] : {std::pair{kPdfQueue, orv::test::modelPpdPath("orvalin-cirra-p4550.ppd")},
                                        std::pair{kQueueA, orv::test::modelPpdPath("orvalin-cirra-c5260.ppd")},
                                        std::pair{kQueueB, plainPpd}, std::pair{kNoStorageQueue, noStoragePpd}}) {
            auto device = m_cupsd->addQueue(queue.toStdString(), ppd);
            QVERIFY2(device, m_cupsd->lastError().c_str());
            m_devices[queue] = *device;
        }
        for (const ModelQueue& model : kModelQueues) {
            auto device = m_cupsd->addQueue(model.queue.toStdString(), orv::test::modelPpdPath(model.ppd));
            QVERIFY2(device, m_cupsd->lastError().c_str());
            m_devices[model.queue] = *device;
        }
        QVERIFY2(m_cupsd->addQueue(kPartnerEdgeQueue.toStdString(),
                                   orv::test::modelFixturePath("partner-edge-cases.ppd")),
                 m_cupsd->lastError().c_str());
    }

    void cleanupTestCase() { m_cupsd.reset(); }

    void init()
    {
        // Every test starts without settings files and lpoptions defaults.
        const QString dir = QStringLiteral(ORV_TEST_DATA_ROOT "/") + user();
        for (const QString& queue : {kPdfQueue, kQueueA, kQueueB, kNoStorageQueue})
            QFile::remove(dir + QLatin1Char('/') + queue + QStringLiteral(".cfg"));
        for (const ModelQueue& model : kModelQueues)
            QFile::remove(dir + QLatin1Char('/') + model.queue + QStringLiteral(".cfg"));
        QFile::remove(dir + QLatin1Char('/') + kPartnerEdgeQueue + QStringLiteral(".cfg"));
        QFile::remove(homeLpoptions());
    }

    // Paper and duplex chosen on the basic page and applied reach the settings
    // file and the user's lpoptions defaults; a PDF printed afterwards by the
    // account with plain lp carries them in the PDF filter's PJL header.
    void paperAndDuplexReachTheDevice()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), kPdfQueue));
        QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxTexts().join('\n')));
        chooseSize(*window.dialog, QStringLiteral("Letter"));
        window.dialog->generalTab()->duplexGroup()->button(2)->click();
        pressButton(*window.dialog, QDialogButtonBox::Apply);

        QCOMPARE(window.boxTexts(), QStringList{"Settings applied."});
        QCOMPARE(window.boxes.shown().front().title, QStringLiteral("Success"));
        QVERIFY(window.dialog->isVisible());
        const QString settings = window.settingsPath(kPdfQueue);
        QCOMPARE(readCfgValue(settings, "PageSize"), QStringLiteral("Letter"));
        QCOMPARE(readCfgValue(settings, "Duplex"), QStringLiteral("DuplexTumble"));
        const QString defaults = fileText(homeLpoptions());
        QVERIFY2(defaults.contains("PageSize=Letter") && defaults.contains("Duplex=DuplexTumble"),
                 qPrintable(defaults));
        // The lpoptions runs follow the PPD's order; the installed options are not among them.
        const QStringList runs = window.lpoptionsRuns();
        QVERIFY(runs.indexOf("PageSize=Letter") >= 0);
        QVERIFY(runs.indexOf("PageSize=Letter") < runs.indexOf("Duplex=DuplexTumble"));
        QVERIFY(runs.filter("Option1").isEmpty());

        const std::string out = printAsTheAccount(kPdfQueue, pdfDocument());
        QVERIFY2(out.starts_with("\033%-12345X@PJL"), out.substr(0, 200).c_str());
        const std::string header = out.substr(0, out.find("@PJL ENTER LANGUAGE=PDF"));
        QVERIFY2(header.find("@PJL SET PAPER=LETTER\n") != std::string::npos, header.c_str());
        QVERIFY2(header.find("@PJL SET DUPLEX=ON\n@PJL SET BINDING=SHORTEDGE\n") != std::string::npos,
                 header.c_str());
        QVERIFY2(header.find("@PJL SET USERNAME=\"" + user().toStdString() + "\"\n") != std::string::npos,
                 header.c_str());
    }

    // A job name, private print with an access code and a user login set on
    // the job page and applied: the PDF the account prints afterwards carries
    // them in the PJL header, while the settings file holds the login only
    // enciphered, other accounts cannot read it, and the scheduler's log
    // never shows the secrets.
    void jobSettingsAndLoginReachTheDevice()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), kPdfQueue));
        JobTab* job = window.dialog->jobTab();
        job->jobNameModeCombo()->setCurrentIndex(1);
        job->jobNameEdit()->setText(QStringLiteral("Quarterly"));
        job->storageSwitch()->checkBox()->click();
        ComboBoxEx* modes = job->storageModeCombo();
        modes->setCurrentIndex(modes->findText(QStringLiteral("Private print")));
        job->accessCodeEdit()->setText(QStringLiteral("4829"));
        job->loginSwitch()->checkBox()->click();
        job->loginNameEdit()->setText(QStringLiteral("ann.k"));
        job->loginPasswordEdit()->setText(QStringLiteral("Zq7-secret"));
        window.dialog->setConstraints();
        QVERIFY(!job->hasConflict());
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        QCOMPARE(window.boxTexts(), QStringList{"Settings applied."});

        const QString settings = window.settingsPath(kPdfQueue);
        const QString text = fileText(settings);
        QVERIFY2(!text.contains("ann.k") && !text.contains("Zq7-secret"), qPrintable(text));
        QCOMPARE(readCfgValue(settings, "UserLogin"), QStringLiteral("True"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(settings).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0007, 0u);
        QVERIFY(!fileText(homeLpoptions()).contains("4829"));

        const std::string out = printAsTheAccount(kPdfQueue, pdfDocument());
        const std::string header = out.substr(0, out.find("@PJL ENTER LANGUAGE=PDF"));
        for (const char* line : {"@PJL JOB NAME=\"Quarterly", "@PJL SET HOLDTYPE=PRIVATE\n",
                                 "@PJL SET HOLDKEY=\"4829\"\n", "@PJL SET OLOGINID=\"ann.k\"\n",
                                 "@PJL SET OLOGINPWD=\"Zq7-secret\"\n"})
            QVERIFY2(header.find(line) != std::string::npos, (std::string(line) + "\n" + header).c_str());
        const std::string log = m_cupsd->errorLog();
        QVERIFY(log.find("Zq7-secret") == std::string::npos);
        QVERIFY(log.find("4829") == std::string::npos);
    }

    // The lpoptions run (one for all the options) fails: the "Error" box,
    // the printer page in front, no further run, no success, and OK leaves
    // the window open. The settings file is written already.
    void lpoptionsFailureStopsTheApply()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), kPdfQueue));
        int runs = 0;
        window.runner.answer = [&](const Command& command) -> std::optional<CommandResult> {
            if (command.program != QLatin1String("lpoptions"))
                return std::nullopt;
            return exitedWith(++runs == 1 ? 1 : 0);
        };
        window.dialog->tabWidget()->setCurrentIndex(1);
        window.dialog->generalTab()->duplexGroup()->button(2)->click();
        const qsizetype before = window.lpoptionsRuns().size();
        const int commandsBefore = window.lpoptionsCommands();
        pressButton(*window.dialog, QDialogButtonBox::Ok);

        QCOMPARE(window.boxTexts(), QStringList{kFailed});
        QCOMPARE(window.lpoptionsCommands(), commandsBefore + 1);
        QCOMPARE(window.boxes.shown().front().title, QStringLiteral("Error"));
        QCOMPARE(window.lpoptionsRuns().mid(before), QStringList{"Duplex=DuplexTumble"});
        QVERIFY(window.dialog->isVisible());
        QVERIFY(window.dialog->result() != QDialog::Accepted);
        QCOMPARE(window.dialog->tabWidget()->currentIndex(), 0);
        QVERIFY(window.state.currentPpd);
        QCOMPARE(readCfgValue(window.settingsPath(kPdfQueue), "Duplex"), QStringLiteral("DuplexTumble"));

        // Once lpoptions works again, OK applies and closes the window.
        runs = 2;
        pressButton(*window.dialog, QDialogButtonBox::Ok);
        QCOMPARE(window.boxTexts().last(), QStringLiteral("Settings applied."));
        QVERIFY(!window.dialog->isVisible());
        QCOMPARE(window.dialog->result(), int(QDialog::Accepted));
    }

    // A settings file that cannot be written stops the apply with the
    // "Error" box at each press, before any lpoptions run; OK stays open. A
    // directory that cannot be used at all is told at each press too, though
    // the automatic write of a first selection tells it once per run.
    void settingsFileWriteFailureStopsTheApply_data()
    {
        QTest::addColumn<bool>("linkedDirectory");
        QTest::addColumn<QString>("told");
        QTest::newRow("directory without write permission") << false << "Your settings could not be saved";
        QTest::newRow("directory is a link") << true << "Your settings cannot be saved";
    }

    void settingsFileWriteFailureStopsTheApply()
    {
        QFETCH(bool, linkedDirectory);
        QFETCH(QString, told);
        orv::test::TempDir root("orvroot");
        if (linkedDirectory) {
            std::filesystem::create_directory(root.path() / "elsewhere");
            std::filesystem::create_directory_symlink(root.path() / "elsewhere", root.path() / user().toStdString());
        }
        Window window(linkedDirectory ? q(root.str()) : QStringLiteral(ORV_TEST_DATA_ROOT));
        QVERIFY(clickQueue(window.table(), kPdfQueue));
        const qsizetype firstSelection = window.boxes.shown().size();
        QCOMPARE(firstSelection, linkedDirectory ? 1 : 0);
        const QByteArray dir = QFile::encodeName(window.state.userDir.path());
        if (!linkedDirectory)
            QCOMPARE(chmod(dir.constData(), 0500), 0);
        const qsizetype before = window.lpoptionsRuns().size();
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        pressButton(*window.dialog, QDialogButtonBox::Ok);
        if (!linkedDirectory)
            QCOMPARE(chmod(dir.constData(), 0750), 0);

        QCOMPARE(window.boxes.shown().size(), firstSelection + 2);
        for (const MessageBoxRequest& box : window.boxes.shown()) {
            QCOMPARE(box.title, QStringLiteral("Error"));
            QVERIFY2(box.text.startsWith(told), qPrintable(box.text));
        }
        QCOMPARE(window.lpoptionsRuns().size(), before);
        QVERIFY(window.dialog->isVisible());
    }

    // Printer A's hidden pages keep nothing for printer B: after the switch,
    // B's settings file holds none of A's choices of pages B does not show
    // (covers, hold, access code, login, notice, watermark, toner saving),
    // and B's PostScript queue prints without a cover sheet.
    void hiddenPagesKeepNothingOfThePreviousPrinter()
    {
        const QList<QPair<QString, QString>> previous{
            {"OmCoverModeEnabled", "True"},  {"OmCovermodeRadioButtonState", "2"}, {"OmCoverModeValue", "1"},
            {"Pins", "On"},                  {"OmPageinsertValue", "1"},           {"OmPageinsertNums", "2"},
            {"OmIntLvValue", "2"},           {"OCCollate1", "Custom1"},            {"PrivatePrint", "True"},
            {"AccessCode", "4711"},          {"UserLogin", "True"},                {"UserLoginName", "5a3c9e01"},
            {"UserLoginPass", "77b2c4d8"},   {"EMailNotification", "ops@example.org"},
            {"CustomAccountID", "1234"},     {"OmManagment", "1234"},              {"CustomJobName", "Payroll"},
            {"Wren", "True"},                {"CustomWatermarkSet", "Draft"},      {"Tosp", "Level5"},
        };
        QString text;
        for (const auto& [key, value] : previous)
            text += key + QLatin1Char('=') + value + QLatin1Char('\n');
        Window window;
        QVERIFY(window.state.userDir.writeFile(kQueueA + QStringLiteral(".cfg"), text.toUtf8()).ok());
        QVERIFY(clickQueue(window.table(), kQueueA));
        QCOMPARE(window.dialog->imagingTab()->tonsparoGroup()->checkedIndex(), 1);
        QVERIFY(clickQueue(window.table(), kQueueB));
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        QCOMPARE(window.boxTexts(), QStringList{"Settings applied."});

        const QString settings = window.settingsPath(kQueueB);
        for (const auto& [key, value] : previous)
            QVERIFY2(!readCfgValues(settings, key).contains(value), qPrintable(key + QLatin1Char('=') + value));
        QCOMPARE(readCfgValue(settings, "Tosp"), QStringLiteral("Off"));

        const std::string out = printAsTheAccount(kQueueB, m_ppds.write("job.ps", orv::ps::test::psDocument(2)));
        const orv::ps::test::DeviceTrace trace = orv::ps::test::renderTrace(out);
        QCOMPARE(trace.exitStatus, 0);
        QCOMPARE(trace.pages(), 2);
        QVERIFY(trace.matching("media 2").empty());
    }

    // A front cover printed on the outside and a blank sheet before page 3,
    // each from its own tray, set on the publishing page and applied: a
    // PostScript job printed afterwards by the account with plain lp gets
    // the cover sheet first and the inserted sheet between pages 2 and 3.
    void coversAndPageInsertReachTheDevice()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), kQueueA));
        PublishingTab* page = window.dialog->publishingTab();
        page->coverSwitch()->checkBox()->click();
        page->frontOutsideBox()->click();
        auto* coverMedia = qobject_cast<ComboBoxEx*>(page->optionWidgetMap().value("CvrM"));
        auto* insertMedia = qobject_cast<ComboBoxEx*>(page->optionWidgetMap().value("Pmed"));
        QVERIFY(coverMedia && insertMedia);
        coverMedia->setCurrentIndex(coverMedia->findText(QStringLiteral("Cassette 2")));
        page->pageInsertSwitch()->checkBox()->click();
        QTest::keyClicks(page->pageListField(), "3");
        insertMedia->setCurrentIndex(insertMedia->findText(QStringLiteral("Multi-purpose tray")));
        QVERIFY(!page->hasConflict());
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        QCOMPARE(window.boxTexts(), QStringList{"Settings applied."});

        const QString settings = window.settingsPath(kQueueA);
        QCOMPARE(readCfgValue(settings, "OmCoverModeValue"), QStringLiteral("1"));
        QCOMPARE(readCfgValue(settings, "OmPageinsertNums"), QStringLiteral("3"));
        QCOMPARE(readCfgValue(settings, "Pins"), QStringLiteral("On"));
        QCOMPARE(readCfgValue(settings, "CvrM"), QStringLiteral("TX410B"));
        QCOMPARE(readCfgValue(settings, "Pmed"), QStringLiteral("MF1"));

        const std::string out = printAsTheAccount(kQueueA, m_ppds.write("four.ps", orv::ps::test::psDocument(4)));
        const orv::ps::test::DeviceTrace trace = orv::ps::test::renderTrace(out);
        QCOMPARE(trace.exitStatus, 0);
        // The paper each sheet came out of, in order: the job's own is the first cassette.
        QStringList sheets;
        QString media = QStringLiteral("?");
        for (const std::string& event : trace.events) {
            if (event.starts_with("media "))
                media = QString::fromStdString(event.substr(6));
            else if (event == "eject")
                sheets.append(media);
        }
        QCOMPARE(sheets.join(' '), QStringLiteral("2 1 0 1 1"));
    }


    // A custom watermark made in the application (its text with accented
    // letters, a dash, blanks, "%1" and "!"), in its own look, chosen and
    // applied: the settings file keeps it, lpoptions gets its quoted text as
    // one argument, and a three-page PostScript job that poppler made from a
    // PDF, printed afterwards by the account with plain lp, carries the text
    // as typed on every page of the PostScript filter's device stream.
    void customWatermarkReachesEveryPage()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), kQueueA));
        WatermarkTab* page = window.dialog->watermarkTab();
        page->watermarkSwitch()->checkBox()->click();
        QVERIFY(page->watermarkSwitch()->isChecked());
        const auto choose = [](ComboBoxEx* combo, const QString& text) {
            const int item = combo->findText(text);
            QVERIFY2(item >= 0, qPrintable(text));
            combo->setCurrentIndex(item);
        };
        choose(page->angleCombo(), QStringLiteral("0 degrees"));
        choose(page->sizeCombo(), QStringLiteral("48 pt"));
        choose(page->styleCombo(), QStringLiteral("Opaque"));
        choose(page->fillCombo(), QStringLiteral("Filled"));
        const QString name = QStringLiteral("Entwurf – Büro %1!");
        page->customTextEdit()->insert(name);
        QCOMPARE(page->customTextEdit()->text(), name);
        page->newButton()->click();
        QCOMPARE(page->textCombo()->currentText(), name);
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        QCOMPARE(window.boxTexts(), QStringList{"Settings applied."});

        const QString settings = window.settingsPath(kQueueA);
        QCOMPARE(readCfgValue(settings, "CustomWatermarkSet"), name);
        QCOMPARE(readCfgValues(settings, "CustomWatermarkStore"), QStringList{name + "=0 4 3 0 0 0 0"});
        const QString quoted = QStringLiteral("\"Entwurf\\ –\\ Büro\\ %1\\!\"");
        QCOMPARE(readCfgValue(settings, "Wtxt"), quoted);
        QVERIFY(window.lpoptionsRuns().contains("Wtxt=" + quoted));
        QVERIFY(window.lpoptionsRuns().contains("Wren=True"));
        QVERIFY(window.lpoptionsRuns().contains("Wsze=S48"));

        const std::string out = printAsTheAccount(kQueueA, popplerPostScript(3));
        QVERIFY2(out.find("/WMSIZE 48") != std::string::npos, out.substr(0, 3000).c_str());
        const QStringList pages = pageTexts(out);
        QCOMPARE(pages.size(), 3);
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains(QStringLiteral("Page %1").arg(p + 1)), qPrintable(pages[p]));
            QVERIFY2(pages[p].contains(name), qPrintable(pages[p]));
        }

        // Switched off again and applied: the next job has no watermark.
        page->watermarkSwitch()->checkBox()->click();
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        for (const QString& text : pageTexts(printAsTheAccount(kQueueA, popplerPostScript(2))))
            QVERIFY2(!text.contains(name), qPrintable(text));
    }

    // Without a storage device the super watermark is off and unavailable:
    // every apply stores "None", in the settings file and in the account's
    // lpoptions defaults, never a pattern the list still offers.
    void superWatermarkStaysNoneWithoutStorage()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), kNoStorageQueue));
        WatermarkTab* page = window.dialog->watermarkTab();
        QVERIFY(!page->superWatermarkSwitch()->isEnabled());
        QVERIFY(!page->superWatermarkSwitch()->isChecked());
        QCOMPARE(page->superWatermarkCombo()->findText("None"), -1);
        for (int apply = 1; apply <= 2; ++apply) {
            pressButton(*window.dialog, QDialogButtonBox::Apply);
            QCOMPARE(window.boxTexts().last(), QStringLiteral("Settings applied."));
            QCOMPARE(readCfgValue(window.settingsPath(kNoStorageQueue), "OCSuperWatermark"), QStringLiteral("None"));
            const orv::test::ProcessResult listed = m_cupsd->client(
                "lpoptions", {"-p", kNoStorageQueue.toStdString(), "-l"},
                {{"HOME", qgetenv("HOME").toStdString()}, {"CUPS_SERVERROOT", qgetenv("CUPS_SERVERROOT").toStdString()}});
            QCOMPARE(listed.exitStatus, 0);
            QVERIFY2(listed.out.find("OCSuperWatermark/Super watermark: *None UF1 SF1\n") != std::string::npos,
                     (listed.out + listed.err).c_str());
            QVERIFY(!page->superWatermarkSwitch()->isChecked());
        }
    }

    // lpoptions holds the user's choices, never the PPD's defaults, which
    // would beat every later job's own attributes. On every model: a first
    // selection stores nothing (the user's own entry, here the default
    // destination, stays as it was) and the job's own sides, media and colour
    // reach the device; a duplex chosen and applied is stored and printed,
    // beside a key of the user's that the application does not manage; set
    // back to the PPD's default and applied, it is removed, the user's key
    // and entry kept. One lpoptions run per apply that changes something.
    void onlyTheUsersChoicesAreStored_data()
    {
        QTest::addColumn<int>("model");
        for (int m = 0; m < int(std::size(kModelQueues)); ++m)
            QTest::newRow(qPrintable(kModelQueues[m].queue)) << m;
    }

    void onlyTheUsersChoicesAreStored()
    {
        QFETCH(int, model);
        const ModelQueue& queue = kModelQueues[model];
        const std::string name = queue.queue.toStdString();
        const auto lpoptions = [&](const std::vector<std::string>& args) {
            return m_cupsd->client("lpoptions", args, {{"HOME", qgetenv("HOME").toStdString()}}).exitStatus;
        };
        // The user's own default destination: an entry the application must keep.
        QCOMPARE(lpoptions({"-d", name}), 0);
        const QString entry = QStringLiteral("Default ") + queue.queue;
        QCOMPARE(fileText(homeLpoptions()).trimmed(), entry);

        Window window(QStringLiteral(ORV_TEST_DATA_ROOT), queue.edition);
        QVERIFY(clickQueue(window.table(), queue.queue));
        QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxTexts().join('\n')));
        QVERIFY(optionFileExists(window.state.userDir, queue.queue));
        QVERIFY2(window.lpoptionsCommands() == 0, qPrintable(window.lpoptionsRuns().join(' ')));
        QCOMPARE(fileText(homeLpoptions()).trimmed(), entry);

        const std::string pdf = pdfDocument(2);
        for (const auto& [option, shows] : queue.jobs) {
            const std::string out = printAsTheAccount(queue.queue, pdf, option);
            QVERIFY2(out.find(shows) != std::string::npos, (option + ": no " + shows + "\n" + visible(out)).c_str());
        }

        QCOMPARE(lpoptions({"-p", name, "-o", "x-orv-note=kept"}), 0);
        OrvButtonGroup* duplex = window.dialog->generalTab()->duplexGroup();
        duplex->button(2)->click();
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        QCOMPARE(window.boxTexts(), QStringList{"Settings applied."});
        QCOMPARE(window.lpoptionsCommands(), 1);
        QCOMPARE(window.lpoptionsRuns(), QStringList{"Duplex=DuplexTumble"});
        QCOMPARE(fileText(homeLpoptions()).trimmed(), entry + QStringLiteral(" Duplex=DuplexTumble x-orv-note=kept"));
        const std::string out = printAsTheAccount(queue.queue, pdf);
        QVERIFY2(out.find(queue.shortEdge) != std::string::npos, visible(out).c_str());

        duplex->button(queue.defaultDuplex)->click();
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        QCOMPARE(window.boxTexts().last(), QStringLiteral("Settings applied."));
        QCOMPARE(window.lpoptionsCommands(), 2);
        QCOMPARE(window.runner.commands().last().arguments,
                 (QStringList{"-p", queue.queue, "-r", "Duplex"}));
        QCOMPARE(fileText(homeLpoptions()).trimmed(), entry + QStringLiteral(" x-orv-note=kept"));
        // Nothing changed since: nothing to store or remove, no run.
        pressButton(*window.dialog, QDialogButtonBox::Apply);
        QCOMPARE(window.lpoptionsCommands(), 2);
    }

    // What the window shows once opened again is what was applied and what
    // prints. On each model (and the partner's watermark without colours) a
    // window applies Letter paper, short-edge duplex and, where the model
    // has watermarks, one made as a user makes it: switched on, a text typed
    // and stored with New (in Gray), then Black chosen; without colours the
    // list stays on Black, also when the PPD's own custom text is chosen. A
    // second window shows that Black, and its Apply with nothing touched
    // leaves the settings file and the lpoptions defaults byte for byte.
    void reopenedWindowAppliesTheSame_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("edition");
        for (const ModelQueue& model : kModelQueues)
            QTest::newRow(qPrintable(model.queue)) << model.queue << model.edition;
        QTest::newRow("orv_pedge") << kPartnerEdgeQueue << QStringLiteral("jx_mevo_dialog4");
    }

    void reopenedWindowAppliesTheSame()
    {
        QFETCH(QString, queue);
        QFETCH(QString, edition);
        QString settings, defaults;
        bool watermark = false;
        {
            Window window(QStringLiteral(ORV_TEST_DATA_ROOT), edition);
            QVERIFY(clickQueue(window.table(), queue));
            chooseSize(*window.dialog, QStringLiteral("Letter"));
            window.dialog->generalTab()->duplexGroup()->button(2)->click();
            WatermarkTab* page = window.dialog->watermarkTab();
            watermark = page->isSupported();
            if (watermark) {
                page->watermarkSwitch()->checkBox()->click();
                QTest::keyClicks(page->customTextEdit(), QStringLiteral("Office copy"));
                ComboBoxEx* colour = page->colorCombo();
                const bool colours = colour->isEnabled();
                page->newButton()->click();
                QCOMPARE(page->textCombo()->currentText(), QStringLiteral("Office copy"));
                QCOMPARE(colour->currentText(), colours ? QStringLiteral("Gray") : QStringLiteral("Black"));
                if (colours) {
                    colour->setCurrentIndex(colour->findText(QStringLiteral("Black")));
                } else {
                    page->textCombo()->setCurrentIndex(page->textCombo()->findText(QStringLiteral("Internal")));
                    QCOMPARE(colour->currentText(), QStringLiteral("Black"));
                }
            }
            pressButton(*window.dialog, QDialogButtonBox::Apply);
            QCOMPARE(window.boxTexts(), QStringList{"Settings applied."});
            settings = fileText(window.settingsPath(queue));
            defaults = fileText(homeLpoptions());
            QVERIFY2(defaults.contains("Duplex=DuplexTumble"), qPrintable(defaults));
        }

        Window again(QStringLiteral(ORV_TEST_DATA_ROOT), edition);
        QVERIFY(clickQueue(again.table(), queue));
        if (watermark)
            QCOMPARE(again.dialog->watermarkTab()->colorCombo()->currentText(), QStringLiteral("Black"));
        pressButton(*again.dialog, QDialogButtonBox::Apply);
        QCOMPARE(again.boxTexts(), QStringList{"Settings applied."});
        QCOMPARE(fileText(again.settingsPath(queue)), settings);
        QCOMPARE(fileText(homeLpoptions()), defaults);
    }

private:
    // The first bytes of a device stream for a failure message, binary bytes as dots.
    static std::string visible(const std::string& out)
    {
        std::string s = out.substr(0, 2000);
        for (char& c : s)
            if ((static_cast<unsigned char>(c) < 32 && c != '\n') || static_cast<unsigned char>(c) > 126)
                c = '.';
        return s;
    }

    // A PDF of the given number of pages, made by Ghostscript.
    std::string pdfDocument(int pages = 1)
    {
        const std::string name = "pages" + std::to_string(pages);
        const std::string ps = m_ppds.write(name + ".ps", orv::ps::test::psDocument(pages));
        const std::string pdf = m_ppds.str() + "/" + name + ".pdf";
        orv::test::ProcessSpec gs;
        gs.program = "/usr/bin/gs";
        gs.argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite", "-sOutputFile=" + pdf, ps};
        if (orv::test::runProcess(gs).exitStatus != 0)
            qWarning("Ghostscript made no PDF");
        return pdf;
    }

    // A PostScript document of the given number of pages as poppler's
    // pdftops writes it from a PDF that Ghostscript made.
    std::string popplerPostScript(int pages)
    {
        const std::string out = m_ppds.str() + "/poppler.ps";
        orv::test::ProcessSpec pdftops;
        pdftops.program = "/usr/bin/pdftops";
        pdftops.argv = {"pdftops", pdfDocument(pages), out};
        if (orv::test::runProcess(pdftops).exitStatus != 0)
            qWarning("poppler made no PostScript");
        return out;
    }

    // The text Ghostscript finds on each page of a device stream, the trace
    // prelude standing in for the device.
    QStringList pageTexts(const std::string& stream)
    {
        QStringList texts;
        for (const std::string& text : orv::ps::test::renderText(stream))
            texts << q(text);
        return texts;
    }

    // "lp -d <queue> [-o <option>] <file>" as the account, with its HOME (so
    // its lpoptions defaults apply); the device file's bytes once the job is done.
    std::string printAsTheAccount(const QString& queue, const std::string& file, const std::string& option = {})
    {
        const std::string device = m_devices.value(queue);
        orv::test::writeFile(device, "");
        std::vector<std::string> args{"-d", queue.toStdString()};
        if (!option.empty())
            args.insert(args.end(), {"-o", option});
        args.push_back(file);
        const orv::test::ProcessResult r = m_cupsd->client("lp", args, {{"HOME", qgetenv("HOME").toStdString()}});
        const std::string prefix = queue.toStdString() + "-";
        const std::size_t at = r.out.find(prefix);
        if (r.exitStatus != 0 || at == std::string::npos) {
            qWarning("lp: %s%s", r.out.c_str(), r.err.c_str());
            return {};
        }
        const int job = std::atoi(r.out.c_str() + at + prefix.size());
        const std::string state = m_cupsd->waitForJob(job);
        if (state != "completed")
            qWarning("job %d %s:\n%s", job, state.c_str(), m_cupsd->errorLog().c_str());
        return orv::test::readFile(device);
    }

    std::unique_ptr<orv::test::Cupsd> m_cupsd;
    orv::test::TempDir m_ppds{"orvapply"};
    QHash<QString, std::string> m_devices;
};

QTEST_MAIN(ApplyTest)
#include "ApplyTest.moc"
