#pragma once

// The page "Finishing": separation, rotation, folding, punching and stapling.
// The fold type FldA has no widget: the tri-fold and bi-fold switches give it.

#include "settings/pages/Tab.h"

class QLabel;

class FinishingTab : public Tab
{
    Q_OBJECT

public:
    explicit FinishingTab(const PageServices& services);

    void initTabName() override;
    void createWidgets() override;
    // Every item greyed by its own conflict, the first included; a move is not marked.
    void enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option) override;
    // "Offset jobs" needs the offset stacker (Option17) installed.
    void enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option) override;
    // When the PPD has one of the page's options (the fold type alone does not count).
    bool isSupported() const override;
    void loadSettings() override;
    // As the base; a PPD with stapling but without a staple method keeps the
    // staple switch (the base would take the missing method for missing stapling).
    void loadOptionWidgets() override;
    // The bound options, FldA from the switches, and "None" for every option of a
    // switched-off feature (the filters expect it, whatever the PPD's choices).
    SettingsMap ppdOptions() override;
    void markConstraint(const QString& option, const QString& choice) override;
    void clearConstraintMarks() override;
    bool hasConflict() const override;
    void resetDisabledTab() override;

    virtual void connectSignals();

    OrvButtonGroup* separationGroup() const { return m_separationGroup; }
    OrvButtonGroup* rotateGroup() const { return m_rotateGroup; }
    OrvCheckBoxButton* triFoldSwitch() const { return m_triFoldSwitch; }
    OrvCheckBoxButton* biFoldSwitch() const { return m_biFoldSwitch; }
    OrvCheckBoxButton* punchSwitch() const { return m_punchSwitch; }
    OrvCheckBoxButton* stapleSwitch() const { return m_stapleSwitch; }
    QLabel* triFoldCaption() const { return m_triFoldCaption; }
    QLabel* biFoldCaption() const { return m_biFoldCaption; }
    ComboBoxEx* stapleMethodCombo() const { return m_stapleMethodCombo; }
    QLabel* stapleMethodCaption() const { return m_stapleMethodCaption; }

private slots:
    // FldA (and with both switches off the fold details) marked from the switches.
    void markFold();
    // Both fold switches on: both captions carry a conflict.
    void checkFoldConstraints();
    void toggleStaple(bool on);
    void togglePunch(bool on);
    void toggleTriFold(bool on);
    void toggleBiFold(bool on);

public slots:
    void enableInstalledOptions() override;

private:
    void loadFoldState();
    void loadStapleSettings();
    void loadPunchSettings();
    void checkRotateOption();
    void loadSeparationSettings();
    // Whether the choice at that position exists and no installed option rules it out.
    bool choiceUsable(ppd_option_t* option, int position) const;

    OrvButtonGroup* m_separationGroup = nullptr;
    QLabel* m_triFoldCaption = nullptr;
    OrvCheckBoxButton* m_triFoldSwitch = nullptr;
    QLabel* m_printSideCaption = nullptr;
    ComboBoxEx* m_printSideCombo = nullptr;
    QLabel* m_directionCaption = nullptr;
    ComboBoxEx* m_directionCombo = nullptr;
    QLabel* m_triFoldSheetsCaption = nullptr;
    ComboBoxEx* m_triFoldSheetsCombo = nullptr;
    QLabel* m_biFoldCaption = nullptr;
    OrvCheckBoxButton* m_biFoldSwitch = nullptr;
    QLabel* m_biFoldSheetsCaption = nullptr;
    ComboBoxEx* m_biFoldSheetsCombo = nullptr;
    QLabel* m_punchCaption = nullptr;
    QLabel* m_punchMethodCaption = nullptr;
    OrvCheckBoxButton* m_punchSwitch = nullptr;
    ComboBoxEx* m_punchCombo = nullptr;
    QLabel* m_stapleCaption = nullptr;
    QLabel* m_stapleLocationCaption = nullptr;
    OrvCheckBoxButton* m_stapleSwitch = nullptr;
    ComboBoxEx* m_stapleCombo = nullptr;
    QLabel* m_stapleMethodCaption = nullptr;
    ComboBoxEx* m_stapleMethodCombo = nullptr;
    OrvButtonGroup* m_rotateGroup = nullptr;
    bool m_foldConflicted = false;
};
