#pragma once

// The page "Printer", always shown: the list of the edition's queues with
// their device and state, where selecting a row makes that queue the current
// printer; below it the queue's installable options (the hardware the device
// has). Installable options describe the device, not a job: they are marked
// on both PPD handles and never written to the settings file or lpoptions; a
// change of one shows a notice, for the privileged writer takes it to the PPD.

#include "settings/pages/Tab.h"

#include <cups/ppd.h>

#include <QHash>

class ComboBoxEx;
class QCheckBox;
class QGridLayout;
class QLabel;
class QTableWidget;

class PrinterTab : public Tab
{
    Q_OBJECT

public:
    explicit PrinterTab(const PageServices& services);

    void initTabName() override;
    void createWidgets() override;
    // Always: the printer list is where everything starts.
    bool isSupported() const override;
    // At a printer selection: the installable options of the new PPD, loaded,
    // marked on both handles; their values become the baseline.
    void loadSettings() override;
    // The list's captions and the page name again, and every queue's state anew.
    void retranslateUi() override;
    // After a profile load: both handles marked again from the widgets, which
    // keep their values and the baseline.
    virtual void markInstallableOptionsSilently();

    // Empties and refills the list, with every signal held; nothing selected.
    void refreshPrinterList();
    // Removes the installable widgets and clears the list's selection.
    void clearInstallableOptions();
    // The current values become the baseline; the notice goes.
    void saveInstallableState();
    // An installable option differs from the baseline.
    bool installableOptionsChanged() const;
    // Every installable option with a widget, as the privileged writer takes
    // it: keyword -> the choice marked on the installable handle.
    SettingsMap installableChoices() const;

    QTableWidget* printerTable() const { return m_printerTable; }
    QLabel* installedOptionsLabel() const { return m_installedOptionsLabel; }
    QLabel* rootAccessNotice() const { return m_rootAccessNotice; }
    QGridLayout* installableGrid() const { return m_installableGrid; }

signals:
    // The list's current cell moved, after the page opened the queue's PPD:
    // the rest of the window follows the new printer.
    void printerSelected(int currentRow, int currentColumn, int previousRow, int previousColumn);
    // An installable option changed, marked on both handles and compared with
    // the baseline: every page greys again what the installed options rule out.
    void installedOptionChanged();

public slots:
    // Marks on the installable handle the choice the sending widget stands for.
    void markInstallableOption(int value);
    void markInstallableOption(int value, QWidget* widget);
    void markAllInstallableOptions();
    // The printer selection; runs before printerSelected.
    void changePPD(int currentRow, int currentColumn, int previousRow, int previousColumn);
    // The notice shows exactly while an installable option differs from the baseline.
    void checkForChanges(int);

protected:
    // A changed installable option marks both handles, is compared with the
    // baseline, then goes to installedOptionChanged and optionChanged, in that order.
    void connectComboBox(ComboBoxEx* combo);
    void connectCheckBox(QCheckBox* box);
    // Greys the installable choices that the other installed options rule
    // out. The first item is never greyed nor chosen: it names the state
    // without the hardware, which other installed options never forbid.
    void enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option);
    // A check box moves off a state the other options forbid and is locked
    // while its other state is forbidden.
    void enableInstalledCheckBox(QCheckBox* box, ppd_option_t* option);

private:
    void createPrinterTable();
    // The header captions, the rows with their devices and states.
    void fillPrinterTable();
    void setHeaderCaptions();
    void buildInstallableOptions();
    void removeInstallableWidgets();
    void enableInstalledOptionsLabel();
    void setRootAccessNoticeText();
    // The state column: the queue's state, and a note when its PPD could not be read.
    static QString rowState(const QString& printerState, bool ppdUnreadable);

    void connectInstallableWidgets();
    // The value compared with the baseline: "True"/"False", the item text.
    QString installableValue(QWidget* widget) const;

    QTableWidget* m_printerTable = nullptr;
    QLabel* m_installedOptionsLabel = nullptr;
    QLabel* m_rootAccessNotice = nullptr;
    QGridLayout* m_installableGrid = nullptr;
    int m_installableRowCount = 0;
    QHash<QString, QString> m_savedInstallableState;
    bool m_installableChanged = false;
};
