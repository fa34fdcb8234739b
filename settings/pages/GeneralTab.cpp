/*
 * Builds the "Basic" page. Four lists (size, type, source, destination) sit on the left; collate,
 * duplex and colour groups and a toner-save box sit on the right. Each widget is bound to its PPD
 * keyword in the base class's maps. loadSettings does not call the base: with option signals
 * blocked, it clears marks, relabels, fills, marks and greys the widgets, then sets the toner box
 * and the colour group. ppdOptions copies the chosen page size onto the other paper keywords, and
 * a ColorModel with a single choice locks the colour group on black and white.
 */
#include "settings/pages/GeneralTab.h"

#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace orv::ppd;

namespace {

// The groups whose pictures stand apart from the lines between them.
const QString kSpacedGroupStyle =
    QStringLiteral("OrvButtonGroup{ none; margin-top: 8px; margin-bottom: 8px } QPushButton { border: none; outline: } ");

QFrame* line(QFrame::Shape shape)
{
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Plain);
    // The separator takes no keyboard focus, so tabbing skips it.
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

ComboBoxEx* listOfChoices(QWidget* parent)
{
    auto* combo = new ComboBoxEx(parent);
    // All four lists share a fixed 215-pixel width.
    combo->setFixedWidth(215);
    return combo;
}

} // namespace

GeneralTab::GeneralTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("basic");
    createWidgets();
    connectOptionWidgets();

    auto* lists = new QGridLayout;
    const Qt::Alignment captionAlign = Qt::AlignBottom | Qt::AlignLeft;
    const Qt::Alignment listAlign = Qt::AlignTop | Qt::AlignLeft;
    // Each caption sits on the row above its list; row 6 stays empty between source and
    // destination.
    lists->addWidget(m_mediaSizeLabel, 0, 1, captionAlign);
    lists->addWidget(m_mediaSizeCombo, 1, 1, listAlign);
    lists->addWidget(m_mediaTypeLabel, 2, 1, captionAlign);
    lists->addWidget(m_mediaTypeCombo, 3, 1, listAlign);
    lists->addWidget(m_sourceLabel, 4, 1, captionAlign);
    lists->addWidget(m_sourceCombo, 5, 1, listAlign);
    lists->addWidget(m_destinationLabel, 7, 1, captionAlign);
    lists->addWidget(m_destinationCombo, 8, 1, listAlign);
    lists->setColumnStretch(2, 1);
    lists->setRowStretch(12, 1);

    auto* groups = new QGridLayout;
    groups->addWidget(m_collateGroup, 0, 0, 1, 2, Qt::AlignLeft);
    groups->addWidget(line(QFrame::HLine), 1, 0, 1, 4);
    groups->addWidget(m_duplexGroup, 2, 0, 1, 3, Qt::AlignLeft);
    groups->addWidget(line(QFrame::HLine), 3, 0, 1, 4);
    // Fixed width for the colour group.
    m_colorGroup->setFixedWidth(200);
    groups->addWidget(m_colorGroup, 4, 0, 1, 2, Qt::AlignLeft);
    groups->addWidget(m_tonerSaveBox, 5, 0, 1, 2, Qt::AlignBottom | Qt::AlignLeft);
    groups->setColumnStretch(2, 1);
    groups->setRowStretch(9, 1);

    auto* box = new QHBoxLayout(this);
    box->addLayout(lists);
    box->addWidget(line(QFrame::VLine), 1);
    box->addLayout(groups);

    m_duplexGroup->setStyleSheet(kSpacedGroupStyle);
    m_colorGroup->setStyleSheet(kSpacedGroupStyle);

    // Tab order runs down the four lists and then into the collate buttons.
    setTabOrder(m_mediaSizeCombo, m_mediaTypeCombo);
    setTabOrder(m_mediaTypeCombo, m_sourceCombo);
    setTabOrder(m_sourceCombo, m_destinationCombo);
    setTabOrder(m_destinationCombo, m_collateGroup->button(0));
    setTabOrder(m_collateGroup->button(0), m_collateGroup->button(1));

    // clicked fires only on user action, never on setChecked, so loading the toner box is not
    // reported as a change.
    connect(m_tonerSaveBox, &QCheckBox::clicked, this, &Tab::optionChanged);
}

void GeneralTab::initTabName()
{
    m_pageName = tr("Basic");
    m_pageName = tabName();
}

void GeneralTab::fillComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    // "Custom" choices are left out; for example, choices A4, Letter and Custom give two items.
    for (int i = 0; i < option->num_choices; ++i) {
        if (choiceKeyword(&option->choices[i]) != QLatin1String("Custom"))
            combo->addItem(choiceText(&option->choices[i]));
    }
}

void GeneralTab::createWidgets()
{
    m_pageName += tr("Basic");
    const QString colon = QStringLiteral(":");

    m_mediaSizeLabel = new QLabel(tr("Media size") + colon, this);
    m_mediaSizeCombo = listOfChoices(this);
    m_mediaTypeLabel = new QLabel(tr("Media type") + colon, this);
    m_mediaTypeCombo = listOfChoices(this);
    m_sourceLabel = new QLabel(tr("Source") + colon, this);
    m_sourceCombo = listOfChoices(this);
    m_destinationLabel = new QLabel(tr("Destination") + colon, this);
    m_destinationCombo = listOfChoices(this);

    m_collateGroup = new OrvButtonGroup(this, tr("Collate") + QStringLiteral(": "));
    m_collateGroup->addButton(tr("Off"), QStringLiteral(":/icons/collate-off.svg"));
    m_collateGroup->addButton(tr("On"), QStringLiteral(":/icons/collate-on.svg"));
    m_duplexGroup = new OrvButtonGroup(this, tr("Duplex") + QStringLiteral(": "));
    m_duplexGroup->addButton(tr("Off"), QStringLiteral(":/icons/duplex-off.svg"));
    m_duplexGroup->addButton(tr("Long edge"), QStringLiteral(":/icons/duplex-long.svg"));
    m_duplexGroup->addButton(tr("Short edge"), QStringLiteral(":/icons/duplex-short.svg"));
    m_colorGroup = new OrvButtonGroup(this, tr("Color") + QStringLiteral(": "));
    m_colorGroup->addButton(tr("Full color"), QStringLiteral(":/icons/color.svg"));
    m_colorGroup->addButton(tr("Black & white"), QStringLiteral(":/icons/monochrome.svg"));
    m_colorGroup->setCaptionEnabled(true);
    m_tonerSaveBox = new QCheckBox(tr("Tonsparo") + colon, this);

    m_optionWidgets.insert(QStringLiteral("PageSize"), m_mediaSizeCombo);
    m_optionWidgets.insert(QStringLiteral("MediaType"), m_mediaTypeCombo);
    m_optionWidgets.insert(QStringLiteral("InputSlot"), m_sourceCombo);
    m_optionWidgets.insert(QStringLiteral("OutputBin"), m_destinationCombo);
    m_optionWidgets.insert(QStringLiteral("Coll"), m_collateGroup);
    m_optionWidgets.insert(QStringLiteral("Duplex"), m_duplexGroup);
    m_optionWidgets.insert(QStringLiteral("ColorModel"), m_colorGroup);
    m_optionWidgets.insert(QStringLiteral("Tosp"), m_tonerSaveBox);

    m_labelWidgets.insert(QStringLiteral("PageSize"), m_mediaSizeLabel);
    m_labelWidgets.insert(QStringLiteral("MediaType"), m_mediaTypeLabel);
    m_labelWidgets.insert(QStringLiteral("InputSlot"), m_sourceLabel);
    m_labelWidgets.insert(QStringLiteral("OutputBin"), m_destinationLabel);
    m_labelWidgets.insert(QStringLiteral("Coll"), m_collateGroup);
    m_labelWidgets.insert(QStringLiteral("Duplex"), m_duplexGroup);
    m_labelWidgets.insert(QStringLiteral("Tosp"), m_tonerSaveBox);
}

void GeneralTab::enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option)
{
    Tab::enableInstalledButtonGroup(group, option);
    // This runs after the base has set up the group, so the base's enabling does not undo the lock
    // on a one-choice ColorModel.
    if (optionKeyword(option) == QLatin1String("ColorModel") && option->num_choices == 1)
        lockColorOnMono();
}

bool GeneralTab::isSupported() const
{
    // The page is shown whenever a PPD is loaded, whatever options it has.
    return state().currentPpd != nullptr;
}

void GeneralTab::loadSettings()
{
    // The order matters: marks are cleared before loading, lists are filled before marking, and
    // marking comes before the installed options grey items. The toner box and the colour lock
    // come last, so nothing run after them resets them.
    blockOptionSignals(true);
    initTabName();
    // Linked-constraint marks are dropped along with the ordinary ones.
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    loadWidgets();
    loadOptionWidgets();
    markAllOptions();
    enableInstalledOptions();
    loadTonerSaveMode();
    restrictColorToMono();
    m_colorGroup->update();
    blockOptionSignals(false);
}

void GeneralTab::loadWidgets()
{
    updateLabelsFromPpd();
    const QString colon = QStringLiteral(":");
    // After updateLabelsFromPpd, these three captions get fixed translated texts; the media type
    // caption is not touched here.
    m_mediaSizeLabel->setText(tr("Print size") + colon);
    m_sourceLabel->setText(tr("Source") + colon);
    m_destinationLabel->setText(tr("Destination") + colon);
}

SettingsMap GeneralTab::ppdOptions()
{
    Tab::ppdOptions();
    // The paper is described by four more keywords, each taking the size's choice.
    const QString size = m_optionValues.value(QStringLiteral("PageSize"));
    if (!size.isEmpty()) {
        for (const char* keyword : {"PageRegion", "ImageableArea", "PaperDimension", "MediaSize"})
            m_optionValues.replace(QString::fromLatin1(keyword), size);
    }
    return m_optionValues;
}

void GeneralTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // The colour group has no caption entry of its own.
    m_colorGroup->setErrorMark(false);
}

void GeneralTab::loadTonerSaveMode()
{
    ppd_option_t* option = currentOption(QStringLiteral("Tosp"));
    if (!option)
        return;
    // Stops setChecked's toggled signal from reaching listeners while loading.
    const QSignalBlocker blocker(m_tonerSaveBox);
    // The saved value is tried first, then the PPD default. The box is checked unless the keyword
    // is "Off", and keeps its state when neither choice is found.
    ppd_choice_t* choice = findChoice(option, settingsValue(QStringLiteral("Tosp")));
    if (!choice)
        choice = defaultChoice(option);
    if (choice)
        m_tonerSaveBox->setChecked(choiceKeyword(choice) != QLatin1String("Off"));
}

void GeneralTab::restrictColorToMono()
{
    ppd_option_t* option = currentOption(QStringLiteral("ColorModel"));
    if (!option) {
        // The loader has disabled the group; it shows what the printer does.
        m_colorGroup->setButtonByName(tr("Black & white"));
        m_colorGroup->setCaptionEnabled(true);
    } else if (option->num_choices == 1) {
        lockColorOnMono();
    }
}

void GeneralTab::lockColorOnMono()
{
    // Black and white is selected before the group is disabled, so the disabled group still shows
    // what the printer does.
    m_colorGroup->setButtonByName(tr("Black & white"));
    m_colorGroup->setEnabled(false);
    // Unusable, yet it tells what the printer does: the caption keeps its colour.
    m_colorGroup->setCaptionEnabled(true);
}
