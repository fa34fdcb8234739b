// The start of the application after the consent switch: the superuser's
// refusal, the first-start consent before the main window, the language.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/TelemetryDialog.h"

#include "tests/settings/support/ModalCloser.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Returns the first top-level OrvDialog it finds, or nullptr when none exists.
OrvDialog* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<OrvDialog*>(w))
            return dialog;
    }
    return nullptr;
}

// Closes the main window once it is shown, noting that it was.
class MainWindowCloser : public QObject
{
public:
    MainWindowCloser()
    {
        // Every 10 ms tick checks for the main window. It acts only while the window is visible
        // and no modal is active, so it never closes the window during the consent question;
        // reject ends the window, and the tests then expect the application run to return.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            OrvDialog* dialog = mainWindow();
            if (dialog && dialog->isVisible() && !QApplication::activeModalWidget()) {
                m_seen = true;
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    // Once set, m_seen never goes back to false.
    bool m_seen = false;
};

} // namespace

class ApplicationStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(geteuid() != 0, "run through orv_account_runner");
        initSettingsResources();
    }

    void superuserIsRefusedByName()
    {
        orv::test::TempDir root("orvroot");
        AppState state(q(root.str()), QStringLiteral("root"), QStringLiteral("jx_mevo_dialog4"));
        RecordingMessageBoxes boxes;
        // uid 0 is refused with one box that names the application and has an empty title; uid
        // 1000 is not refused and adds no box, so the count stays at 1.
        QVERIFY(refuseSuperuser(0, state, boxes));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().front().text, QStringLiteral("Please do not run jx_mevo_dialog4 as root."));
        QVERIFY(boxes.shown().front().title.isEmpty());
        QVERIFY(!refuseSuperuser(1000, state, boxes));
        QCOMPARE(boxes.shown().size(), 1);
    }

    // First start in the maker's edition: the consent dialog comes first, and
    // nothing of the main window exists while it is open.
    void consentComesBeforeTheMainWindow_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("written");
        QTest::newRow("ok") << true << true;
        // With Cancel, no settings file may appear.
        QTest::newRow("cancel") << false << false;
    }

    void consentComesBeforeTheMainWindow()
    {
        QFETCH(bool, ok);
        QFETCH(bool, written);
        orv::test::TempDir root("orvroot");
        AppState state(q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
        RecordingMessageBoxes boxes;
        RecordingCommandRunner runner;

        // This starts true so that the check after the run fails if the consent handler never ran.
        bool windowDuringConsent = true;
        ModalCloser closer;
        closer.then([&](QWidget* modal) {
            // The main window counts as existing if any OrvDialog is a top-level widget or the
            // runner has recorded a command.
            windowDuringConsent = mainWindow() != nullptr || !runner.commands().isEmpty();
            // No is chosen in both rows, so OK must write Telemetry=False.
            qobject_cast<TelemetryDialog*>(modal)->noButton()->click();
            ok ? pressOk(modal) : pressCancel(modal);
        });
        MainWindowCloser windowCloser;
        // Returns 0 in both rows, and windowCloser.seen() is checked below, so the main window
        // still opens after the consent question is cancelled.
        QCOMPARE(runSettingsApplication(*qApp, state, {boxes, runner}), 0);

        QCOMPARE(closer.classes(), QStringList{QStringLiteral("TelemetryDialog")});
        QVERIFY(!windowDuringConsent);
        QVERIFY(windowCloser.seen());
        QCOMPARE(fs::exists(root.path() / "alice" / "Settings"), written);
        if (written)
            QCOMPARE(orv::test::readFile(root.str() + "/alice/Settings"), std::string("Telemetry=False\n"));
    }

    // No question where the answer exists, nor in the second partner's edition.
    void noConsentDialog_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered before") << "orvdialog4" << true;
        QTest::newRow("second partner") << "dalmorin_dialog4" << false;
        // A name that only starts with the maker's application name gets no question either.
        QTest::newRow("other name") << "orvdialog4-test" << false;
    }

    void noConsentDialog()
    {
        QFETCH(QString, appName);
        QFETCH(bool, answered);
        orv::test::TempDir root("orvroot");
        if (answered)
            root.write("alice/Settings", "Telemetry=False\n");
        AppState state(q(root.str()), QStringLiteral("alice"), appName);
        RecordingMessageBoxes boxes;
        RecordingCommandRunner runner;
        ModalCloser closer;
        MainWindowCloser windowCloser;
        QCOMPARE(runSettingsApplication(*qApp, state, {boxes, runner}), 0);
        // An empty list means no modal dialog opened during the run.
        QVERIFY(closer.seen().isEmpty());
        QVERIFY(windowCloser.seen());
        // A file exists only where the test wrote one beforehand; in these rows the application
        // writes none of its own.
        QCOMPARE(fs::exists(root.path() / "alice" / "Settings"), answered);
    }

    // The catalogue of the locale's language, with Qt's own button texts.
    void speaksTheLocalesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("fr_FR") << "fr_FR" << true << "Enregistrer sous..." << "Annuler";
        QTest::newRow("de_AT") << "de_AT" << true << "Speichern unter..." << "Abbrechen";
        QTest::newRow("it_IT") << "it_IT" << true << "Salva con nome..." << "Annulla";
        QTest::newRow("pt_BR") << "pt_BR" << true << "Guardar como..." << "Cancelar";
        // Qt's own Portuguese is Brazil's: it serves Portugal too.
        QTest::newRow("pt_PT") << "pt_PT" << true << "Guardar como..." << "Cancelar";
        QTest::newRow("es_ES") << "es_ES" << true << "Guardar como..." << "Cancelar";
        QTest::newRow("ja_JP") << "ja_JP" << false << "Save As..." << "Cancel";
        QTest::newRow("C") << "C" << false << "Save As..." << "Cancel";
    }

    void speaksTheLocalesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(bool, translated);
        QFETCH(QString, saveAs);
        QFETCH(QString, cancel);
        // ja_JP and C rows expect no translation, so both texts stay in English. The Cancel text
        // comes from Qt's standard button and the Save As text from the application's own
        // catalogue.
        ApplicationSetup setup(*qApp, locale);
        QCOMPARE(setup.translated(), translated);
        orv::test::TempDir root("orvroot");
        // The application name given to the state comes from the setup rather than being fixed in
        // the test.
        AppState state(q(root.str()), QStringLiteral("alice"), setup.appName());
        RecordingMessageBoxes boxes;
        RecordingCommandRunner runner;
        OrvDialog dialog(state, {boxes, runner});
        QCOMPARE(dialog.saveAsButton()->text(), saveAs);
        QCOMPARE(dialog.buttonBox()->button(QDialogButtonBox::Cancel)->text(), cancel);
    }
};

QTEST_MAIN(ApplicationStartTest)
#include "ApplicationStartTest.moc"
