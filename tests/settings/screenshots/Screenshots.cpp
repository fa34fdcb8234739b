// settings_screenshots OUTPUT-DIR: screenshots of the settings application in
// the system locale's language as the application speaks it, as PNG files,
// for review by eye (scripts/screenshots.sh runs it under a virtual X server
// once per language). For each edition: the main window without a printer,
// then with the edition's model PPD loaded every page its column shows, and
// every window a push button of the page, of the main window or of such a
// window opens (found by clicking, so new pages and dialogs are taken without
// a word here); for the maker's edition the profile windows with a saved
// profile; then the consent dialog, the password prompt and each message box
// the run met.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/Edition.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/dialogs/PasswordPrompt.h"
#include "settings/dialogs/ProfileDialog.h"
#include "settings/dialogs/ProfileSaveDialog.h"
#include "settings/dialogs/TelemetryDialog.h"
#include "settings/pages/PrinterTab.h"
#include "settings/pages/Tab.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"
#include "settings/widgets/OrvTabWidget.h"

#include "tests/settings/support/TestPpd.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <iostream>

namespace {

// Windows opened from windows opened from the main window, and no deeper.
constexpr int kMaxDepth = 2;

struct EditionModel {
    const char* appName;
    const char* modelPpd;
};

const QString kProfile = QStringLiteral("Weekly report");

constexpr EditionModel kEditions[] = {
    {"orvdialog4", "orvalin-cirra-c5260.ppd"},
    {"jx_mevo_dialog4", "jxmevo-lumo-m3040.ppd"},
    {"dalmorin_dialog4", "dalmorin-vesta-c2630.ppd"},
};

QString lowerClassName(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()).toLower();
}

QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows.insert(widget);
    }
    return windows;
}

// A window that came up since `before`: no menu, tool tip or combo box list.
QWidget* newWindow(const QSet<QWidget*>& before)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || before.contains(widget) || qobject_cast<QMenu*>(widget))
            continue;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            continue;
        return widget;
    }
    return nullptr;
}

void closeWindow(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

// A button of a button box that answers the window (OK, Cancel, Close, Apply,
// ...); its help and action buttons may open windows.
bool answersWindow(QPushButton* button)
{
    for (QWidget* up = button->parentWidget(); up; up = up->parentWidget()) {
        if (auto* box = qobject_cast<QDialogButtonBox*>(up)) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            return role != QDialogButtonBox::HelpRole && role != QDialogButtonBox::ActionRole;
        }
    }
    return false;
}

// A button that chooses a value (a picture button, a switch's picture) opens
// no window; pressing it would only change the settings the next shots show.
bool choosesValue(const QPushButton* button)
{
    for (const QWidget* up = button->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const OrvButtonGroup*>(up) || qobject_cast<const OrvCheckBoxButton*>(up))
            return true;
    }
    return button->isCheckable();
}

class Photographer
{
public:
    explicit Photographer(const QDir& out)
        : m_out(out)
    {
    }

    bool ok() const { return m_ok; }

    // Shows the window when it is not shown, lets it paint and saves a grab of it.
    void shoot(QWidget& window, const QString& name)
    {
        const bool wasVisible = window.isVisible();
        if (!wasVisible)
            window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::cerr << "not exposed: " << name.toStdString() << '\n';
            m_ok = false;
            return;
        }
        QTest::qWait(150);
        const QPixmap shot = window.screen()->grabWindow(window.winId());
        const QString file = m_out.filePath(name + QStringLiteral(".png"));
        if (shot.isNull() || !shot.save(file)) {
            std::cerr << "not saved: " << file.toStdString() << '\n';
            m_ok = false;
        }
        if (!wasVisible)
            window.hide();
    }

    // Clicks each button and shoots the window it opens, and the windows that
    // window's own buttons open, closing each again.
    void openFrom(const QList<QPushButton*>& buttons, const QString& name, int depth)
    {
        int number = 0;
        for (QPushButton* button : buttons) {
            ++number;
            if (!button->isEnabled())
                continue;
            const QString stem = name + QStringLiteral("-") +
                                 (button->objectName().isEmpty() ? QString::number(number) : button->objectName());
            clickAndShoot(button, stem, depth);
        }
    }

private:
    void clickAndShoot(QPushButton* button, const QString& stem, int depth)
    {
        const QSet<QWidget*> before = visibleWindows();
        bool handled = false;
        const auto handle = [&](QWidget* window) {
            handled = true;
            const QString name = stem + QStringLiteral("-") + lowerClassName(window);
            shoot(*window, name);
            if (depth < kMaxDepth)
                openFrom(ownButtons(window), name, depth + 1);
            closeWindow(window);
        };
        // A window run by exec() comes up inside click(): the timer finds it there.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* window = newWindow(before); window && !handled) {
                poll.stop();
                handle(window);
            }
        });
        poll.start();
        button->click();
        poll.stop();
        QTest::qWait(50);
        if (!handled) {
            if (QWidget* window = newWindow(before))
                handle(window);
        }
    }

    // The window's push buttons that may open a window: not those that answer
    // it, nor those that choose a value.
    static QList<QPushButton*> ownButtons(QWidget* window)
    {
        QList<QPushButton*> buttons;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->window() == window && !answersWindow(button) && !choosesValue(button))
                buttons.append(button);
        }
        return buttons;
    }

    QDir m_out;
    bool m_ok = true;
};

// The main window as a printer selection leaves it, without a scheduler: the
// model PPD as both handles, every page loaded.
void selectModel(OrvDialog& dialog, AppState& state, const char* modelPpd)
{
    // Localised as the application does for the user's language.
    const std::string locale = QLocale::system().name().toStdString();
    state.currentPpd = orv::test::openLocalisedModelPpd(modelPpd, locale);
    state.installablePpd = orv::test::openLocalisedModelPpd(modelPpd, locale);
    state.queueName = QStringLiteral("Office");
    state.selectedSettingsPath = state.userDir.filePath(QStringLiteral("Office.cfg"));
    for (Tab* page : dialog.tabs()) {
        page->retranslateUi();
        dialog.updateTabHeader(page);
        dialog.updateTabEnabled(page);
    }
    dialog.printerTab()->loadSettings();
    dialog.profileChanged();
    dialog.setConstraints(1);
    dialog.profilesButton()->setEnabled(true);
}

// The push buttons of the main window itself (not of the windows its pages
// own) that lie inside the widget, or outside every page when it is null.
QList<QPushButton*> windowButtons(OrvDialog& dialog, const QWidget* inside)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->window() != &dialog || answersWindow(button) || choosesValue(button))
            continue;
        bool onPage = false;
        for (Tab* page : dialog.tabs())
            onPage = onPage || page->isAncestorOf(button);
        if (inside ? inside->isAncestorOf(button) : !onPage)
            buttons.append(button);
    }
    return buttons;
}

// The profile windows with a saved profile of the model: its details and its edit dialog.
void shootProfiles(Photographer& camera, OrvDialog& dialog, const QString& stem)
{
    ProfileDialog& profiles = *dialog.profileDialog();
    profiles.fillProfileTable();
    profiles.profileTable()->setCurrentCell(1, 0);
    camera.shoot(profiles, stem + QStringLiteral("-09-profiles"));
    ProfileEditDialog& edit = *profiles.editDialog();
    edit.setProfile(kProfile, profiles.profileDescription(kProfile));
    camera.shoot(edit, stem + QStringLiteral("-09-profiles-edit"));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: settings_screenshots OUTPUT-DIR\n";
        return 2;
    }
    QApplication app(argc, argv);
    initSettingsResources();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    orv::test::TempDir root("orvshots");
    RecordingMessageBoxes boxes;
    RecordingCommandRunner runner;
    ApplicationSetup setup(app, QLocale::system().name());
    Photographer camera(out);
    // A saved profile of the maker's model, for the profile windows (the model
    // PPDs are the build's, which the superuser owns).
    root.write("alice/" + kProfile.toStdString() + ".cfg",
               "[Profile]\n[Orvalin Cirra C5260]\nProfileDescription=Two-sided, stapled\\nfor the Monday meeting\n"
               "Duplex=DuplexNoTumble\nColl=True\n");

    for (const EditionModel& edition : kEditions) {
        AppState state(QString::fromStdString(root.str()), QStringLiteral("alice"), QString::fromLatin1(edition.appName));
        state.modelPpdFolder = QStringLiteral(ORV_TEST_MODEL_PPDS);
        app.setWindowIcon(QIcon(editionIconPath(state.edition)));
        OrvDialog dialog(state, {boxes, runner});
        const QString stem = state.appName;
        dialog.show();
        camera.shoot(dialog, stem + QStringLiteral("-00-start"));
        camera.openFrom(windowButtons(dialog, nullptr), stem + QStringLiteral("-00-start"), 1);

        selectModel(dialog, state, edition.modelPpd);
        // The notice a changed installable option brings up.
        dialog.printerTab()->rootAccessNotice()->show();
        bool windowButtonsDone = false;
        for (int index = 0; index < dialog.tabs().size(); ++index) {
            Tab* page = dialog.tabs().at(index);
            if (!dialog.tabWidget()->isTabEnabled(index))
                continue;
            dialog.tabWidget()->setCurrentIndex(index);
            const QString name = QStringLiteral("%1-%2-%3")
                                     .arg(stem)
                                     .arg(index + 1, 2, 10, QLatin1Char('0'))
                                     .arg(lowerClassName(page));
            camera.shoot(dialog, name);
            camera.openFrom(windowButtons(dialog, page), name, 1);
            if (!windowButtonsDone) {
                camera.openFrom(windowButtons(dialog, nullptr), stem + QStringLiteral("-00-printer"), 1);
                windowButtonsDone = true;
            }
        }
        if (state.edition == Edition::Maker)
            shootProfiles(camera, dialog, stem);
        dialog.hide();
        state.currentPpd.reset();
        state.installablePpd.reset();
    }

    AppState state(QString::fromStdString(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4"));
    TelemetryDialog consent(state, boxes);
    camera.shoot(consent, QStringLiteral("dialog-consent"));
    bool closeRequested = false;
    PasswordPrompt prompt(PrivilegedWrite{}, 0, {boxes, runner}, closeRequested);
    camera.shoot(prompt, QStringLiteral("dialog-password"));

    // The boxes the run asked for, and those every apply can bring.
    {
        OrvDialog dialog(state, {boxes, runner});
        dialog.slotButtonApply();
        dialog.showSuccessMessage();
    }
    QSet<QString> seen;
    int number = 0;
    for (const MessageBoxRequest& request : boxes.shown()) {
        if (seen.contains(request.text))
            continue;
        seen.insert(request.text);
        QMessageBox box(QMessageBox::NoIcon, request.title, request.text, QMessageBox::Ok);
        camera.shoot(box, QStringLiteral("message-%1").arg(++number, 2, 10, QLatin1Char('0')));
    }
    return camera.ok() ? 0 : 1;
}
