#pragma once

// The page "Imaging": print quality, colour mode, resolution, toner saving,
// halftone and the custom colour adjustment, edited in a modal dialog of its
// own. The toner-save group and level list are not bound widgets: the page
// gives their value itself, later in the page order than the basic page's box.

#include "settings/pages/Tab.h"

#include <QMap>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ImagingTab : public Tab
{
    Q_OBJECT

public:
    explicit ImagingTab(const PageServices& services);

    void initTabName() override;
    void createWidgets() override;
    void enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option) override;
    // When the PPD has one of the page's bound options or a halftone keyword (toner
    // saving alone does not count).
    bool isSupported() const override;
    void loadSettings() override;
    // The base map, the toner saving ("Off", "On", or "Level<n>") and, while
    // the PPD has Cadj, the colour space.
    SettingsMap ppdOptions() override;
    // CaHSLCB and HueSelection by the adjustment mode.
    SettingsMap extraSettings() override;
    void clearConstraintMarks() override;
    void retranslateUi() override;
    // Hidden, the page still gives the toner saving: loaded from this printer's
    // settings, so it never carries the previous printer's choice.
    void resetDisabledTab() override;
    // Return and Enter never close the adjustment dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The group and level list from the settings file or the PPD default.
    void loadTonsparoSetting();
    // The adjustment's Custom box, mode, sliders and hue list from the settings file.
    void loadColorAdjustment();

    OrvButtonGroup* tonsparoGroup() const { return m_tonsparoGroup; }
    ComboBoxEx* tonsparoLevelCombo() const { return m_tonsparoLevelCombo; }
    OrvButtonGroup* colorModeGroup() const { return m_colorModeGroup; }
    ComboBoxEx* resolutionCombo() const { return m_resolutionCombo; }
    ComboBoxEx* halftoneCombo() const { return m_halftoneCombo; }
    QPushButton* adjustmentButton() const { return m_adjustmentButton; }
    QDialog* adjustmentDialog() const { return m_adjustmentDialog; }
    QCheckBox* customBox() const { return m_customBox; }
    QRadioButton* hslRadio() const { return m_hslRadio; }
    QRadioButton* colorBalanceRadio() const { return m_colorBalanceRadio; }
    QGroupBox* hueGroup() const { return m_hueGroup; }
    QGroupBox* colorLevelsGroup() const { return m_colorLevelsGroup; }
    ComboBoxEx* modifyCombo() const { return m_modifyCombo; }
    QSlider* adjustmentSlider(const QString& keyword) const { return m_adjustmentSliders.value(keyword); }
    QLineEdit* adjustmentLineEdit(const QString& keyword) const { return m_adjustmentLineEdits.value(keyword); }

public slots:
    // The group clicked (or loaded): the level list follows it and Tosp is marked.
    void tonsparoButtonToggled();
    // Tosp marked as the level shown, while the list is usable.
    void tonsparoComboBoxChanged();
    // The dialog refreshed from the Custom box and the marked colour space.
    void checkAdjustmentSettings();
    void hueSelectedChanged(const QString& text);
    void setLineEditText(int value);
    // A text field finished: its slider set and marked, or the field restored.
    void setSliderValue();
    void markCaColorSpace();
    // The master and the six colour hues exclude each other.
    void clearMasterSliderValue();
    void clearOtherSliderValues();
    void clearHSLSettings();
    void clearColorBalanceSettings();

private:
    void bindHalftoneKeyword();
    void enableAdjustmentSettings();
    void enablePrintQualityCaptions();
    void addDefaultResolution();
    void loadColorModel();
    void showBlackAndWhite(bool disable);
    void hideHueControls();
    void showHueControls(const QString& text);
    void createAdjustmentDialog();
    void setSlider(const QString& keyword, int position);

    int m_sliderScale = 1;
    QMap<QString, QSlider*> m_adjustmentSliders;
    QMap<QString, QLineEdit*> m_adjustmentLineEdits;
    QMap<QString, QString> m_adjustmentOptionKeys;
    // While a clearing slot sets sliders to 0, the other clearing rule waits,
    // so the value the user has just set is kept.
    bool m_clearing = false;

    QLabel* m_printQualityCaption = nullptr;
    QLabel* m_trapCaption = nullptr;
    QLabel* m_printQualityPicture = nullptr;
    ComboBoxEx* m_trapCombo = nullptr;
    OrvButtonGroup* m_colorModeGroup = nullptr;
    QCheckBox* m_greyBox = nullptr;
    QLabel* m_resolutionCaption = nullptr;
    ComboBoxEx* m_resolutionCombo = nullptr;
    QCheckBox* m_smoothingBox = nullptr;
    OrvButtonGroup* m_tonsparoGroup = nullptr;
    ComboBoxEx* m_tonsparoLevelCombo = nullptr;
    QCheckBox* m_glossBox = nullptr;
    QLabel* m_adjustmentCaption = nullptr;
    QPushButton* m_adjustmentButton = nullptr;
    QLabel* m_halftoneCaption = nullptr;
    ComboBoxEx* m_halftoneCombo = nullptr;
    QLabel* m_crepCaption = nullptr;
    ComboBoxEx* m_crepCombo = nullptr;
    QLabel* m_rcmCaption = nullptr;
    ComboBoxEx* m_rcmCombo = nullptr;
    QLabel* m_cieCaption = nullptr;
    ComboBoxEx* m_cieCombo = nullptr;

    QDialog* m_adjustmentDialog = nullptr;
    QLabel* m_dialogPicture = nullptr;
    QCheckBox* m_customBox = nullptr;
    QRadioButton* m_hslRadio = nullptr;
    QRadioButton* m_colorBalanceRadio = nullptr;
    QGroupBox* m_hueGroup = nullptr;
    QLabel* m_modifyCaption = nullptr;
    ComboBoxEx* m_modifyCombo = nullptr;
    QGroupBox* m_colorLevelsGroup = nullptr;
    QList<QLabel*> m_levelCaptions; // cyan, red, magenta, green, yellow, blue
    QList<QLabel*> m_hueCaptions;   // master and the six colours
    QList<QLabel*> m_hslCaptions;   // saturation, lightness, contrast
};
