/*
 * Implements the imaging settings page: PPD-backed lists for trapping, resolution, halftone,
 * colour reproduction, conversion and CIE; the colour mode; toner saving with optional levels; and
 * a modal dialog of sliders for HSL or colour-balance adjustment. Construction creates the widgets
 * and registers each under its PPD keyword in m_optionWidgets and m_labelWidgets. loadSettings,
 * with option signals blocked, rebinds the halftone keyword and fills each part from the stored
 * settings or the PPD defaults. User changes are marked in the current PPD through markChoice, and
 * ppdOptions and extraSettings turn the widget state back into keyword values. Each slider mirrors
 * its text field, and the master hue and single hues zero one another, with the shared m_clearing
 * flag stopping the cascade.
 */
#include "settings/pages/ImagingTab.h"

#include "settings/core/PpdAccess.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleFactory>

#include <cmath>

using namespace orv::ppd;

namespace {

// PPD keywords this page handles by name rather than only through the option maps.
const QString kTosp = QStringLiteral("Tosp");
const QString kCadj = QStringLiteral("Cadj");
const QString kColorSpace = QStringLiteral("CaColorSpace");
const QString kMaster = QStringLiteral("CaHueMaster");
const QString kColorModel = QStringLiteral("ColorModel");
const QString kResolution = QStringLiteral("Resolution");
// Alternative keywords for one halftone list; bindHalftoneKeyword binds the list to one of them
// per printer.
const QStringList kHalftoneKeywords = {QStringLiteral("OSCREENMODE"), QStringLiteral("OCHalftone"),
                                       QStringLiteral("JCLHalftone")};
// The six single-hue sliders: moving any of them zeroes the master, and moving the master zeroes
// all six.
const QStringList kColorHues = {QStringLiteral("CaHr"), QStringLiteral("CaHy"), QStringLiteral("CaHg"),
                                QStringLiteral("CaHc"), QStringLiteral("CaHb"), QStringLiteral("CaHm")};
// Further HSL sliders, zeroed together with the hues by clearHSLSettings but not tied to the
// master.
const QStringList kHslOthers = {QStringLiteral("Cast"), QStringLiteral("Cabt"), QStringLiteral("Cact")};
// Colour-balance sliders, zeroed by clearColorBalanceSettings.
const QStringList kBalance = {QStringLiteral("CaCR"), QStringLiteral("CaMG"), QStringLiteral("CaYB")};

// A stored or default choice that turns toner saving on.
bool savesToner(const QString& choice)
{
    // Examples: "On" and "Level2" give true; "Off" and "" give false.
    return choice == QLatin1String("On") || choice.contains(QLatin1String("Level"));
}

// A separator without a parent; the layout it is added to places it in the page.
QFrame* sunkenLine(QFrame::Shape shape)
{
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// The fixed width keeps each list from growing with its longest choice.
ComboBoxEx* optionList(QWidget* parent)
{
    auto* combo = new ComboBoxEx(parent);
    combo->setFixedWidth(175);
    return combo;
}

QLabel* picture(QWidget* parent, const QString& path)
{
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(path));
    return label;
}

// The whole text an integer, or 999 (which no field can hold).
double parseSliderText(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    // Example: "-45" gives -45.0. "-" and "" pass the field validators but give 999, which
    // setSliderValue takes as a sign to restore the slider's text.
    return integer.match(text).hasMatch() ? text.toDouble() : 999.0;
}

// The leading decimal number of a stored value ("4.0", "-30"); none gives 0.
double leadingNumber(const QString& text)
{
    // Examples: "4.0" gives 4.0, "-30" gives -30, "12abc" gives 12, and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]+|^[+-]?[0-9]+"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().toDouble() : 0.0;
}

// The text a slider's position shows: degrees for the master.
QString positionText(const QString& keyword, int position)
{
    // Example: master position -3 gives "-30"; position 7 of any other slider gives "7".
    return QString::number(keyword == kMaster ? position * 10 : position);
}

} // namespace

// createWidgets must run before connectOptionWidgets and before the layouts below, which place the
// widgets it creates.
ImagingTab::ImagingTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("imaging");
    createWidgets();
    connectOptionWidgets();

    // The toner-save buttons and level list share one row, placed under the separator at row 11.
    auto* tonerSave = new QGridLayout;
    tonerSave->addWidget(m_tonsparoGroup, 0, 0, 1, 2);
    tonerSave->addWidget(m_tonsparoLevelCombo, 0, 2, 1, 2);
    auto* left = new QGridLayout;
    left->addWidget(m_printQualityPicture, 0, 0, 2, 1);
    left->addWidget(m_printQualityCaption, 0, 1, 1, 2);
    left->addWidget(m_trapCaption, 1, 1, 1, 2);
    left->addWidget(m_trapCombo, 2, 1, 1, 2);
    left->addWidget(m_glossBox, 3, 1, 1, 2);
    left->addWidget(m_cieCaption, 4, 1, 1, 2);
    left->addWidget(m_cieCombo, 5, 1, 1, 2);
    left->addWidget(m_halftoneCaption, 6, 1, 1, 2);
    left->addWidget(m_halftoneCombo, 7, 1, 1, 2);
    left->addWidget(m_resolutionCaption, 8, 1, 1, 2);
    left->addWidget(m_resolutionCombo, 9, 1, 1, 2);
    left->addWidget(sunkenLine(QFrame::HLine), 10, 0, 1, 6);
    left->addLayout(tonerSave, 11, 0, 1, 4);
    left->setColumnStretch(5, 1);
    // Row 17 lies past every used row, so its stretch takes the spare height and keeps the rows
    // packed at the top.
    left->setRowStretch(17, 1);

    auto* right = new QGridLayout;
    right->addWidget(m_colorModeGroup, 0, 1, 1, 2);
    right->addWidget(sunkenLine(QFrame::HLine), 1, 0, 1, 4);
    right->addWidget(m_adjustmentCaption, 2, 1, 1, 2);
    right->addWidget(m_adjustmentButton, 3, 1);
    right->addWidget(m_crepCaption, 4, 1);
    right->addWidget(m_crepCombo, 5, 1);
    right->addWidget(m_rcmCaption, 6, 1);
    right->addWidget(m_rcmCombo, 7, 1);
    right->addWidget(sunkenLine(QFrame::HLine), 8, 0, 1, 4);
    right->addWidget(m_smoothingBox, 10, 1);
    right->addWidget(m_greyBox, 11, 1, 1, 2);
    right->setColumnStretch(2, 1);
    right->setRowStretch(12, 1);

    // The left and right grids, with a vertical separator between them that takes the stretch.
    auto* box = new QHBoxLayout(this);
    box->addLayout(left);
    box->addWidget(sunkenLine(QFrame::VLine), 1);
    box->addLayout(right);

    // The dialog's own reactions; the base connections of the Custom box
    // (marking Cadj on stateChanged) come before these.
    for (QWidget* widget : {static_cast<QWidget*>(m_hslRadio), static_cast<QWidget*>(m_hueGroup),
                            static_cast<QWidget*>(m_colorBalanceRadio), static_cast<QWidget*>(m_colorLevelsGroup)})
        connect(m_customBox, &QCheckBox::toggled, widget, &QWidget::setEnabled);
    connect(m_customBox, &QCheckBox::toggled, this, &ImagingTab::markCaColorSpace);
    connect(m_hslRadio, &QRadioButton::toggled, m_hueGroup, &QWidget::show);
    connect(m_hslRadio, &QRadioButton::toggled, m_colorLevelsGroup, &QWidget::hide);
    connect(m_hslRadio, &QRadioButton::toggled, this, &ImagingTab::markCaColorSpace);
    // Each radio's toggle zeroes the sliders of the other mode, so values from the mode left
    // behind are not kept.
    connect(m_hslRadio, &QRadioButton::toggled, this, &ImagingTab::clearColorBalanceSettings);
    connect(m_colorBalanceRadio, &QRadioButton::toggled, m_hueGroup, &QWidget::hide);
    connect(m_colorBalanceRadio, &QRadioButton::toggled, m_colorLevelsGroup, &QWidget::show);
    connect(m_colorBalanceRadio, &QRadioButton::toggled, this, &ImagingTab::markCaColorSpace);
    connect(m_colorBalanceRadio, &QRadioButton::toggled, this, &ImagingTab::clearHSLSettings);
    m_modifyCombo->setCurrentIndex(0);
}

void ImagingTab::initTabName()
{
    m_pageName = tr("Imaging");
    m_pageName = tabName();
}

void ImagingTab::createWidgets()
{
    // Set before createAdjustmentDialog, whose slider ranges use it and whose text-to-position
    // conversions multiply or divide by it. With 1, master position 3 is 30 degrees.
    m_sliderScale = 1;
    m_pageName += tr("Imaging");
    const QString colon = QStringLiteral(":");

    m_printQualityCaption = new QLabel(tr("Print quality") + colon, this);
    m_trapCaption = new QLabel(tr("Trapping") + colon, this);
    m_printQualityPicture = picture(this, QStringLiteral(":/icons/print-quality.svg"));
    m_trapCombo = optionList(this);
    m_colorModeGroup = new OrvButtonGroup(this, tr("Color") + QStringLiteral(": "));
    m_colorModeGroup->addButton(tr("Full color"), QStringLiteral(":/icons/color.svg"));
    m_colorModeGroup->addButton(tr("Black & white"), QStringLiteral(":/icons/monochrome.svg"));
    m_greyBox = new QCheckBox(tr("Print grays with black toner"), this);
    m_resolutionCaption = new QLabel(tr("Resolution") + colon, this);
    m_resolutionCombo = optionList(this);
    m_smoothingBox = new QCheckBox(tr("VSR"), this);
    m_tonsparoGroup = new OrvButtonGroup(this, tr("Tonsparo") + colon);
    m_tonsparoGroup->addButton(tr("Off"), QStringLiteral(":/icons/tonsparo-off.svg"));
    m_tonsparoGroup->addButton(tr("On"), QStringLiteral(":/icons/tonsparo-on.svg"));
    m_tonsparoLevelCombo = new ComboBoxEx(this);
    m_glossBox = new QCheckBox(tr("Gloss mode"), this);
    m_adjustmentCaption = new QLabel(tr("Adjustment") + colon, this);
    m_adjustmentButton = new QPushButton(tr("Settings..."), this);
    m_halftoneCaption = new QLabel(tr("Halftone screen") + colon, this);
    m_halftoneCombo = optionList(this);
    m_crepCaption = new QLabel(tr("Color reproduction") + colon, this);
    m_crepCombo = optionList(this);
    m_rcmCaption = new QLabel(tr("Color conversion") + colon, this);
    m_rcmCombo = optionList(this);
    m_cieCaption = new QLabel(tr("CIE optimization") + colon, this);
    m_cieCombo = optionList(this);

    nameWidgets({{m_tonsparoGroup, "TonsparoGroup"}, {m_tonsparoLevelCombo, "TonsparoLevel"},
                 {m_adjustmentButton, "AdjustmentButton"}});
    // Each PPD keyword maps to the widget that edits it and to the widget that shows its caption.
    // isSupported scans the first map, and bindHalftoneKeyword rewrites the halftone entries.
    m_optionWidgets.insert(QStringLiteral("Trap"), m_trapCombo);
    m_labelWidgets.insert(QStringLiteral("Trap"), m_trapCaption);
    m_optionWidgets.insert(kColorModel, m_colorModeGroup);
    m_labelWidgets.insert(kColorModel, m_colorModeGroup);
    m_optionWidgets.insert(QStringLiteral("GBTn"), m_greyBox);
    m_labelWidgets.insert(QStringLiteral("GBTn"), m_greyBox);
    // Resolution gets no label entry; its caption is set by enablePrintQualityCaptions and
    // retranslateUi.
    m_optionWidgets.insert(kResolution, m_resolutionCombo);
    m_optionWidgets.insert(QStringLiteral("Smoothing"), m_smoothingBox);
    m_labelWidgets.insert(QStringLiteral("Smoothing"), m_smoothingBox);
    // kTosp gets only a label entry: its buttons and level list are loaded, marked and written by
    // the toner-save methods below.
    m_labelWidgets.insert(kTosp, m_tonsparoGroup);
    m_optionWidgets.insert(QStringLiteral("OCGlossmode"), m_glossBox);
    m_labelWidgets.insert(QStringLiteral("OCGlossmode"), m_glossBox);
    m_labelWidgets.insert(kCadj, m_adjustmentCaption);
    // Registered under the first halftone keyword until loadSettings rebinds it to the one the
    // printer has.
    m_optionWidgets.insert(kHalftoneKeywords.front(), m_halftoneCombo);
    m_labelWidgets.insert(kHalftoneKeywords.front(), m_halftoneCaption);
    m_optionWidgets.insert(QStringLiteral("Crep"), m_crepCombo);
    m_labelWidgets.insert(QStringLiteral("Crep"), m_crepCaption);
    m_optionWidgets.insert(QStringLiteral("RCM"), m_rcmCombo);
    m_labelWidgets.insert(QStringLiteral("RCM"), m_rcmCaption);
    m_optionWidgets.insert(QStringLiteral("CIE"), m_cieCombo);
    m_labelWidgets.insert(QStringLiteral("CIE"), m_cieCaption);

    // Must come before the connections below, because the Settings button's lambda and the Modify
    // list's connection use widgets the dialog creates.
    createAdjustmentDialog();

    // Slots run in connection order, so the toner choice is marked before optionChanged reports
    // the change.
    connect(m_tonsparoGroup, qOverload<int>(&OrvButtonGroup::buttonClicked), this, &ImagingTab::tonsparoButtonToggled);
    connect(m_tonsparoGroup, qOverload<int>(&OrvButtonGroup::buttonClicked), this, &Tab::optionChanged);
    connect(m_tonsparoLevelCombo, &QComboBox::currentIndexChanged, this, &ImagingTab::tonsparoComboBoxChanged);
    connect(m_tonsparoLevelCombo, &QComboBox::currentIndexChanged, this, &Tab::optionChanged);
    // Connected before the dialog opener, so the radios follow the marked colour space before exec
    // shows them.
    connect(m_adjustmentButton, &QPushButton::clicked, this, &ImagingTab::checkAdjustmentSettings);
    // exec blocks until the dialog closes. Using the dialog as context ends the connection if the
    // dialog is destroyed.
    connect(m_adjustmentButton, &QPushButton::clicked, m_adjustmentDialog, [this] {
        adjustWaitingListsIn(m_adjustmentDialog);
        m_adjustmentDialog->exec();
    });
    // Passes the item's text, which loadColorAdjustment maps back to a hue keyword.
    connect(m_modifyCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { hueSelectedChanged(m_modifyCombo->itemText(index)); });
}

void ImagingTab::createAdjustmentDialog()
{
    const QString colon = QStringLiteral(":");
    m_adjustmentDialog = new QDialog(this);
    // The dialog has no Cancel button: Ok is wired to close, and closing leaves the controls
    // holding whatever was set.
    m_adjustmentDialog->setWindowFlags(m_adjustmentDialog->windowFlags() & ~Qt::WindowMinimizeButtonHint
                                       & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    // eventFilter swallows Return and Enter when they reach the dialog, so finishing a text field
    // does not also trigger the dialog's default button.
    m_adjustmentDialog->installEventFilter(this);
    m_adjustmentDialog->setWindowTitle(tr("Adjustment Settings"));

    m_dialogPicture = picture(m_adjustmentDialog, QStringLiteral(":/icons/adjustment.svg"));
    m_customBox = new QCheckBox(tr("Custom"), m_adjustmentDialog);
    m_hslRadio = new QRadioButton(tr("HSL(hue, saturation and lightness)"), m_adjustmentDialog);
    m_colorBalanceRadio = new QRadioButton(tr("Color balance"), m_adjustmentDialog);
    m_hueGroup = new QGroupBox(tr("Hue Adjustment"), m_adjustmentDialog);
    m_modifyCaption = new QLabel(tr("Modify") + colon, m_hueGroup);
    m_modifyCombo = new ComboBoxEx(m_hueGroup);
    m_colorLevelsGroup = new QGroupBox(tr("Color levels") + colon, m_adjustmentDialog);
    m_optionWidgets.insert(kCadj, m_customBox);
    m_optionWidgets.insert(QStringLiteral("CaHSL"), m_hslRadio);
    m_optionWidgets.insert(QStringLiteral("CaColorBalance"), m_colorBalanceRadio);

    // Degrees accept -180 to 180 and levels accept -10 to 10. The digits are optional, so "" and
    // "-" are accepted too; setSliderValue reverts them.
    const QRegularExpressionValidator* degrees = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?([0-9]|[0-9][0-9]|1[0-7][0-9]|180)?")), this);
    const QRegularExpressionValidator* levels =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?([0-9]|10)?")), this);
    // The style may be missing from the running Qt, so every use checks it. Making the page its
    // parent deletes it with the page.
    QStyle* plastique = QStyleFactory::create(QStringLiteral("Plastique"));
    if (plastique)
        plastique->setParent(this);

    auto makeRow = [&](const QString& keyword, QWidget* parent) {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        if (plastique)
            slider->setStyle(plastique);
        slider->setFixedWidth(250);
        // The master runs from -18 to 18 positions, shown as -180 to 180 degrees; every other
        // slider runs from -10 to 10.
        const int range = keyword == kMaster ? 18 : 10;
        slider->setRange(-range * m_sliderScale, range * m_sliderScale);
        slider->setValue(0);
        auto* field = new QLineEdit(QStringLiteral("0"), parent);
        field->setMaximumWidth(40);
        field->setValidator(keyword == kMaster ? degrees : levels);
        // The lengths fit the longest valid texts, "-180" and "-10".
        field->setMaxLength(keyword == kMaster ? 4 : 3);
        m_adjustmentSliders.insert(keyword, slider);
        m_adjustmentLineEdits.insert(keyword, field);
        m_optionWidgets.insert(keyword, slider);
        connect(slider, &QSlider::valueChanged, this, &ImagingTab::setLineEditText);
        connect(field, &QLineEdit::editingFinished, this, &ImagingTab::setSliderValue);
        // The master and the single hues exclude each other: moving one side zeroes the other
        // through the slots below.
        if (keyword == kMaster) {
            connect(slider, &QSlider::valueChanged, this, &ImagingTab::clearOtherSliderValues);
            connect(field, &QLineEdit::editingFinished, this, &ImagingTab::clearOtherSliderValues);
        } else if (kColorHues.contains(keyword)) {
            connect(slider, &QSlider::valueChanged, this, &ImagingTab::clearMasterSliderValue);
            connect(field, &QLineEdit::editingFinished, this, &ImagingTab::clearMasterSliderValue);
        }
    };

    auto* hueGrid = new QGridLayout(m_hueGroup);
    hueGrid->addWidget(m_modifyCaption, 0, 0);
    hueGrid->addWidget(m_modifyCombo, 1, 0);
    // The master and the six hues all share grid rows 2 and 3, stacked on one another.
    // hueSelectedChanged shows only the row the Modify list picks.
    const QStringList hueKeys = QStringList{kMaster} + kColorHues;
    const QStringList hueNames = {tr("Master"), tr("Red"), tr("Yellow"), tr("Green"),
                                  tr("Cyan"), tr("Blue"), tr("Magenta")};
    for (int i = 0; i < hueKeys.size(); ++i) {
        makeRow(hueKeys[i], m_hueGroup);
        auto* caption = new QLabel(hueNames[i] + colon, m_hueGroup);
        m_hueCaptions.append(caption);
        m_labelWidgets.insert(hueKeys[i], caption);
        hueGrid->addWidget(caption, 2, 0);
        hueGrid->addWidget(m_adjustmentLineEdits[hueKeys[i]], 2, 1, 1, 3, Qt::AlignCenter);
        hueGrid->addWidget(m_adjustmentSliders[hueKeys[i]], 3, 0, 1, 2);
    }
    const QStringList hslNames = {tr("Saturation"), tr("Lightness"), tr("Contrast")};
    // Saturation, lightness and contrast get rows 4 to 9 of their own, and hideHueControls leaves
    // them alone.
    for (int i = 0; i < kHslOthers.size(); ++i) {
        makeRow(kHslOthers[i], m_hueGroup);
        auto* caption = new QLabel(hslNames[i] + colon, m_hueGroup);
        m_hslCaptions.append(caption);
        m_labelWidgets.insert(kHslOthers[i], caption);
        hueGrid->addWidget(caption, 4 + 2 * i, 0);
        hueGrid->addWidget(m_adjustmentLineEdits[kHslOthers[i]], 4 + 2 * i, 1, 1, 3, Qt::AlignCenter);
        hueGrid->addWidget(m_adjustmentSliders[kHslOthers[i]], 5 + 2 * i, 0, 1, 2);
    }
    hueGrid->setRowStretch(9, 1);

    auto* levelGrid = new QGridLayout(m_colorLevelsGroup);
    const QStringList levelNames = {tr("Cyan"), tr("Red"), tr("Magenta"), tr("Green"), tr("Yellow"), tr("Blue")};
    // Each balance slider sits under a pair of captions: CaCR between Cyan and Red, CaMG between
    // Magenta and Green, and CaYB between Yellow and Blue.
    for (int i = 0; i < kBalance.size(); ++i) {
        makeRow(kBalance[i], m_colorLevelsGroup);
        auto* leftCaption = new QLabel(levelNames[2 * i], m_colorLevelsGroup);
        auto* rightCaption = new QLabel(levelNames[2 * i + 1], m_colorLevelsGroup);
        m_levelCaptions << leftCaption << rightCaption;
        const int row = 2 * i;
        levelGrid->addWidget(leftCaption, row, 0);
        levelGrid->addWidget(m_adjustmentLineEdits[kBalance[i]], row, 1, Qt::AlignCenter);
        levelGrid->addWidget(rightCaption, row, 2, Qt::AlignRight);
        levelGrid->addWidget(m_adjustmentSliders[kBalance[i]], row + 1, 0, 1, 3);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, m_adjustmentDialog);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, m_adjustmentDialog, &QDialog::close);

    auto* grid = new QGridLayout(m_adjustmentDialog);
    // The fixed size makes the dialog resize to fit whichever group is shown.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_customBox, 0, 0, 1, 2);
    grid->addWidget(m_dialogPicture, 1, 0, 2, 1);
    grid->addWidget(m_hslRadio, 1, 1);
    grid->addWidget(m_colorBalanceRadio, 2, 1);
    // Both groups occupy the same cell; the radio handlers and loadColorAdjustment show one and
    // hide the other.
    grid->addWidget(m_hueGroup, 3, 1);
    grid->addWidget(m_colorLevelsGroup, 3, 1);
    grid->addWidget(buttons, 4, 1);
}

void ImagingTab::enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option)
{
    Tab::enableInstalledButtonGroup(group, option);
    if (optionKeyword(option) == kColorModel && option->num_choices == 1)
        showBlackAndWhite(true);
}

bool ImagingTab::isSupported() const
{
    // Every halftone keyword counts, not only the one the previous printer bound:
    // otherwise a printer whose only imaging option is another halftone keyword
    // would never get the page, and so never the loading that re-binds it.
    for (const QString& keyword : kHalftoneKeywords) {
        if (currentOption(keyword))
            return true;
    }
    // Otherwise any registered keyword the PPD has counts; with none of them the page reports
    // itself unsupported.
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        if (currentOption(it.key()))
            return true;
    }
    return false;
}

void ImagingTab::loadSettings()
{
    // bindHalftoneKeyword comes first so that loadOptionWidgets, later, finds the halftone list
    // under this printer's keyword. loadColorModel comes after loadOptionWidgets, so its Black &
    // white choice is the last one set.
    blockOptionSignals(true);
    bindHalftoneKeyword();
    initTabName();
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    updateLabelsFromPpd();
    enableAdjustmentSettings();
    loadColorAdjustment();
    loadTonsparoSetting();
    enablePrintQualityCaptions();
    loadOptionWidgets();
    // Runs after the option widgets are loaded: a PPD without Resolution gets a disabled
    // placeholder entry in the list.
    addDefaultResolution();
    loadColorModel();
    markAllOptions();
    blockOptionSignals(false);
}

void ImagingTab::bindHalftoneKeyword()
{
    // The last of the keywords the PPD has wins; the previous printer's binding goes.
    QString bound = kHalftoneKeywords.front();
    // Example: a PPD with OSCREENMODE and JCLHalftone binds JCLHalftone; a PPD with none of the
    // three keeps the first keyword.
    for (const QString& keyword : kHalftoneKeywords) {
        if (currentOption(keyword))
            bound = keyword;
    }
    for (const QString& keyword : kHalftoneKeywords) {
        m_optionWidgets.remove(keyword);
        m_labelWidgets.remove(keyword);
    }
    m_optionWidgets.insert(bound, m_halftoneCombo);
    m_labelWidgets.insert(bound, m_halftoneCaption);
}

void ImagingTab::enableAdjustmentSettings()
{
    // Without Cadj the Settings button is disabled, and ppdOptions then writes no colour space.
    const bool present = currentOption(kCadj) != nullptr;
    m_adjustmentCaption->setEnabled(present);
    m_adjustmentButton->setEnabled(present);
}

void ImagingTab::enablePrintQualityCaptions()
{
    // These captions and the picture are enabled for every printer, whatever state the lists
    // beside them are in.
    m_printQualityPicture->setEnabled(true);
    m_printQualityCaption->setEnabled(true);
    m_resolutionCaption->setEnabled(true);
}

void ImagingTab::addDefaultResolution()
{
    if (currentOption(kResolution))
        return;
    m_resolutionCombo->addItem(tr("600 dpi"));
    m_resolutionCombo->setEnabled(false);
}

void ImagingTab::showBlackAndWhite(bool disable)
{
    // The button is found by the same translated caption createWidgets gave it. The caption stays
    // enabled even when the buttons are locked.
    m_colorModeGroup->setButtonByName(tr("Black & white"));
    if (disable)
        m_colorModeGroup->setEnabled(false);
    m_colorModeGroup->setCaptionEnabled(true);
}

void ImagingTab::loadColorModel()
{
    // Without ColorModel, Black & white is shown but left enabled. With one choice it is shown and
    // locked. With more choices the group keeps what loadOptionWidgets set.
    ppd_option_t* option = currentOption(kColorModel);
    if (!option)
        showBlackAndWhite(false);
    else if (option->num_choices == 1)
        showBlackAndWhite(true);
}

SettingsMap ImagingTab::ppdOptions()
{
    // The base call's return value is not used; the map returned is m_optionValues, with the
    // entries below replaced.
    Tab::ppdOptions();
    if (ppd_option_t* option = currentOption(kTosp)) {
        QString value;
        // The Off button gives "Off", and an option with two choices gives "On". Otherwise the
        // value is the list index plus one, so index 2 gives "Level3".
        if (m_tonsparoGroup->checkedIndex() == 0)
            value = QStringLiteral("Off");
        else if (option->num_choices < 3)
            value = QStringLiteral("On");
        else
            value = QStringLiteral("Level") + QString::number(m_tonsparoLevelCombo->currentIndex() + 1);
        m_optionValues.replace(kTosp, value);
    }
    // isEnabledTo is judged relative to this page, so the answer does not depend on the page's own
    // parents. With neither radio checked, the colour-space entry is left unchanged.
    if (m_adjustmentButton->isEnabledTo(this)) {
        if (!m_customBox->isChecked())
            m_optionValues.replace(kColorSpace, QStringLiteral("-1"));
        else if (m_hslRadio->isChecked())
            m_optionValues.replace(kColorSpace, QStringLiteral("0"));
        else if (m_colorBalanceRadio->isChecked())
            m_optionValues.replace(kColorSpace, QStringLiteral("1"));
    }
    return m_optionValues;
}

SettingsMap ImagingTab::extraSettings()
{
    SettingsMap values;
    // The HSL case stores the Modify list's index, which loadColorAdjustment reads back. With
    // neither radio checked, the map is empty.
    if (m_hslRadio->isChecked()) {
        values.insert(QStringLiteral("CaHSLCB"), QStringLiteral("HSL"));
        values.insert(QStringLiteral("HueSelection"), QString::number(m_modifyCombo->currentIndex()));
    } else if (m_colorBalanceRadio->isChecked()) {
        values.insert(QStringLiteral("CaHSLCB"), QStringLiteral("ColorBalance"));
        values.insert(QStringLiteral("HueSelection"), QStringLiteral("0"));
    }
    return values;
}

void ImagingTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // A locked colour group keeps its mark.
    if (m_colorModeGroup->isEnabled())
        m_colorModeGroup->setErrorMark(false);
}

void ImagingTab::retranslateUi()
{
    const QString colon = QStringLiteral(":");
    m_customBox->setText(tr("Custom"));
    m_adjustmentCaption->setText(tr("Adjustment") + colon);
    m_adjustmentButton->setText(tr("Settings..."));
    m_adjustmentDialog->setWindowTitle(tr("Adjustment Settings"));
    m_hueGroup->setTitle(tr("Hue adjustment:"));
    m_modifyCaption->setText(tr("Modify:"));
    m_colorLevelsGroup->setTitle(tr("Color levels:"));
    const QStringList levelNames = {tr("Cyan"), tr("Red"), tr("Magenta"), tr("Green"), tr("Yellow"), tr("Blue")};
    // The captions are in creation order, so they follow the same pairs that
    // createAdjustmentDialog builds.
    for (int i = 0; i < m_levelCaptions.size(); ++i)
        m_levelCaptions[i]->setText(levelNames[i]);
    m_resolutionCaption->setText(tr("Resolution") + colon);
}

void ImagingTab::resetDisabledTab()
{
    // A disabled page still reloads its toner-save buttons and list, which ppdOptions reads.
    loadTonsparoSetting();
}

bool ImagingTab::eventFilter(QObject* watched, QEvent* event)
{
    // Consumed key presses never reach the dialog; every other event is passed on.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// Toner save -------------------------------------------------------------------
void ImagingTab::loadTonsparoSetting()
{
    // The list is refilled here; its one marking comes at the end, and no
    // constraint check starts halfway through the pages' loading.
    const QSignalBlocker blocker(m_tonsparoLevelCombo);
    // Without Tosp, the buttons are disabled and show Off, the level list is hidden, and nothing
    // is marked.
    ppd_option_t* option = currentOption(kTosp);
    if (!option) {
        m_tonsparoGroup->setEnabled(false);
        m_tonsparoLevelCombo->hide();
        m_tonsparoGroup->setButtonByName(tr("Off"));
        return;
    }
    m_tonsparoGroup->setEnabled(true);
    const QString value = settingsValue(kTosp);
    const QString fallback = QString::fromUtf8(option->defchoice);
    QString selected;
    // Examples: a stored "Level4" turns On and is looked up below. An empty stored value with
    // default "On" turns On. A stored "Off" stays Off even when the default saves toner, because
    // only an empty stored value falls back to the default.
    if (savesToner(value)) {
        m_tonsparoGroup->setButtonByName(tr("On"));
        tonsparoButtonToggled();
        selected = value;
    } else if (savesToner(fallback) && value.isEmpty()) {
        m_tonsparoGroup->setButtonByName(tr("On"));
        tonsparoButtonToggled();
        selected = fallback;
    } else {
        m_tonsparoGroup->setButtonByName(tr("Off"));
        m_tonsparoLevelCombo->setEnabled(false);
        tonsparoButtonToggled();
    }

    // An option with at most two choices has no levels to list.
    if (option->num_choices < 3) {
        m_tonsparoLevelCombo->hide();
        return;
    }
    m_tonsparoLevelCombo->show();
    m_tonsparoLevelCombo->clear();
    int level = -1;
    // Choice 0 is not listed, so list index i-1 is PPD choice i. level stays -1 when Off was
    // chosen or the stored level is not among the choices.
    for (int i = 1; i < option->num_choices; ++i) {
        m_tonsparoLevelCombo->addItem(choiceText(&option->choices[i]));
        if (choiceKeyword(&option->choices[i]) == selected)
            level = i - 1;
    }
    // The middle level, where the list has it; a list of two levels has its last.
    if (level < 0)
        level = qMin(2, m_tonsparoLevelCombo->count() - 1);
    // The blocker stops this from reaching tonsparoComboBoxChanged, so that slot is called
    // directly and marks the level only if the list is enabled.
    m_tonsparoLevelCombo->setCurrentIndex(level);
    tonsparoComboBoxChanged();
}

void ImagingTab::tonsparoButtonToggled()
{
    ppd_option_t* option = currentOption(kTosp);
    if (!option)
        return;
    const int choices = option->num_choices;
    // On: two choices mark "On", six mark "Level3", and any other count marks nothing here. Off: a
    // six-choice option also resets the list to index 2, then "Off" is marked.
    if (m_tonsparoGroup->checkedIndex() != 0) {
        m_tonsparoLevelCombo->setEnabled(true);
        if (choices == 2)
            markChoice(currentPpd(), kTosp, QStringLiteral("On"));
        else if (choices == 6)
            markChoice(currentPpd(), kTosp, QStringLiteral("Level3"));
    } else {
        m_tonsparoLevelCombo->setEnabled(false);
        if (choices == 6)
            m_tonsparoLevelCombo->setCurrentIndex(2);
        markChoice(currentPpd(), kTosp, QStringLiteral("Off"));
    }
}

void ImagingTab::tonsparoComboBoxChanged()
{
    // The page's own state, whether or not its tab is shown.
    if (!m_tonsparoLevelCombo->isEnabledTo(this))
        return;
    // Example: index 0 marks "Level1", and index 2 marks "Level3".
    markChoice(currentPpd(), kTosp, QStringLiteral("Level") + QString::number(m_tonsparoLevelCombo->currentIndex() + 1));
}

// Colour adjustment ------------------------------------------------------------

void ImagingTab::checkAdjustmentSettings()
{
    // Runs when the Settings button is clicked, before the dialog opens. The radios follow the
    // marked colour space: Color balance for "1", and HSL for anything else, including "-1".
    const bool custom = m_customBox->isChecked();
    m_hslRadio->setEnabled(custom);
    m_hueGroup->setEnabled(custom);
    m_colorBalanceRadio->setEnabled(custom);
    m_colorLevelsGroup->setEnabled(custom);
    const bool balance = markedChoice(currentPpd(), kColorSpace) == QLatin1String("1");
    m_hslRadio->setChecked(!balance);
    m_colorBalanceRadio->setChecked(balance);
}

void ImagingTab::markCaColorSpace()
{
    // Turning Custom off marks "-1" and zeroes every slider of both modes.
    if (!m_customBox->isChecked()) {
        markChoice(currentPpd(), kColorSpace, QStringLiteral("-1"));
        clearHSLSettings();
        clearColorBalanceSettings();
    } else if (m_hslRadio->isChecked()) {
        markChoice(currentPpd(), kColorSpace, QStringLiteral("0"));
    } else if (m_colorBalanceRadio->isChecked()) {
        markChoice(currentPpd(), kColorSpace, QStringLiteral("1"));
    }
}

void ImagingTab::clearHSLSettings()
{
    // setValue emits valueChanged, so setLineEditText also rewrites each field.
    for (const QString& keyword : QStringList{kMaster} + kColorHues + kHslOthers)
        m_adjustmentSliders[keyword]->setValue(0);
}

void ImagingTab::clearColorBalanceSettings()
{
    for (const QString& keyword : kBalance)
        m_adjustmentSliders[keyword]->setValue(0);
}

void ImagingTab::clearOtherSliderValues()
{
    // Also returns when clearMasterSliderValue has just zeroed the master, since the master is
    // then 0 and m_clearing is set.
    if (m_clearing || m_adjustmentSliders[kMaster]->value() == 0)
        return;
    // The colours cleared here must not clear the master the user has just set.
    m_clearing = true;
    for (const QString& keyword : kColorHues)
        m_adjustmentSliders[keyword]->setValue(0);
    m_clearing = false;
}

void ImagingTab::clearMasterSliderValue()
{
    if (m_clearing)
        return;
    // Example: with the master at 3 (30 degrees), moving Red to 2 sets the master to 0. With every
    // hue at 0, nothing changes.
    for (const QString& keyword : kColorHues) {
        if (m_adjustmentSliders[keyword]->value() != 0) {
            m_clearing = true;
            m_adjustmentSliders[kMaster]->setValue(0);
            m_clearing = false;
            return;
        }
    }
}

void ImagingTab::hueSelectedChanged(const QString& text)
{
    // Empty text comes from an emptied list or from index -1; the rows shown are then left as they
    // are.
    if (text.isEmpty())
        return;
    hideHueControls();
    showHueControls(text);
}

void ImagingTab::hideHueControls()
{
    // Only the master and single-hue rows are hidden; the other HSL rows stay visible.
    for (const QString& keyword : QStringList{kMaster} + kColorHues) {
        m_adjustmentSliders[keyword]->hide();
        m_adjustmentLineEdits[keyword]->hide();
        m_labelWidgets.value(keyword)->hide();
    }
}

void ImagingTab::showHueControls(const QString& text)
{
    // The text is mapped to a keyword through the map loadColorAdjustment builds. Unknown text, or
    // a keyword without a slider, leaves every hue row hidden.
    const QString keyword = m_adjustmentOptionKeys.value(text);
    if (keyword.isEmpty())
        return;
    for (QWidget* widget : {static_cast<QWidget*>(m_adjustmentSliders.value(keyword)),
                            static_cast<QWidget*>(m_adjustmentLineEdits.value(keyword)), m_labelWidgets.value(keyword)}) {
        if (widget)
            widget->show();
    }
}

void ImagingTab::setLineEditText(int value)
{
    // The sending slider is found by a reverse lookup in the map; a slider without a field does
    // nothing. With scale 1, master value -4 gives "-40", and other values are shown unchanged.
    // The division truncates toward zero.
    const QString keyword = m_adjustmentSliders.key(qobject_cast<QSlider*>(sender()));
    if (QLineEdit* field = m_adjustmentLineEdits.value(keyword)) {
        const int shown = keyword == kMaster ? value * 10 / m_sliderScale : value / m_sliderScale;
        field->setText(QString::number(shown));
    }
}

void ImagingTab::setSliderValue()
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    const QString keyword = m_adjustmentLineEdits.key(field);
    QSlider* slider = m_adjustmentSliders.value(keyword);
    if (!field || !slider)
        return;
    blockOptionSignals(true);
    // Example for the master: "-45" becomes -4.5, which truncates to -4; the slider moves to -4
    // and the text is rewritten as "-40". The texts "-" and "" give 999, so the text reverts to
    // the slider's position. For another field, "7" gives position 7.
    const double number = parseSliderText(field->text());
    if (number == 999.0) {
        field->setText(positionText(keyword, slider->value()));
    } else if (keyword == kMaster) {
        const int position = static_cast<int>(std::trunc(number / 10.0 * m_sliderScale));
        slider->setValue(position);
        markOptionFromWidget(slider->value(), slider);
        field->setText(QString::number(static_cast<int>(std::trunc(number / 10.0)) * 10));
    } else {
        const int position = static_cast<int>(std::trunc(m_sliderScale * number));
        slider->setValue(position);
        markOptionFromWidget(slider->value(), slider);
    }
    blockOptionSignals(false);
}

void ImagingTab::setSlider(const QString& keyword, int position)
{
    // Unlike setSliderValue, this marks nothing in the PPD itself.
    m_adjustmentSliders[keyword]->setValue(position);
    if (QLineEdit* field = m_adjustmentLineEdits.value(keyword))
        field->setText(positionText(keyword, position));
}

void ImagingTab::loadColorAdjustment()
{
    // Cleared first, so a printer without an Adjustment group leaves an empty Modify list and no
    // text-to-keyword entries.
    m_adjustmentOptionKeys.clear();
    m_modifyCombo->clear();
    ppd_file_t* ppd = currentPpd();
    if (!ppd)
        return;
    ppd_group_t* group = nullptr;
    // If several groups are named Adjustment, the last one is used.
    for (int i = 0; i < ppd->num_groups; ++i) {
        if (qstrcmp(ppd->groups[i].name, "Adjustment") == 0)
            group = &ppd->groups[i];
    }
    if (!group || group->num_options == 0)
        return;

    for (int i = 0; i < group->num_options; ++i) {
        const QString keyword = optionKeyword(&group->options[i]);
        ppd_option_t* option = currentOption(keyword);
        // The loop stops at the first option not found, so the group's later options are skipped.
        if (!option)
            break;
        if (keyword == kCadj) {
            // Only a stored "True" turns Custom on; an empty or any other value marks "False".
            const bool custom = settingsValue(kCadj) == QLatin1String("True");
            m_customBox->setChecked(custom);
            markChoice(ppd, kCadj, custom ? QStringLiteral("True") : QStringLiteral("False"));
            m_hslRadio->setEnabled(custom);
            m_hueGroup->setEnabled(custom);
            m_colorBalanceRadio->setEnabled(custom);
        } else if (keyword == kColorSpace) {
            // The radio captions come from the PPD's choices "0" and "1", when it has them.
            if (ppd_choice_t* choice = findChoice(option, QStringLiteral("0")))
                m_hslRadio->setText(choiceText(choice));
            if (ppd_choice_t* choice = findChoice(option, QStringLiteral("1")))
                m_colorBalanceRadio->setText(choiceText(choice));
            QString value = settingsValue(kColorSpace);
            if (value.isEmpty())
                value = QString::fromUtf8(option->defchoice);
            // The stored value comes first, and the PPD default is used when none is stored. "0"
            // selects HSL and "1" selects balance, each showing its group; any other value marks
            // "-1" and leaves the radios as they were.
            const bool hsl = value == QLatin1String("0");
            if (hsl || value == QLatin1String("1")) {
                m_hslRadio->setChecked(hsl);
                m_colorBalanceRadio->setChecked(!hsl);
                m_hueGroup->setVisible(hsl);
                m_colorLevelsGroup->setVisible(!hsl);
                markChoice(ppd, kColorSpace, value);
            } else {
                markChoice(ppd, kColorSpace, QStringLiteral("-1"));
            }
        } else if (keyword.contains(QLatin1String("Ca"))) {
            const QString text = optionText(option);
            // Every Ca option's text maps to its keyword, but only texts whose keywords contain
            // "CaH" are listed in Modify.
            if (keyword.contains(QLatin1String("CaH")))
                m_modifyCombo->addItem(text);
            m_adjustmentOptionKeys.insert(text, keyword);
            if (!m_adjustmentSliders.contains(keyword))
                continue;
            // The stored value comes first and the marked choice is used otherwise. Master values
            // are degrees divided by 10 with integer division, so "-30" gives -3 and "45" gives 4.
            QString stored = settingsValue(keyword);
            if (stored.isEmpty())
                stored = markedChoice(ppd, keyword);
            int position = static_cast<int>(std::trunc(leadingNumber(stored)));
            if (keyword == kMaster)
                position /= 10;
            setSlider(keyword, position);
        }
    }

    // After clear(), the first addItem already makes index 0 current, before the keyword map has
    // its entry, so setCurrentIndex(0) may emit nothing. The explicit call to hueSelectedChanged
    // below shows the right row either way.
    bool number = false;
    const int n = settingsValue(QStringLiteral("HueSelection")).toInt(&number);
    // A missing, non-numeric or zero HueSelection selects the first entry. An index past the end
    // of the list gives -1, which leaves nothing selected.
    if (!number || n < 1)
        m_modifyCombo->setCurrentIndex(0);
    else
        m_modifyCombo->setCurrentIndex(n < m_modifyCombo->count() ? n : -1);
    hueSelectedChanged(m_modifyCombo->currentText());
}
