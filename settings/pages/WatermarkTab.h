#pragma once

// The page "Watermark": whether a watermark is printed, its text (a PPD text
// or a stored custom one), font, size, colour, angle, style, fill and
// repetition, plus the printer's super watermark. The custom watermarks live
// in the queue's settings file; the chosen one's name is the text the
// PostScript filter draws.

#include "settings/core/CustomWatermarks.h"
#include "settings/pages/Tab.h"

class QLabel;
class QLineEdit;
class QPushButton;

class WatermarkTab : public Tab
{
    Q_OBJECT

public:
    explicit WatermarkTab(const PageServices& services);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has one of the page's bound options.
    bool isSupported() const override;
    void loadSettings() override;
    // The bound options; the super watermark "None" while its switch is off;
    // a stored custom text as Wtxt in its quoted form.
    SettingsMap ppdOptions() override;
    // The store lines and the chosen stored name.
    SettingsMap extraSettings() override;
    void retranslateUi() override;
    // Hidden for this printer: nothing of the previous printer's choices stays.
    void resetDisabledTab() override;

    const CustomWatermarkStore& customWatermarks() const { return m_customWatermarks; }
    OrvCheckBoxButton* watermarkSwitch() const { return m_watermarkSwitch; }
    OrvCheckBoxButton* superWatermarkSwitch() const { return m_superWatermarkSwitch; }
    ComboBoxEx* textCombo() const { return m_textCombo; }
    ComboBoxEx* fontCombo() const { return m_fontCombo; }
    ComboBoxEx* sizeCombo() const { return m_sizeCombo; }
    ComboBoxEx* colorCombo() const { return m_colorCombo; }
    ComboBoxEx* angleCombo() const { return m_angleCombo; }
    ComboBoxEx* styleCombo() const { return m_styleCombo; }
    ComboBoxEx* fillCombo() const { return m_fillCombo; }
    ComboBoxEx* superWatermarkCombo() const { return m_superCombo; }
    QLabel* colorCaption() const { return m_colorCaption; }
    QCheckBox* repeatBox() const { return m_repeatBox; }
    QLineEdit* customTextEdit() const { return m_customTextEdit; }
    QLabel* customCaption() const { return m_customCaption; }
    QPushButton* newButton() const { return m_newButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }

public slots:
    // On: the section's widgets follow the switch; off: the editor resets.
    void toggleWatermarkSection(bool on);
    // New, Save and Delete enabled by the custom text and the list, and the focus order.
    void handleCustomWatermarkTextEdit();
    void createNewCustomWatermark();
    void deleteCustomWatermark();
    // A stored name chosen: its text and appearance in the editor (while
    // the page loads its text only).
    void handleWatermarkSelection(const QString& text);
    // Replaces (and may rename) the chosen stored watermark.
    void editCustomWatermark();
    // The super watermark needs a storage device.
    void enableInstalledOptions() override;

private:
    void layOut();
    void loadSuperWatermark();
    void addBlackColorChoice();
    void clearCustomWatermarks();
    void removeCustomTextItem();
    // The store from the selected file (or the PPD's default custom text),
    // with the kept entries over it.
    void loadCustomWatermarks(const CustomWatermarkStore& kept);
    void rebuildTextCombo();
    void resetWatermarkEditor();
    // A printer without a colour mode prints the watermark in black.
    bool printsBlackOnly() const;
    // The current font to fill indices and the repeat box.
    WatermarkLook currentLook() const;
    // A stored look in the lists and the repeat box.
    void showLook(const WatermarkLook& look);
    // The Wtxt default when it names a custom text ("Custom.<name>"); else empty.
    QString defaultCustomText() const;
    bool isStoredName(const QString& text) const { return m_customWatermarks.contains(text); }
    // A text New and Save may store: a safe name without a character the
    // watermark cannot print.
    bool isStorableText(const QString& text) const;

    CustomWatermarkStore m_customWatermarks;
    // Set while the page loads: a stored watermark chosen then keeps the
    // lists' applied look; its own look comes when the user chooses it.
    bool m_loading = false;

    QLabel* m_sectionCaption = nullptr;
    OrvCheckBoxButton* m_watermarkSwitch = nullptr;
    QLabel* m_textCaption = nullptr;
    ComboBoxEx* m_textCombo = nullptr;
    QLabel* m_fontCaption = nullptr;
    ComboBoxEx* m_fontCombo = nullptr;
    QLabel* m_sizeCaption = nullptr;
    ComboBoxEx* m_sizeCombo = nullptr;
    QLabel* m_colorCaption = nullptr;
    ComboBoxEx* m_colorCombo = nullptr;
    QLabel* m_angleCaption = nullptr;
    ComboBoxEx* m_angleCombo = nullptr;
    QLabel* m_styleCaption = nullptr;
    ComboBoxEx* m_styleCombo = nullptr;
    QLabel* m_fillCaption = nullptr;
    ComboBoxEx* m_fillCombo = nullptr;
    QLabel* m_customCaption = nullptr;
    QLineEdit* m_customTextEdit = nullptr;
    QCheckBox* m_repeatBox = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    OrvCheckBoxButton* m_superWatermarkSwitch = nullptr;
    QLabel* m_superCaption = nullptr;
    ComboBoxEx* m_superCombo = nullptr;
};
