// The start of the application in its edition. This program is run through
// hard links (or copies) named after the editions, as they are installed, and
// takes its edition from its own file name as the application does: as an
// ordinary account it checks icon, title, About button and the first-start
// consent; as root only the refusal, before anything else.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/QtMessageBoxes.h"

#include "tests/settings/support/ModalCloser.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What one edition must show when this program runs under fileName: its window title, whether the
// About button carries an icon instead of the text "About" (logo), and whether the first start
// asks for telemetry consent and so writes the user's Settings file.
struct EditionExpectation {
    const char* fileName;
    const char* icon;  // empty: no window icon
    const char* title;
    bool logo;
    bool asksConsent;
};

// initTestCase looks up the running name here; a name not listed stops the whole test case. The
// entry with an empty icon checks that no window icon is set at all.
const EditionExpectation kEditions[] = {
    {"orvdialog4", ":/icons/appicon.svg", "Orvalin Setora", true, true},
    {"jx_mevo_dialog4", ":/icons/appicon_jx.svg", "Setora", false, true},
    {"dalmorin_dialog4", ":/icons/appicon_dalmorin.svg", "Setora", false, false},
    {"orvdialog4-test", "", "Setora", false, false},
};

QImage iconImage(const QIcon& icon)
{
    // Compares what the icons draw at one size rather than the QIcon objects, so an icon set from
    // the same resource matches.
    return icon.pixmap(QSize(32, 32)).toImage();
}

} // namespace

class EditionStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initSettingsResources();
        // Made once for all tests, before the lookup, because the edition comes from the appName
        // it reports.
        m_setup = std::make_unique<ApplicationSetup>(*qApp, QStringLiteral("C"));
        for (const EditionExpectation& e : kEditions) {
            // Exact match only; with no match m_expected stays null and the check below fails with
            // the name found.
            if (m_setup->appName() == QLatin1String(e.fileName))
                m_expected = &e;
        }
        QVERIFY2(m_expected, qPrintable(QStringLiteral("run under an edition's name, not ") + m_setup->appName()));
        const char* root = std::getenv("ORV_TEST_APP_DATA_ROOT");
        QVERIFY2(root, "run through orv_account_runner");
        m_dataRoot = QString::fromLocal8Bit(root);
    }

    void cleanupTestCase() { m_setup.reset(); }

    // The superuser sees the refusal and nothing else: no consent dialog
    // (there is no consent file), no CUPS version probe, no main window.
    void superuserIsRefusedFirst()
    {
        // Root is refused before any file or command, so this test only runs as root.
        if (geteuid() != 0)
            QSKIP("the refusal runs as root");
        AppState state(m_dataRoot, QStringLiteral("root"), m_setup->appName());
        QtMessageBoxes boxes;
        RecordingCommandRunner runner;
        ModalCloser closer;
        // The refusal still ends with status 0; what tells it apart is that exactly one
        // QMessageBox was seen.
        QCOMPARE(runSettingsApplication(*qApp, state, {boxes, runner}), 0);
        QCOMPARE(closer.classes(), QStringList{QStringLiteral("QMessageBox")});
        QCOMPARE(closer.seen().front().text,
                 QStringLiteral("Please do not run %1 as root.").arg(QLatin1String(m_expected->fileName)));
        // No command ran and no folder for root was made under the data root.
        QVERIFY(runner.commands().isEmpty());
        QVERIFY(!fs::exists(fs::path(m_dataRoot.toStdString()) / "root"));
    }

    void startsAsItsEdition()
    {
        if (geteuid() == 0)
            QSKIP("the application refuses the superuser");
        const QString icon = QString::fromLatin1(m_expected->icon);
        if (icon.isEmpty()) {
            QVERIFY(QApplication::windowIcon().isNull());
        } else {
            QVERIFY(!QApplication::windowIcon().isNull());
            // ApplicationSetup set this icon in initTestCase, before any window exists.
            QCOMPARE(iconImage(QApplication::windowIcon()), iconImage(QIcon(icon)));
        }

        const QString user = QString::fromLocal8Bit(std::getenv("USER"));
        AppState state(m_dataRoot, user, m_setup->appName());
        QtMessageBoxes boxes;
        RecordingCommandRunner runner;
        ModalCloser closer;
        // Any modal that appears gets "No" and OK; only editions that ask consent show one, and
        // even a "No" writes the Settings file.
        closer.then([](QWidget* modal) {
            modal->findChild<QRadioButton*>(QStringLiteral("ConsentNo"))->click();
            pressOk(modal);
        });

        QString title;
        QString aboutText;
        bool aboutIcon = false;
        QTimer windowCloser;
        connect(&windowCloser, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<OrvDialog*>(w);
                // Waits until no modal is up, so the main window is not closed while the consent
                // dialog is still open.
                if (dialog && dialog->isVisible() && !QApplication::activeModalWidget()) {
                    title = dialog->windowTitle();
                    aboutText = dialog->aboutButton()->text();
                    aboutIcon = !dialog->aboutButton()->icon().isNull();
                    // Title and About button are read before reject, which ends
                    // runSettingsApplication; the timer keeps polling every 10 ms until then.
                    dialog->reject();
                }
            }
        });
        windowCloser.start(10);
        QCOMPARE(runSettingsApplication(*qApp, state, {boxes, runner}), 0);

        QCOMPARE(title, QString::fromLatin1(m_expected->title));
        QCOMPARE(aboutIcon, m_expected->logo);
        // With the logo the button shows only its icon and no text.
        QCOMPARE(aboutText, m_expected->logo ? QString() : QStringLiteral("About"));
        const fs::path consent = fs::path(m_dataRoot.toStdString()) / user.toStdString() / "Settings";
        if (m_expected->asksConsent) {
            QCOMPARE(closer.classes(), QStringList{QStringLiteral("TelemetryDialog")});
            QVERIFY(fs::exists(consent));
        } else {
            // Editions that do not ask show no modal at all and leave no Settings file.
            QVERIFY(closer.seen().isEmpty());
            QVERIFY(!fs::exists(consent));
        }
    }

private:
    std::unique_ptr<ApplicationSetup> m_setup;
    // Points into kEditions, so it stays valid for the whole run.
    const EditionExpectation* m_expected = nullptr;
    QString m_dataRoot;
};

// Creates the QApplication that qApp refers to, so the window icon and top-level widgets exist.
QTEST_MAIN(EditionStartTest)
#include "EditionStartTest.moc"
