// settings_screenshots OUTPUT-DIR: screenshots of the main window of each
// edition, without and with a printer whose PPD every page supports, of the
// basic and layout pages loaded from the maker's model PPD, of the profile
// windows, About in the maker's and a partner's edition, the legal notices
// and the consent dialog, as PNG files, in the system locale's language as the
// application speaks it. Run under an X server (scripts/screenshots.sh starts
// a virtual one, once in English and once in French); for review by eye.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/AboutDialog.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/ProfileDialog.h"
#include "settings/dialogs/ProfileSaveDialog.h"
#include "settings/dialogs/TelemetryDialog.h"
#include "settings/pages/Tab.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/TestPpd.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QLocale>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <iostream>

namespace {

// Shows the window, lets it paint and grabs it from the screen.
bool shoot(QWidget& window, const QString& file)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // The fixed 300 ms wait gives queued paint and layout events time to run, so the grab shows
    // the finished window and not a half-drawn one.
    QTest::qWait(300);
    // The pixels are grabbed from the screen by native window id, so the image is what the window
    // system actually displays.
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    window.hide();
    // The path is printed before saving, so stdout lists every attempted shot, including ones that
    // then fail.
    std::cout << file.toStdString() << '\n';
    // A null grab or a failed save makes this false. QPixmap::save picks the PNG format from the
    // file suffix.
    return !shot.isNull() && shot.save(file);
}

} // namespace

int main(int argc, char* argv[])
{
    // Exit code 2 marks a usage error, kept apart from 1, which means a shot failed.
    if (argc != 2) {
        std::cerr << "usage: settings_screenshots OUTPUT-DIR\n";
        return 2;
    }
    QApplication app(argc, argv);
    initSettingsResources();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Every AppState below is built on this temporary directory, and the profile files written
    // later go under it too.
    orv::test::TempDir root("orvshots");
    RecordingMessageBoxes boxes;
    RecordingCommandRunner runner;
    const orv::test::PpdSpec everyPage{
        {"PageSize", "Duplex", "ColorModel", "OCBooklet", "Fold", "Stpl", "Pnch", "Resolution", "CvrM", "Pmed",
         "Tmed", "OCCollate1", "Wren", "Wtxt"},
        {}};
    // Results are combined with &=, so one failed shot makes the run fail while the remaining
    // shots are still taken.
    bool ok = true;

    ApplicationSetup setup(app, QLocale::system().name());
    // The language tag is the locale name before the underscore, for example "fr_FR" gives "fr".
    // It falls back to "en" when no translation was loaded, so file names match the language on
    // screen.
    const QString language = setup.translated() ? QLocale::system().name().section(QLatin1Char('_'), 0, 0)
                                                : QStringLiteral("en");
    for (const char* name : {"orvdialog4", "jx_mevo_dialog4", "dalmorin_dialog4"}) {
        AppState state(QString::fromStdString(root.str()), QStringLiteral("alice"), QString::fromLatin1(name));
        app.setWindowIcon(QIcon(editionIconPath(state.edition)));
        for (bool printer : {false, true}) {
            // A fresh dialog is built for each case, before any PPD is set. That is why the
            // printer case assigns the PPD afterwards and re-runs updateTabEnabled for every tab.
            OrvDialog dialog(state, {boxes, runner});
            if (printer) {
                state.currentPpd = orv::test::openTestPpd(root, everyPage);
                for (Tab* page : dialog.tabs())
                    dialog.updateTabEnabled(page);
            }
            // The name uses state.appName, not the loop string, for example
            // "main-window-<appName>-printer-fr.png".
            const QString file =
                QStringLiteral("main-window-%1-%2-%3.png")
                    .arg(state.appName, printer ? QStringLiteral("printer") : QStringLiteral("start"), language);
            ok &= shoot(dialog, out.filePath(file));
            // The state outlives the inner loop, so the PPD is cleared for the next pass to start
            // without a printer.
            state.currentPpd.reset();
        }
    }
    // This state is declared outside the block because the consent dialog at the end also uses it.
    AppState state(QString::fromStdString(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
    {
        OrvDialog dialog(state, {boxes, runner});
        state.currentPpd = orv::test::openModelPpd("orvalin-cirra-c5260.ppd");
        state.installablePpd = orv::test::openModelPpd("orvalin-cirra-c5260.ppd");
        for (Tab* page : dialog.tabs())
            dialog.updateTabEnabled(page);
        dialog.profileChanged();
        dialog.setConstraints(1);
        // Tab indices 1 and 2 are shot and named "basic" and "layout".
        for (int index : {1, 2}) {
            dialog.tabWidget()->setCurrentIndex(index);
            const QString page = index == 1 ? QStringLiteral("basic") : QStringLiteral("layout");
            ok &= shoot(dialog, out.filePath(QStringLiteral("%1-page-%2.png").arg(page, language)));
        }

        // The profile windows, with one profile saved for this model.
        std::filesystem::create_directories(root.path() / "ppd4");
        // overwrite_existing keeps copy_file from throwing when the target file is already there.
        std::filesystem::copy_file(orv::test::modelPpdPath("orvalin-cirra-c5260.ppd"),
                                   root.path() / "ppd4" / "orvalin-cirra-c5260.ppd",
                                   std::filesystem::copy_options::overwrite_existing);
        // The C++ "\\n" writes a literal backslash-n into the file, so the description is stored
        // on one line.
        root.write("alice/Weekly report.cfg", "[Profile]\n[Orvalin Cirra C5260]\n"
                                              "ProfileDescription=Two-sided, stapled\\nfor the Monday meeting\n"
                                              "Duplex=DuplexNoTumble\nColl=True\nOmCoverModeEnabled=True\n"
                                              "EMailNotification=off\n");
        ProfileDialog& profiles = *dialog.profileDialog();
        // The table is filled only after the profile file exists, so the saved profile shows up in
        // it.
        profiles.fillProfileTable();
        // Row 1, column 0 is made the current cell before the shot.
        profiles.profileTable()->setCurrentCell(1, 0);
        ok &= shoot(profiles, out.filePath(QStringLiteral("profiles-dialog-%1.png").arg(language)));
        ProfileSaveDialog& save = *dialog.saveAsDialog();
        save.nameField()->setText(QStringLiteral("Draft copies"));
        save.descriptionField()->setPlainText(QStringLiteral("Black and white, one-sided"));
        ok &= shoot(save, out.filePath(QStringLiteral("profile-save-dialog-%1.png").arg(language)));
        ProfileEditDialog& edit = *profiles.editDialog();
        // The edit dialog is given the description read back through the profile dialog, not the
        // literal text written above.
        edit.setProfile(QStringLiteral("Weekly report"), profiles.profileDescription(QStringLiteral("Weekly report")));
        ok &= shoot(edit, out.filePath(QStringLiteral("profile-edit-dialog-%1.png").arg(language)));
        state.currentPpd.reset();
    }
    for (const char* name : {"orvdialog4", "dalmorin_dialog4"}) {
        AppState edition(QString::fromStdString(root.str()), QStringLiteral("alice"), QString::fromLatin1(name));
        AboutDialog about(edition, boxes);
        ok &= shoot(about, out.filePath(QStringLiteral("about-%1-%2.png").arg(edition.appName, language)));
    }
    LicenseDialog notices;
    ok &= shoot(notices, out.filePath(QStringLiteral("legal-notices-%1.png").arg(language)));
    // Uses the orvdialog4 state from the block above.
    TelemetryDialog consent(state, boxes);
    ok &= shoot(consent, out.filePath(QStringLiteral("consent-dialog-%1.png").arg(language)));
    // Exits 0 only if every shot was grabbed and saved.
    return ok ? 0 : 1;
}
