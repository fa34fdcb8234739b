#pragma once

// The page "Basic": media size, type, source and destination, collation, two-sided printing, colour and toner saving.

#include "settings/pages/Tab.h"

class QLabel;

class GeneralTab : public Tab
{
    Q_OBJECT

public:
    explicit GeneralTab(const PageServices& services);

    void initTabName() override;
    // As the base, without the choice "Custom" (a size the page cannot set).
    void fillComboBox(ComboBoxEx* combo, ppd_option_t* option) override;
    void createWidgets() override;
    // The colour group is locked on "Black & white" when the PPD offers nothing else.
    void enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option) override;
    // Whenever a PPD is open.
    bool isSupported() const override;
    void loadSettings() override;
    // The base map; the media size also under the four keywords that describe the paper.
    SettingsMap ppdOptions() override;
    void clearConstraintMarks() override;

    // The PPD's captions, then the page's own for size, source and destination.
    virtual void loadWidgets();

    // The toner-save box from the PPD's choice: on for anything but "Off".
    void loadTonerSaveMode();
    // Without a colour choice the group shows "Black & white".
    void restrictColorToMono();

    ComboBoxEx* mediaSizeCombo() const { return m_mediaSizeCombo; }
    ComboBoxEx* mediaTypeCombo() const { return m_mediaTypeCombo; }
    ComboBoxEx* sourceCombo() const { return m_sourceCombo; }
    ComboBoxEx* destinationCombo() const { return m_destinationCombo; }
    QLabel* mediaTypeLabel() const { return m_mediaTypeLabel; }
    OrvButtonGroup* collateGroup() const { return m_collateGroup; }
    OrvButtonGroup* duplexGroup() const { return m_duplexGroup; }
    OrvButtonGroup* colorGroup() const { return m_colorGroup; }
    QCheckBox* tonerSaveBox() const { return m_tonerSaveBox; }

private:
    // A printer of one colour choice: "Black & white", unusable.
    void lockColorOnMono();

    QLabel* m_mediaSizeLabel = nullptr;
    ComboBoxEx* m_mediaSizeCombo = nullptr;
    QLabel* m_mediaTypeLabel = nullptr;
    ComboBoxEx* m_mediaTypeCombo = nullptr;
    QLabel* m_sourceLabel = nullptr;
    ComboBoxEx* m_sourceCombo = nullptr;
    QLabel* m_destinationLabel = nullptr;
    ComboBoxEx* m_destinationCombo = nullptr;
    OrvButtonGroup* m_collateGroup = nullptr;
    OrvButtonGroup* m_duplexGroup = nullptr;
    OrvButtonGroup* m_colorGroup = nullptr;
    QCheckBox* m_tonerSaveBox = nullptr;
};
