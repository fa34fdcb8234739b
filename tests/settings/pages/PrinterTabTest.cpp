// The printer page against a private scheduler, as the ordinary account with a
// temporary HOME: the edition's queues with their device and state (from the
// scheduler), the switch between queues, queues added and deleted while the
// window is open, the installable options, and lpoptions run for real.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/CupsCommands.h"
#include "settings/core/LpoptionsPlan.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/PrinterList.h"
#include "settings/core/SettingsFiles.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/SettingsCollector.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/PrinterTab.h"
#include "settings/pages/WatermarkTab.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/QueuePpds.h"
#include "tests/settings/support/SchedulerClient.h"
#include "tests/settings/support/TestPpd.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/CupsdHarness.h"
#include "tests/support/TempDir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>

#include <cups/cups.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

using orv::test::QueuePpdSpec;

const char* const kPs = "application/vnd.cups-postscript 0 orvfilter_E";
const char* const kPdf = "application/pdf 0 orvfilter_pdf_E";
const char* const kRaster = "application/vnd.cups-raster 0 orvfilter_ras_E";

QueuePpdSpec queueSpec(std::string manufacturer, std::string deviceId, std::vector<std::string> filters,
                       bool installable = false)
{
    QueuePpdSpec spec;
    spec.manufacturer = std::move(manufacturer);
    spec.deviceId = std::move(deviceId);
    spec.filters = std::move(filters);
    spec.installable = installable;
    return spec;
}

// The queues every test finds; tests that add or delete queues use names of their own.
const std::map<std::string, QueuePpdSpec> kQueues = {
    {"orv_maker", queueSpec("Orvalin", "MFG:Orvalin;MDL:S500;", {kPs, kPdf})},
    {"orv_install", queueSpec("Orvalin", "MFG:Orvalin;MDL:S700;", {kPs}, true)},
    {"orv_mevo", queueSpec("JX/MEVO", "MFG:MEVO;MDL:R300;", {kRaster})},
    {"orv_dalmorin", queueSpec("Orvalin", "MFG:DALMORIN;MDL:P400;", {kPdf})},
    {"orv_acme", queueSpec("Acme", "MFG:Orvalin;MDL:S500;", {kPs})},
    {"orv_noid", queueSpec("Orvalin", "", {kPs})},
};

// A shown main window of its own, with recorded boxes.
struct Window {
    explicit Window(const QString& appName = QStringLiteral("orvdialog4"), CupsVersion version = {2, 4, 2},
                    DestinationSource destinations = {})
        : state(q(root.str()), QStringLiteral("alice"), appName), runner(version)
    {
        if (destinations)
            state.destinations = std::move(destinations);
        dialog = std::make_unique<OrvDialog>(state, Services{boxes, runner});
        dialog->show();
    }
    PrinterTab& page() const { return *dialog->printerTab(); }
    QTableWidget& table() const { return *page().printerTable(); }
    QString settingsPath(const QString& queue) const { return state.userDir.filePath(queue + QStringLiteral(".cfg")); }

    orv::test::TempDir root{"orvroot"};
    AppState state;
    RecordingMessageBoxes boxes;
    ProbeAnsweringRunner runner;
    std::unique_ptr<OrvDialog> dialog;
};

// The rows of the test's own queues (the scheduler may list printers found on
// the network as well).
QStringList ownRows(const QTableWidget& table)
{
    QStringList names;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0)->text().startsWith(QLatin1String("orv_")))
            names.append(table.item(row, 0)->text());
    }
    names.sort();
    return names;
}

bool exists(const QString& path)
{
    return !path.isEmpty() && std::filesystem::exists(std::filesystem::symlink_status(path.toStdString()));
}

const QString kChanged = QStringLiteral("It looks like your installed printers have changed.\nReloading list now.");

bool buttonsEnabled(const OrvDialog& dialog)
{
    return dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled() &&
           dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled() &&
           dialog.saveAsButton()->isEnabled() && dialog.profilesButton()->isEnabled();
}

bool buttonsDisabled(const OrvDialog& dialog)
{
    return !dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled() &&
           !dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled() &&
           !dialog.saveAsButton()->isEnabled() && !dialog.profilesButton()->isEnabled();
}

bool itemUsable(ComboBoxEx* combo, int index)
{
    const QStandardItem* item = qobject_cast<QStandardItemModel*>(combo->model())->item(index);
    return item->flags().testFlag(Qt::ItemIsEnabled) && item->flags().testFlag(Qt::ItemIsSelectable);
}

QString marked(ppd_file_t* ppd, const char* option)
{
    const ppd_choice_t* choice = ppd ? ppdFindMarkedChoice(ppd, option) : nullptr;
    return choice ? QString::fromUtf8(choice->choice) : QString();
}

} // namespace

class PrinterTabTest : public QObject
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
        // A scheduler without queues answers all the same: no names, and a
        // check that compares them.
        const DestinationList none = schedulerDestinations();
        QVERIFY(none.reachable());
        QVERIFY(destinationNames(none).isEmpty());
        for (const auto& [name, spec] : kQueues)
            QVERIFY(addQueue(name, spec));
    }

    void cleanupTestCase() { m_cupsd.reset(); }

    // The state column shows what the scheduler says of each queue: neither a
    // queue's name nor its state message is taken for its state, and a name
    // that looks like an option is only a name.
    void stateColumnFromTheScheduler()
    {
        const QueuePpdSpec maker = kQueues.at("orv_maker");
        const std::vector<std::pair<std::string, const char*>> paused = {
            {"orv_idle_message", "Printer idle soon"}, {"Bridle", nullptr}, {"-l", nullptr}};
        for (const auto& [name, message] : paused) {
            QVERIFY(addQueue(name, maker));
            QVERIFY2(pauseQueue(name, message), cupsLastErrorString());
        }
        {
            Window window;
            const QTableWidget& table = window.table();
            for (const auto& [name, message] : paused) {
                const int row = rowOf(table, q(name));
                QVERIFY2(row >= 0, name.c_str());
                QCOMPARE(table.item(row, 2)->text(), QStringLiteral("Paused"));
            }
            QCOMPARE(table.item(rowOf(table, QStringLiteral("orv_maker")), 2)->text(), QStringLiteral("Idle"));
            // A queue paused while the window is open reads so after the next selection.
            QVERIFY2(pauseQueue("orv_install", nullptr), cupsLastErrorString());
            QVERIFY(clickQueue(window.table(), QStringLiteral("orv_maker")));
            QCOMPARE(table.item(rowOf(table, QStringLiteral("orv_install")), 2)->text(), QStringLiteral("Paused"));
            QCOMPARE(table.item(rowOf(table, QStringLiteral("orv_maker")), 2)->text(), QStringLiteral("Idle"));
            QVERIFY2(pauseQueue("orv_install", nullptr, IPP_OP_RESUME_PRINTER), cupsLastErrorString());
            QCOMPARE(stateOf(printerStates(), QStringLiteral("orv_no_such_queue")),
                     QStringLiteral("Error: Printer does not exist or lpstat failed."));
            QCOMPARE(stateOf(printerStates(), QString()), QStringLiteral("Error: Printer does not exist or lpstat failed."));
        }
        for (const auto& [name, message] : paused)
            QVERIFY(deleteQueue(name));
    }

    void listsTheEditionsQueuesWithDeviceAndState_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("maker") << "orvdialog4" << QStringList{"orv_install", "orv_maker", "orv_maker"};
        QTest::newRow("first partner") << "jx_mevo_dialog4" << QStringList{"orv_mevo"};
        QTest::newRow("second partner") << "dalmorin_dialog4" << QStringList{"orv_dalmorin"};
        QTest::newRow("other name") << "orvdialog4-test" << QStringList{};
    }

    void listsTheEditionsQueuesWithDeviceAndState()
    {
        QFETCH(QString, appName);
        QFETCH(QStringList, rows);
        Window window(appName);
        QTableWidget& table = window.table();
        QCOMPARE(ownRows(table), rows);
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Printers"));
        QCOMPARE(table.horizontalHeaderItem(1)->text(), QStringLiteral("Destination"));
        QCOMPARE(table.horizontalHeaderItem(2)->text(), QStringLiteral("Status"));
        for (int row = 0; row < table.rowCount(); ++row) {
            const QString name = table.item(row, 0)->text();
            if (!name.startsWith(QLatin1String("orv_")))
                continue;
            QCOMPARE(table.item(row, 1)->text(), QStringLiteral("file://") + q(deviceOf(name.toStdString())));
            QCOMPARE(table.item(row, 2)->text(), QStringLiteral("Idle"));
        }
        // Every destination counts, listed or not.
        for (const auto& [name, spec] : kQueues)
            QVERIFY(window.state.knownPrinters.contains(q(name)));
        if (table.rowCount() == 0) {
            QCOMPARE(table.columnWidth(0), 186);
            QCOMPARE(table.columnWidth(1), 186);
        }
        QVERIFY(table.selectedItems().isEmpty());
        QVERIFY(window.boxes.shown().isEmpty());
    }

    // Queues made from one PPD are listed alike; a PPD that differs from
    // theirs only at its end gets the rows of its own. The PPDs are fetched by
    // several threads, yet the rows keep the destinations' order and each text
    // is parsed once.
    void queuesSharingAPpdAreListedAlike()
    {
        const QueuePpdSpec shared = queueSpec("Orvalin", "MFG:Orvalin;MDL:S900;", {kPs});
        QueuePpdSpec longer = shared;
        longer.lines = {"*cupsFilter: \"application/pdf 0 orvfilter_pdf_E\""};
        const int parsedBefore = listPrinters(editionForName(QStringLiteral("orvdialog4"))).ppdsParsed;
        QVERIFY(addQueue("same_a", shared));
        QVERIFY(addQueue("same_b", shared));
        QVERIFY(addQueue("same_c", longer));
        {
            Window window;
            const QTableWidget& table = window.table();
            QStringList rows;
            for (int row = 0; row < table.rowCount(); ++row) {
                if (table.item(row, 0)->text().startsWith(QLatin1String("same_")))
                    rows.append(table.item(row, 0)->text());
            }
            QCOMPARE(rows, (QStringList{"same_a", "same_b", "same_c", "same_c"}));
            QCOMPARE(listPrinters(window.state.edition).ppdsParsed, parsedBefore + 2);
        }
        for (const char* queue : {"same_a", "same_b", "same_c"})
            QVERIFY(deleteQueue(queue));
    }

    // The first selection of a queue opens its PPD twice (the scheduler's
    // copy removed as soon as it is open), writes its settings file without
    // a word (lpoptions gets nothing: nothing was chosen); the next selection
    // leaves an existing settings file alone.
    void switchingPrinters()
    {
        QString lastCopy;
        {
            Window window;
            OrvDialog& dialog = *window.dialog;
            QVERIFY(buttonsDisabled(dialog));
            QVERIFY(!optionFileExists(window.state.userDir, QStringLiteral("orv_install")));
            QVERIFY(clickQueue(window.table(), QStringLiteral("orv_install")));

            AppState& state = window.state;
            QCOMPARE(state.queueName, QStringLiteral("orv_install"));
            QVERIFY(state.currentPpd && state.installablePpd);
            QVERIFY(state.currentPpd.get() != state.installablePpd.get());
            QVERIFY(!state.ppdPath.isEmpty());
            QVERIFY(!exists(state.ppdPath));
            QCOMPARE(state.selectedSettingsPath, window.settingsPath(QStringLiteral("orv_install")));
            QVERIFY(optionFileExists(state.userDir, QStringLiteral("orv_install")));
            QVERIFY2(window.boxes.shown().isEmpty(), qPrintable(window.boxes.shown().value(0).text));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvalin Setora - orv_install"));
            QVERIFY(buttonsEnabled(dialog));
            QVERIFY(dialog.tabWidget()->isTabEnabled(1));
            // No installable option reaches the settings file or lpoptions.
            QVERIFY(!fileText(state.selectedSettingsPath).contains(QLatin1String("Option1")));
            QVERIFY(!fileText(homeLpoptions()).contains(QLatin1String("Option1")));

            // Another column of the same row changes nothing.
            QWidget* storage = window.page().optionWidgetMap().value(QStringLiteral("Option18"));
            QVERIFY(storage);
            const int runs = window.runner.commands().size();
            clickRow(window.table(), window.table().currentRow(), 1);
            QCOMPARE(window.page().optionWidgetMap().value(QStringLiteral("Option18")), storage);
            QCOMPARE(window.runner.commands().size(), runs);

            // The states are read anew at each switch: a stopped queue is "Paused".
            QCOMPARE(m_cupsd->client("cupsdisable", {"orv_maker"}).exitStatus, 0);
            const QString firstCopy = state.ppdPath;
            orv::test::writeFile(state.selectedSettingsPath.toStdString(), "Marker=kept\n");
            QVERIFY(clickQueue(window.table(), QStringLiteral("orv_maker")));
            QCOMPARE(m_cupsd->client("cupsenable", {"orv_maker"}).exitStatus, 0);
            QVERIFY(!exists(firstCopy));
            QVERIFY(state.ppdPath != firstCopy);
            QVERIFY(!exists(state.ppdPath));
            QVERIFY(optionFileExists(state.userDir, QStringLiteral("orv_maker")));
            QVERIFY(state.installablePpd && state.currentPpd);
            QCOMPARE(window.table().item(rowOf(window.table(), QStringLiteral("orv_maker")), 2)->text(),
                     QStringLiteral("Paused"));
            QCOMPARE(window.table().item(rowOf(window.table(), QStringLiteral("orv_install")), 2)->text(),
                     QStringLiteral("Idle"));
            // The maker's queue has no installable options.
            QVERIFY(window.page().optionWidgetMap().isEmpty());
            QVERIFY(!window.page().installedOptionsLabel()->text().isEmpty());

            // Back again: the file that exists is read, not rewritten.
            QVERIFY(clickQueue(window.table(), QStringLiteral("orv_install")));
            QCOMPARE(fileText(window.settingsPath(QStringLiteral("orv_install"))), QStringLiteral("Marker=kept\n"));
            QVERIFY(window.boxes.shown().isEmpty());
            lastCopy = state.ppdPath;
        }
        // No copy of the last selection stays either.
        QVERIFY(!lastCopy.isEmpty());
        QVERIFY(!exists(lastCopy));
    }

    void titleFollowsThePpdsMaker()
    {
        Window window(QStringLiteral("jx_mevo_dialog4"));
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_mevo")));
        QCOMPARE(window.dialog->windowTitle(), QStringLiteral("Setora - orv_mevo"));
    }

    // CUPS before 2.1 (or an unknown version) reads the server's own PPD file;
    // later versions, 3.0 included, take a copy from the scheduler.
    void cupsVersionDecidesWhereThePpdComesFrom_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("fromScheduler");
        QTest::newRow("2.0") << 2 << 0 << false;
        QTest::newRow("unknown") << 0 << 0 << false;
        QTest::newRow("2.1") << 2 << 1 << true;
        QTest::newRow("3.0") << 3 << 0 << true;
    }

    void cupsVersionDecidesWhereThePpdComesFrom()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, fromScheduler);
        Window window(QStringLiteral("orvdialog4"), {major, minor, 0});
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_install")));
        const QString serverFile =
            q((m_cupsd->dir().path() / "conf" / "ppd" / "orv_install.ppd").string());
        QVERIFY(window.state.currentPpd && window.state.installablePpd);
        if (fromScheduler) {
            QVERIFY(window.state.ppdPath != serverFile);
            QVERIFY(!exists(window.state.ppdPath));
        } else {
            QCOMPARE(window.state.ppdPath, serverFile);
        }
        QVERIFY(exists(serverFile));
    }

    // Queues added and deleted while the window is open: the next selection
    // says so, drops the selection and builds the list anew, nothing selected.
    void printersChangeWhileTheWindowIsOpen()
    {
        Window window;
        OrvDialog& dialog = *window.dialog;
        QTableWidget& table = window.table();
        const QueuePpdSpec& maker = kQueues.at("orv_maker");

        QVERIFY(addQueue("orv_added", maker));
        QVERIFY(clickQueue(table, QStringLiteral("orv_install")));
        expectListRebuilt(window, 1);
        QCOMPARE(ownRows(table), (QStringList{"orv_added", "orv_added", "orv_install", "orv_maker", "orv_maker"}));

        // The rebuilt list is current: a selection works.
        QVERIFY(clickQueue(table, QStringLiteral("orv_added")));
        QCOMPARE(window.boxes.shown().size(), 1);
        QCOMPARE(window.state.queueName, QStringLiteral("orv_added"));
        const QString addedCopy = window.state.ppdPath;
        QVERIFY(!addedCopy.isEmpty());

        QVERIFY(deleteQueue("orv_added"));
        QVERIFY(clickQueue(table, QStringLiteral("orv_maker")));
        expectListRebuilt(window, 2);
        QVERIFY(!exists(addedCopy));
        QCOMPARE(ownRows(table), (QStringList{"orv_install", "orv_maker", "orv_maker"}));

        // A queue deleted after the list was built: selecting it finds no PPD.
        QVERIFY(addQueue("orv_late", maker));
        QVERIFY(clickQueue(table, QStringLiteral("orv_install")));
        expectListRebuilt(window, 3);
        QVERIFY(deleteQueue("orv_late"));
        QVERIFY(clickQueue(table, QStringLiteral("orv_late")));
        expectListRebuilt(window, 4);
        QVERIFY(rowOf(table, QStringLiteral("orv_late")) < 0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvalin Setora"));
    }

    // The list and its check see the scheduler's queues through one source.
    // An answer that comes and goes (a printer the network offers one moment
    // and not the next) is told once; the selections then work.
    void aChangeThatComesAndGoesIsToldOnce()
    {
        int asked = 0;
        Window window(QStringLiteral("orvdialog4"), {2, 4, 2}, [&asked] {
            DestinationList own = schedulerDestinations();
            if (++asked % 2 == 1)
                return own;
            cups_dest_t* dests = nullptr;
            int count = 0;
            for (const cups_dest_t& dest : own)
                count = cupsCopyDest(const_cast<cups_dest_t*>(&dest), count, &dests);
            count = cupsAddDest("orv_offered_now_and_then", nullptr, count, &dests);
            return DestinationList(count, dests, true);
        });
        for (const char* queue : {"orv_install", "orv_maker", "orv_install", "orv_maker", "orv_install"}) {
            QVERIFY(clickQueue(window.table(), q(queue)));
            if (window.boxes.shown().isEmpty())
                QCOMPARE(window.state.queueName, q(queue));
        }
        QVERIFY(asked >= 6);
        QCOMPARE(window.boxes.shown().size(), 1);
        QCOMPARE(window.boxes.shown().first().text, kChanged);
        QCOMPARE(window.state.queueName, QStringLiteral("orv_install"));
        QVERIFY(window.state.currentPpd);
        // A scheduler that does not answer tells nothing either.
        window.state.destinations = [] { return DestinationList(0, nullptr, false); };
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_maker")));
        QCOMPARE(window.boxes.shown().size(), 1);
        QCOMPARE(window.state.queueName, QStringLiteral("orv_maker"));
    }

    // A queue whose PPD cannot be read while the list is built is listed and
    // marked, not left out; once its PPD reads again, selecting it loads it.
    void aQueueWhosePpdCannotBeReadIsListedMarked()
    {
        const QueuePpdSpec& maker = kQueues.at("orv_maker");
        QVERIFY(addQueue("orv_unreadable", maker));
        const std::filesystem::path serverPpd = m_cupsd->dir().path() / "conf" / "ppd" / "orv_unreadable.ppd";
        // A line longer than the parser takes.
        orv::test::writeFile(serverPpd.string(),
                             orv::test::queuePpdText(maker) + "*OrvNote: \"" + std::string(300000, 'x') + "\"\n");
        {
            Window window;
            QTableWidget& table = window.table();
            const int row = rowOf(table, QStringLiteral("orv_unreadable"));
            QVERIFY(row >= 0);
            QCOMPARE(table.item(row, 2)->text(), QStringLiteral("Idle (PPD file cannot be read)"));
            QCOMPARE(table.item(rowOf(table, QStringLiteral("orv_maker")), 2)->text(), QStringLiteral("Idle"));

            QVERIFY(clickQueue(table, QStringLiteral("orv_unreadable")));
            QVERIFY(!window.state.currentPpd);
            QVERIFY(window.boxes.shown().isEmpty());

            orv::test::writeFile(serverPpd.string(), orv::test::queuePpdText(maker));
            QVERIFY(clickQueue(table, QStringLiteral("orv_maker")));
            QVERIFY(clickQueue(table, QStringLiteral("orv_unreadable")));
            QVERIFY(window.state.currentPpd);
            QCOMPARE(table.item(rowOf(table, QStringLiteral("orv_unreadable")), 2)->text(), QStringLiteral("Idle"));
            QVERIFY(window.boxes.shown().isEmpty());
        }
        QVERIFY(deleteQueue("orv_unreadable"));
    }

    // The queue went after it was selected: applying says so and the list is
    // built anew; nothing is written.
    void applyToAQueueDeletedMeanwhile()
    {
        QVERIFY(addQueue("orv_gone", kQueues.at("orv_maker")));
        Window window;
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_gone")));
        QVERIFY(window.state.currentPpd);
        window.dialog->tabWidget()->setCurrentIndex(2);
        QFile::remove(window.settingsPath(QStringLiteral("orv_gone")));
        QVERIFY(deleteQueue("orv_gone"));

        QVERIFY(!window.dialog->writeTolpoptions());
        QCOMPARE(window.boxes.shown().size(), 2);
        QCOMPARE(window.boxes.shown().at(0).title, QStringLiteral("Error"));
        QCOMPARE(window.boxes.shown().at(0).text, QStringLiteral("Error: Printer does not exist or lpoptions failed."));
        QCOMPARE(window.boxes.shown().at(1).text, kChanged);
        QCOMPARE(window.dialog->tabWidget()->currentIndex(), 0);
        QVERIFY(!window.state.currentPpd);
        QVERIFY(!optionFileExists(window.state.userDir, QStringLiteral("orv_gone")));
    }

    // The queue goes while its first selection runs (here when the window
    // takes the queue's name as its title): the first write finds it gone, the list is rebuilt, and the
    // switch ends without a printer, OK and Apply disabled.
    void queueGoneDuringTheFirstSelection()
    {
        QVERIFY(addQueue("orv_vanish", kQueues.at("orv_maker")));
        Window window;
        QVERIFY(rowOf(window.table(), QStringLiteral("orv_vanish")) >= 0);
        bool deleted = false;
        QObject::connect(window.dialog.get(), &QWidget::windowTitleChanged, window.dialog.get(), [&] {
            if (!deleted)
                deleted = deleteQueue("orv_vanish");
        });
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_vanish")));
        QVERIFY(deleted);
        QCOMPARE(window.boxes.shown().size(), 2);
        QCOMPARE(window.boxes.shown().at(0).text, QStringLiteral("Error: Printer does not exist or lpoptions failed."));
        QCOMPARE(window.boxes.shown().at(1).text, kChanged);
        QVERIFY(!window.state.currentPpd);
        QVERIFY(buttonsDisabled(*window.dialog));
        QCOMPARE(window.dialog->windowTitle(), QStringLiteral("Orvalin Setora"));
        QVERIFY(!optionFileExists(window.state.userDir, QStringLiteral("orv_vanish")));
    }

    // The installable options: a check box or a combo box by kind, marked on
    // both handles, greyed by each other, the notice while one differs from
    // what was loaded; never in the settings file or lpoptions.
    void installableOptions()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_install")));
        PrinterTab& page = window.page();
        AppState& state = window.state;
        const KeywordWidgets widgets = page.optionWidgetMap();
        QCOMPARE(widgets.size(), 3); // the pick-many Option20 has none
        auto* unit = qobject_cast<QCheckBox*>(widgets.value(QStringLiteral("Option17")));
        auto* storage = qobject_cast<ComboBoxEx*>(widgets.value(QStringLiteral("Option18")));
        auto* finisher = qobject_cast<ComboBoxEx*>(widgets.value(QStringLiteral("Option19")));
        QVERIFY(unit && storage && finisher);
        QCOMPARE(unit->text(), QStringLiteral("Duplex Unit"));
        QVERIFY(!unit->isChecked());
        QCOMPARE(page.labelWidgetMap().value(QStringLiteral("Option17")), unit);
        auto* storageCaption = qobject_cast<QLabel*>(page.labelWidgetMap().value(QStringLiteral("Option18")));
        QVERIFY(storageCaption);
        QCOMPARE(storageCaption->text(), QStringLiteral("Storage:"));
        QCOMPARE(storage->count(), 3);
        QCOMPARE(storage->itemText(2), QStringLiteral("Hard Disk"));
        QCOMPARE(storage->currentText(), QStringLiteral("None"));
        QCOMPARE(finisher->currentText(), QStringLiteral("None"));

        // Each combo box stands right below its caption.
        QGridLayout* grid = page.installableGrid();
        for (const QString& keyword : {QStringLiteral("Option18"), QStringLiteral("Option19")}) {
            int captionRow, comboRow, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(page.labelWidgetMap().value(keyword)), &captionRow, &column, &rowSpan,
                                  &columnSpan);
            grid->getItemPosition(grid->indexOf(widgets.value(keyword)), &comboRow, &column, &rowSpan, &columnSpan);
            QCOMPARE(comboRow, captionRow + 1);
            QCOMPARE(column, 0);
        }
        QCOMPARE(grid->count(), 5);

        // Hard Disk needs the unit and the stapler needs storage: both greyed.
        QVERIFY(itemUsable(storage, 0) && itemUsable(storage, 1) && !itemUsable(storage, 2));
        QVERIFY(itemUsable(finisher, 0) && !itemUsable(finisher, 1));
        QVERIFY(page.installedOptionsLabel()->isEnabled());
        QVERIFY(!page.rootAccessNotice()->isVisibleTo(&page));
        QVERIFY(!page.installableOptionsChanged());

        // A change shows the notice, marks both handles and re-greys at once.
        storage->setCurrentIndex(1);
        QVERIFY(page.rootAccessNotice()->isVisibleTo(&page));
        QVERIFY(page.installableOptionsChanged());
        QCOMPARE(marked(state.installablePpd.get(), "Option18"), QStringLiteral("SSDrive"));
        QCOMPARE(marked(state.currentPpd.get(), "Option18"), QStringLiteral("SSDrive"));
        QVERIFY(itemUsable(finisher, 1));
        storage->setCurrentIndex(0);
        QVERIFY(!page.rootAccessNotice()->isVisibleTo(&page));
        QVERIFY(!page.installableOptionsChanged());
        QVERIFY(!itemUsable(finisher, 1));

        // With the unit, Hard Disk can be had; then the unit cannot go.
        unit->setChecked(true);
        QCOMPARE(marked(state.installablePpd.get(), "Option17"), QStringLiteral("True"));
        QVERIFY(itemUsable(storage, 2));
        storage->setCurrentIndex(2);
        QCOMPARE(marked(state.installablePpd.get(), "Option18"), QStringLiteral("HardDisk"));
        QVERIFY(!unit->isEnabled());
        QVERIFY(unit->isChecked());
        storage->setCurrentIndex(1);
        QVERIFY(unit->isEnabled());
        QVERIFY(page.rootAccessNotice()->isVisibleTo(&page));

        // Applying writes none of them.
        QVERIFY(window.dialog->writeTolpoptions());
        QVERIFY(!fileText(state.selectedSettingsPath).contains(QLatin1String("Option1")));
        QVERIFY(!fileText(homeLpoptions()).contains(QLatin1String("Option1")));

        // A new selection loads the PPD's own values again, without the notice.
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_maker")));
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_install")));
        QVERIFY(!page.rootAccessNotice()->isVisibleTo(&page));
        auto* reloaded = qobject_cast<QCheckBox*>(page.optionWidgetMap().value(QStringLiteral("Option17")));
        QVERIFY(reloaded && !reloaded->isChecked());
        QVERIFY(window.boxes.shown().isEmpty());
    }

    // The installable options stand in the PPD's order at every display:
    // shown, another printer shown, shown again.
    void installableOptionsInPpdOrder()
    {
        const QStringList many{"Feeder", "Option21", "Finisher", "Option22", "Stacker", "Option23", "Cabinet", "Option24"};
        QueuePpdSpec spec = kQueues.at("orv_maker");
        spec.lines = {"*OpenGroup: InstallableOptions/Installed Options"};
        for (const QString& keyword : many) {
            const std::string k = keyword.toStdString();
            // Pick-one and Boolean options take turns.
            const bool boolean = many.indexOf(keyword) % 2 == 1;
            spec.lines.push_back("*OpenUI *" + k + "/" + k + " unit: " + (boolean ? "Boolean" : "PickOne"));
            spec.lines.push_back("*Default" + k + (boolean ? ": False" : ": None"));
            if (boolean) {
                spec.lines.push_back("*" + k + " True/Installed: \"\"");
                spec.lines.push_back("*" + k + " False/Not Installed: \"\"");
            } else {
                spec.lines.push_back("*" + k + " None/None: \"\"");
                spec.lines.push_back("*" + k + " Model2/Model 2: \"\"");
            }
            spec.lines.push_back("*CloseUI: *" + k);
        }
        spec.lines.push_back("*CloseGroup: InstallableOptions");
        QVERIFY(addQueue("many_installed", spec));

        Window window;
        QVERIFY(clickQueue(window.table(), QStringLiteral("many_installed")));
        expectGridOrder(window.page(), many);
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_install")));
        expectGridOrder(window.page(), {"Option17", "Option18", "Option19"});
        QVERIFY(clickQueue(window.table(), QStringLiteral("many_installed")));
        expectGridOrder(window.page(), many);
        QVERIFY(deleteQueue("many_installed"));
    }

    // A profile load keeps the installable options and their notice.
    void profileLoadKeepsTheInstallableOptions()
    {
        Window window;
        QVERIFY(clickQueue(window.table(), QStringLiteral("orv_install")));
        auto* storage = qobject_cast<ComboBoxEx*>(window.page().optionWidgetMap().value(QStringLiteral("Option18")));
        QVERIFY(storage);
        storage->setCurrentIndex(1);
        window.dialog->profileChanged();
        QCOMPARE(window.page().optionWidgetMap().value(QStringLiteral("Option18")), storage);
        QCOMPARE(storage->currentIndex(), 1);
        QVERIFY(window.page().installableOptionsChanged());
        QCOMPARE(marked(window.state.currentPpd.get(), "Option18"), QStringLiteral("SSDrive"));
        QCOMPARE(marked(window.state.installablePpd.get(), "Option18"), QStringLiteral("SSDrive"));
    }

    // lpoptions for real: each option one argument. (It exits with 0 even for
    // a queue the scheduler does not know: the apply path asks the scheduler first.)
    void lpoptionsStoresTheUsersDefaults()
    {
        ProcessCommandRunner runner;
        QVERIFY(runLpoptions(runner, QStringLiteral("orv_maker"), QStringLiteral("Duplex"),
                             QStringLiteral("DuplexTumble")));
        QVERIFY(runLpoptions(runner, QStringLiteral("orv_maker"), QStringLiteral("Wtxt"),
                             QStringLiteral(R"("My\ Mark\!")")));
        const QString stored = fileText(homeLpoptions());
        QVERIFY2(stored.contains(QLatin1String("Dest orv_maker")), qPrintable(stored));
        QVERIFY2(stored.contains(QLatin1String("Duplex=DuplexTumble")), qPrintable(stored));
        // The text with its blank is one value of lpoptions's, not a further option.
        const orv::test::ProcessResult listed =
            m_cupsd->client("lpoptions", {"-p", "orv_maker"}, {{"HOME", qgetenv("HOME").toStdString()}});
        QVERIFY2(q(listed.out).contains(QLatin1String("Wtxt='My Mark!'")), listed.out.c_str());
    }

    // One lpoptions run with every "-o" and "-r" stores what one run per
    // option in the same order stored: the user's lpoptions file byte for
    // byte, for values with blanks, quotes, "=" and a keyword given twice, and
    // for what the Apply of the model's queue stores and removes. A first
    // selection stores nothing, so it runs none.
    void oneRunStoresWhatOneRunPerOptionStored()
    {
        using Options = QList<QPair<QString, QString>>;
        ProcessCommandRunner runner;
        const QString home = homeLpoptions();
        // From the file as it was, one run for each option to store, then one
        // for each to remove.
        const auto perOption = [&](const QString& queue, const QString& before, const Options& options,
                                   const QStringList& removals = {}) {
            QFile::remove(home);
            if (!before.isEmpty())
                orv::test::writeFile(home.toStdString(), before.toStdString());
            for (const auto& [keyword, value] : options)
                [&] { QVERIFY(runLpoptions(runner, queue, keyword, value)); }();
            for (const QString& keyword : removals)
                [&] { QVERIFY(runLpoptions(runner, queue, Options{}, QStringList{keyword})); }();
            return fileText(home);
        };
        const auto oneRun = [&](const QString& queue, const Options& options) {
            QFile::remove(home);
            [&] { QVERIFY(runLpoptions(runner, queue, options)); }();
            return fileText(home);
        };
        const Options tricky = {
            {"Zeta", "Last"},
            {"Duplex", "DuplexTumble"},
            {"Wtxt", R"("My\ Mark\!")"},
            {"Wfont", "'Sans Serif'"},
            {"JobName", "x -p other -o a=b"},
            {"Note", "it's \"quoted\" text"},
            {"Alpha", "a=b=c"},
            {"Duplex", "None"},
        };
        const QString maker = QStringLiteral("orv_maker");
        const QString oneText = oneRun(maker, tricky);
        QVERIFY2(oneText.contains(QLatin1String("Wtxt=")), qPrintable(oneText));
        QCOMPARE(oneText, perOption(maker, {}, tricky));

        // The window on the maker's colour model.
        QVERIFY2(m_cupsd->addQueue("orv_model", orv::test::modelPpdPath("orvalin-cirra-c5260.ppd")),
                 m_cupsd->lastError().c_str());
        QFile::remove(home);
        Window window;
        const QString model = QStringLiteral("orv_model");
        QVERIFY(clickQueue(window.table(), model));
        QCOMPARE(window.runner.count(QStringLiteral("lpoptions")), 0);
        QVERIFY(!QFile::exists(home));
        // Apply, and the same plan replayed one option per run from the file
        // as it was before.
        int applies = 0;
        const auto apply = [&] {
            const QString before = fileText(home);
            const LpoptionsPlan plan =
                lpoptionsPlan(window.state.currentPpd.get(), window.dialog->settingsCollector().gatherSettings(),
                              queueDestination(model).optionNames);
            window.dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();
            [&] {
                QCOMPARE(window.runner.count(QStringLiteral("lpoptions")), ++applies);
                QCOMPARE(window.boxes.shown().size(), applies);
                QCOMPARE(window.boxes.shown().back().text, QStringLiteral("Settings applied."));
            }();
            const QString after = fileText(home);
            Options stored;
            for (const LpoptionsSetting& setting : plan.store)
                stored.append({setting.keyword, setting.value});
            [&] { QCOMPARE(perOption(model, before, stored, plan.remove), after); }();
            orv::test::writeFile(home.toStdString(), after.toStdString());
            return plan;
        };
        ComboBoxEx* paper = window.dialog->generalTab()->mediaSizeCombo();
        paper->setCurrentIndex(paper->findText(QStringLiteral("Letter")));
        window.dialog->generalTab()->duplexGroup()->button(2)->click();
        WatermarkTab* watermark = window.dialog->watermarkTab();
        watermark->watermarkSwitch()->checkBox()->click();
        watermark->angleCombo()->setCurrentIndex(watermark->angleCombo()->findText(QStringLiteral("0 degrees")));
        const LpoptionsPlan chosen = apply();
        QVERIFY(chosen.store.size() >= 5);
        QVERIFY(chosen.remove.isEmpty());

        // Paper and watermark back to the PPD's defaults: removed, the duplex kept.
        paper->setCurrentIndex(paper->findText(QStringLiteral("A4")));
        watermark->watermarkSwitch()->checkBox()->click();
        const LpoptionsPlan back = apply();
        QCOMPARE(back.store, (QList<LpoptionsSetting>{{"Duplex", "DuplexTumble"}}));
        QVERIFY(back.remove.contains("PageSize") && back.remove.contains("Wren") && back.remove.contains("Wang"));
        const QString stored = fileText(home);
        QVERIFY2(stored.contains("Duplex=DuplexTumble") && !stored.contains("PageSize") && !stored.contains("Wang"),
                 qPrintable(stored));
        QVERIFY(deleteQueue("orv_model"));
    }

private:
    bool addQueue(const std::string& name, const QueuePpdSpec& spec)
    {
        const std::string ppd = m_ppds.write(name + ".ppd", orv::test::queuePpdText(spec));
        auto device = m_cupsd->addQueue(name, ppd);
        if (!device) {
            qWarning("%s", m_cupsd->lastError().c_str());
            return false;
        }
        m_devices[name] = *device;
        return true;
    }

    bool deleteQueue(const std::string& name) { return m_cupsd->client("lpadmin", {"-x", name}).exitStatus == 0; }

    // Stops the queue as cupsdisable does (with a state message when given),
    // through IPP, so any name is only a name.
    static bool pauseQueue(const std::string& name, const char* message, ipp_op_t op = IPP_OP_PAUSE_PRINTER)
    {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         name.c_str());
        ipp_t* request = ippNewRequest(op);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        if (message)
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_TEXT, "printer-state-message", nullptr, message);
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    }

    std::string deviceOf(const std::string& name) const { return m_devices.at(name); }

    // The installable options' captions (a check box is its own) from the top
    // of the grid, in exactly this keyword order.
    static void expectGridOrder(PrinterTab& page, const QStringList& keywords)
    {
        QGridLayout* grid = page.installableGrid();
        QMap<int, QString> byRow;
        const KeywordWidgets captions = page.labelWidgetMap();
        for (auto it = captions.cbegin(); it != captions.cend(); ++it) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(it.value()), &row, &column, &rowSpan, &columnSpan);
            byRow.insert(row, it.key());
        }
        QCOMPARE(byRow.values(), keywords);
    }

    // The n-th box said the printers changed; the list stands with nothing selected.
    void expectListRebuilt(Window& window, int boxes)
    {
        QCOMPARE(window.boxes.shown().size(), boxes);
        QCOMPARE(window.boxes.shown().last().title, QStringLiteral("Error"));
        QCOMPARE(window.boxes.shown().last().text, kChanged);
        QCOMPARE(window.table().currentRow(), -1);
        QVERIFY(window.table().selectedItems().isEmpty());
        QVERIFY(!window.state.currentPpd);
        QVERIFY(window.state.queueName.isEmpty());
        QVERIFY(window.state.ppdPath.isEmpty());
        QVERIFY(window.page().optionWidgetMap().isEmpty());
        QVERIFY(buttonsDisabled(*window.dialog));
        QCOMPARE(window.state.knownPrinters, destinationNames(schedulerDestinations()));
    }

    std::unique_ptr<orv::test::Cupsd> m_cupsd;
    orv::test::TempDir m_ppds{"orvqueueppd"};
    std::map<std::string, std::string> m_devices;
};

QTEST_MAIN(PrinterTabTest)
#include "PrinterTabTest.moc"
