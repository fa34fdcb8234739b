#pragma once

// The one main window of the settings application and the controller behind
// it: a fixed-size window with the pages in a tab column down its left side,
// the profile buttons, the About button and OK, Cancel and Apply.

#include "settings/core/Services.h"
#include "settings/dialogs/SettingsCollector.h"
#include "settings/pages/PageServices.h"

#include <QDialog>
#include <QList>
#include <QSet>

#include <memory>

class AboutDialog;
class BookletTab;
class FinishingTab;
class GeneralTab;
class ImagingTab;
class JobTab;
class OptionLinker;
class OrvTabWidget;
class PrinterTab;
class ProfileDialog;
class ProfileSaveDialog;
class PublishingTab;
class QDialogButtonBox;
class QPushButton;
class Tab;
class WatermarkTab;
struct AppState;

class OrvDialog : public QDialog
{
    Q_OBJECT

public:
    // Probes the CUPS version and builds the window. Whether the window may
    // open at all (the superuser) and the first-start consent are decided
    // before, by the start of the application.
    OrvDialog(AppState& state, Services services, QWidget* parent = nullptr);
    ~OrvDialog() override;

    AppState& state() const { return m_state; }
    MessageBoxes& messageBoxes() const { return m_services.boxes; }
    CommandRunner& commandRunner() const { return m_services.runner; }

    // The pages in tab order, which is also the order of loading, gathering
    // and the constraint check.
    const QList<Tab*>& tabs() const { return m_tabs; }
    PrinterTab* printerTab() const { return m_printerTab; }
    GeneralTab* generalTab() const { return m_generalTab; }
    BookletTab* bookletTab() const { return m_bookletTab; }
    FinishingTab* finishingTab() const { return m_finishingTab; }
    ImagingTab* imagingTab() const { return m_imagingTab; }
    PublishingTab* publishingTab() const { return m_publishingTab; }
    JobTab* jobTab() const { return m_jobTab; }
    WatermarkTab* watermarkTab() const { return m_watermarkTab; }

    OrvTabWidget* tabWidget() const { return m_tabWidget; }
    // The parent of a new page: inside the tab widget while the window makes
    // its own pages, the window otherwise.
    QWidget* pageParent();
    // What a page made now for this window gets.
    PageServices pageServices();
    // The page's option changes start the window's constraint check.
    void connectPage(Tab* page);
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    QPushButton* saveAsButton() const { return m_saveAsButton; }
    QPushButton* profilesButton() const { return m_profilesButton; }
    QPushButton* aboutButton() const { return m_aboutButton; }
    // The profiles window, Save As and About, each made when first wanted and kept.
    ProfileDialog* profileDialog();
    ProfileSaveDialog* saveAsDialog();
    AboutDialog* aboutDialog();
    OptionLinker* optionLinker() const { return m_optionLinker.get(); }

    // The page's tab text and icon from the page.
    void updateTabHeader(Tab* page);
    // The page's tab is enabled exactly when the page applies to the current
    // PPD; a disabled tab has no size, so the page vanishes from the column.
    void updateTabEnabled(Tab* page);

    // When the scheduler's own queues are no longer those the list was built
    // from (and the user was not told of this change just before): the
    // selection is dropped, a box says so and the list is built anew.
    // Whether they changed.
    bool checkPrintersChanged();
    // True only while a printer selection reloads the pages.
    bool printerSwitching() const { return m_printerSwitching; }
    // OK closes the window after the apply only while this is set.
    bool closeRequested() const { return m_closeRequested; }
    void setCloseRequested(bool close) { m_closeRequested = close; }
    SettingsCollector& settingsCollector() const { return *m_settingsCollector; }

    // "Settings applied."
    void showSuccessMessage();

public slots:
    // Writes the queue's settings file from every page but the printer page;
    // in one lpoptions run stores each of the PPD's options whose value
    // differs from the PPD's default as the user's lpoptions default and
    // removes a stored one that is back at its default (lpoptionsPlan); then
    // adjusts other applications' settings. Whether all of it was done; a
    // queue the scheduler no longer has, a settings file that cannot be
    // written or a failed lpoptions run stops it with a box.
    bool writeTolpoptions();
    // OK: the apply, then the window closes unless the apply failed or an
    // authorisation was refused or abandoned.
    void accept() override;
    // Apply: without a printer a box says so; changed installable options
    // first go through the password prompt to the privileged writer, and the
    // rest is applied only when that succeeded; "Settings applied." when all
    // of it was done.
    void slotButtonApply();
    // The password prompt runs the privileged writer with every installable
    // option of the printer page; on success their values become the
    // baseline. Whether the writer succeeded.
    bool writeInstallableOptions();
    // The installable values as written become the printer page's baseline.
    void commitInstallableOptions();
    // Every page greys what the installed options rule out.
    void enableInstalledOptions();
    // Forgets the selected printer.
    void unselectPrinters();
    // The second half of a printer selection, after the printer page opened
    // the PPD: titles, tabs, every page reloaded from the queue's settings
    // file (written at once when the queue has none yet), the constraint check.
    void ppdChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    // Every page reloads from the selected file (the queue's settings or a
    // profile), the marks starting from the PPD's defaults.
    void profileChanged();
    // The constraint check after every change: conflict marks on the pages,
    // OK, Apply and "Save As..." enabled only without a conflict. The
    // argument is ignored; the overloads suit the widgets' signals.
    void setConstraints(int);
    void setConstraints();
    void setConstraints(bool);
    void setConstraints(const QString&);

protected:
    // The Tab key never moves the focus between widgets.
    bool focusNextPrevChild(bool next) override;

private:
    // The apply; the automatic one of a first selection tells a directory
    // that cannot be used once per run, any other apply every time.
    bool writeSettings(bool firstSelection);
    void styleTabBar();
    void setButtonsEnabled(bool enabled);
    // The title and marks of the state without a printer.
    void showNoPrinter();
    // One of the window's own pages, made inside the tab widget and connected.
    template <typename Page>
    Page* addPage();

    AppState& m_state;
    Services m_services;

    QPushButton* m_saveAsButton;
    QPushButton* m_profilesButton;
    OrvTabWidget* m_tabWidget;
    QDialogButtonBox* m_buttonBox;
    QPushButton* m_aboutButton;
    QList<Tab*> m_tabs;
    PrinterTab* m_printerTab;
    GeneralTab* m_generalTab;
    BookletTab* m_bookletTab;
    FinishingTab* m_finishingTab;
    ImagingTab* m_imagingTab;
    PublishingTab* m_publishingTab;
    JobTab* m_jobTab;
    WatermarkTab* m_watermarkTab;
    std::unique_ptr<OptionLinker> m_optionLinker;
    ProfileDialog* m_profileDialog = nullptr;
    QSet<QString> m_profileNamesAtStart;
    ProfileSaveDialog* m_saveAsDialog = nullptr;
    AboutDialog* m_aboutDialog = nullptr;
    std::unique_ptr<SettingsCollector> m_settingsCollector;
    bool m_makingPages = false;
    bool m_printerSwitching = false;
    bool m_closeRequested = false;
};

// Ties together widgets of different pages bound to the same PPD keyword, so
// choosing on one page chooses on the other: combo boxes by index, check boxes
// by click. Only widgets of the same kind are tied; "Tosp" has rules of its own.
void linkSharedOptionWidgets(const QList<Tab*>& tabs);
