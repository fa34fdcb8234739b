#pragma once

// The page "Imaging": print quality, colour mode, resolution, toner saving, halftone and colour adjustment.
// This build has its toner-save group and level list; the settings map takes
// the toner saving from them, later in the page order than the basic page's box.

#include "settings/pages/Tab.h"

class ImagingTab : public Tab
{
    Q_OBJECT

public:
    explicit ImagingTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has one of the page's options (toner saving alone does not count).
    bool isSupported() const override;
    void loadSettings() override;
    // The base map and the toner saving: "Off", "On", or "Level<n>" from the level list.
    SettingsMap ppdOptions() override;
    // Hidden, the page still gives the toner saving: loaded from this printer's
    // settings, so it never carries the previous printer's choice.
    void resetDisabledTab() override;

    // The group and level list from the settings file or the PPD default.
    void loadTonsparoSetting();

    OrvButtonGroup* tonsparoGroup() const { return m_tonsparoGroup; }
    ComboBoxEx* tonsparoLevelCombo() const { return m_tonsparoLevelCombo; }

public slots:
    // The group clicked (or loaded): the level list follows it and Tosp is marked.
    void tonsparoButtonToggled();
    // Tosp marked as the level shown, while the list is usable.
    void tonsparoComboBoxChanged();

private:
    OrvButtonGroup* m_tonsparoGroup = nullptr;
    ComboBoxEx* m_tonsparoLevelCombo = nullptr;
};
