#pragma once

// The page "Publishing": cover sheets, page inserts and transparency
// interleaving. The three media options are bound; the rest goes to the
// settings file as extra settings, where the PostScript filter reads it.

#include "settings/pages/Tab.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// The outcome of checking a page-insert list.
struct PageListCheck {
    bool accepted = false;
    // Shown on the page-insert caption; empty for an accepted list and for one
    // still being typed (which stays refused all the same).
    QString message;
    // Without a message: whether the caption keeps the mark it has (a list
    // still being typed) or loses it (no number yet).
    bool keepMark = true;
    // The accepted numbers, ascending, joined by ",".
    QString normalised;
};

// A page list as typed ("3, 5-7, 5" -> "3,5,6,7"): at most 50 numbers from 2
// to 511 (from 3 while both sides of the front cover are printed on).
PageListCheck checkPageList(const QString& text, bool frontCoverBothSides);

class PublishingTab : public Tab
{
    Q_OBJECT

public:
    explicit PublishingTab(const PageServices& services);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has one of the three media options.
    bool isSupported() const override;
    void loadSettings() override;
    SettingsMap extraSettings() override;
    void clearConstraintMarks() override;
    // Transparency interleaving excludes cover mode and page insert.
    void checkInputConstraints() override;
    // Also a page list not accepted while page insert is on.
    bool hasConflict() const override;
    void retranslateUi() override;
    void markLinkedConstraints() override;
    // Hidden for this printer: nothing of the previous printer's choices stays.
    void resetDisabledTab() override;

    // 1, 2, 4, 8 for the front outside, front inside, back outside and back
    // inside; with none ticked 16 ("Front") or 32 ("Front and back").
    QString coverModeValue() const;
    // "1" "Front", "2" "Front and back", "-1" neither.
    QString coverRadioState() const;
    // 1 front printed, 2 back printed.
    QString pageInsertValue() const;

    OrvCheckBoxButton* coverSwitch() const { return m_coverSwitch; }
    OrvCheckBoxButton* pageInsertSwitch() const { return m_pageInsertSwitch; }
    OrvCheckBoxButton* interleaveSwitch() const { return m_interleaveSwitch; }
    QRadioButton* frontRadio() const { return m_frontRadio; }
    QRadioButton* frontAndBackRadio() const { return m_frontAndBackRadio; }
    QCheckBox* frontOutsideBox() const { return m_frontOutsideBox; }
    QCheckBox* frontInsideBox() const { return m_frontInsideBox; }
    QCheckBox* backOutsideBox() const { return m_backOutsideBox; }
    QCheckBox* backInsideBox() const { return m_backInsideBox; }
    QCheckBox* printFrontBox() const { return m_printFrontBox; }
    QCheckBox* printBackBox() const { return m_printBackBox; }
    QLineEdit* pageListField() const { return m_pageListField; }
    QCheckBox* printBackingBox() const { return m_printBackingBox; }
    QLabel* coverCaption() const { return m_coverCaption; }
    QLabel* pageInsertCaption() const { return m_pageInsertCaption; }
    QLabel* interleaveCaption() const { return m_interleaveCaption; }
    bool pageListError() const { return m_pageListError; }
    QString normalisedPageList() const { return m_normalisedPageList; }

public slots:
    void checkPageInsertInputText();
    void BlockAllSignals(bool block);
    void coverRadioButtonSelectionChanged();
    void coverModeToggled(bool on);
    void pageInsertToggled(bool on);
    void interleaveToggled(bool on);

private:
    void saveCoverModeSettings(SettingsMap& map) const;
    void savePageInsertSettings(SettingsMap& map) const;
    void saveInterleaveSettings(SettingsMap& map) const;
    void loadCoverModeSettings();
    void loadPageInsertSettings();
    void loadInterleaveSettings();
    // The captions and texts of every label, radio and box (not the switches).
    void setTexts();

    QLabel* m_coverCaption = nullptr;
    QRadioButton* m_frontRadio = nullptr;
    QRadioButton* m_frontAndBackRadio = nullptr;
    QLabel* m_printOntoCaption = nullptr;
    QLabel* m_frontCoverCaption = nullptr;
    QCheckBox* m_frontOutsideBox = nullptr;
    QCheckBox* m_frontInsideBox = nullptr;
    QLabel* m_backCoverCaption = nullptr;
    QCheckBox* m_backOutsideBox = nullptr;
    QCheckBox* m_backInsideBox = nullptr;
    QLabel* m_coverMediaCaption = nullptr;
    ComboBoxEx* m_coverMediaCombo = nullptr;
    OrvCheckBoxButton* m_coverSwitch = nullptr;

    QLabel* m_pageInsertCaption = nullptr;
    QCheckBox* m_printFrontBox = nullptr;
    QCheckBox* m_printBackBox = nullptr;
    QLabel* m_pageListCaption = nullptr;
    QLineEdit* m_pageListField = nullptr;
    QLabel* m_pageMediaCaption = nullptr;
    ComboBoxEx* m_pageMediaCombo = nullptr;
    OrvCheckBoxButton* m_pageInsertSwitch = nullptr;

    QLabel* m_interleaveCaption = nullptr;
    QCheckBox* m_printBackingBox = nullptr;
    QLabel* m_backingMediaCaption = nullptr;
    ComboBoxEx* m_backingMediaCombo = nullptr;
    OrvCheckBoxButton* m_interleaveSwitch = nullptr;

    QString m_normalisedPageList;
    bool m_pageListError = false;
};
