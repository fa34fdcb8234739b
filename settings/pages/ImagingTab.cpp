#include "settings/pages/ImagingTab.h"

#include "settings/core/PpdAccess.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/OrvButtonGroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>

using namespace orv::ppd;

namespace {

const QString kTosp = QStringLiteral("Tosp");

// A stored or default choice that turns toner saving on.
bool savesToner(const QString& choice)
{
    return choice == QLatin1String("On") || choice.contains(QLatin1String("Level"));
}

} // namespace

ImagingTab::ImagingTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("imaging");
    createWidgets();
    connectOptionWidgets();

    auto* tonerSave = new QGridLayout;
    tonerSave->addWidget(m_tonsparoGroup, 0, 0, 1, 2);
    tonerSave->addWidget(m_tonsparoLevelCombo, 0, 2, 1, 2);
    auto* left = new QGridLayout;
    left->addLayout(tonerSave, 11, 0, 1, 4);
    left->setColumnStretch(5, 1);
    left->setRowStretch(17, 1);
    auto* box = new QHBoxLayout(this);
    box->addLayout(left);
}

void ImagingTab::initTabName()
{
    m_pageName = tr("Imaging");
    m_pageName = tabName();
}

void ImagingTab::createWidgets()
{
    m_pageName += tr("Imaging");
    m_tonsparoGroup = new OrvButtonGroup(this, tr("Tonsparo") + QStringLiteral(":"));
    m_tonsparoGroup->addButton(tr("Off"), QStringLiteral(":/icons/tonsparo-off"));
    m_tonsparoGroup->addButton(tr("On"), QStringLiteral(":/icons/tonsparo-on"));
    m_tonsparoLevelCombo = new ComboBoxEx(this);
    m_labelWidgets.insert(kTosp, m_tonsparoGroup);

    connect(m_tonsparoGroup, qOverload<int>(&OrvButtonGroup::buttonClicked), this, &ImagingTab::tonsparoButtonToggled);
    connect(m_tonsparoGroup, qOverload<int>(&OrvButtonGroup::buttonClicked), m_owner,
            qOverload<int>(&OrvDialog::setConstraints));
    connect(m_tonsparoLevelCombo, &QComboBox::currentIndexChanged, this, &ImagingTab::tonsparoComboBoxChanged);
    connect(m_tonsparoLevelCombo, &QComboBox::currentIndexChanged, m_owner,
            qOverload<int>(&OrvDialog::setConstraints));
}

bool ImagingTab::isSupported() const
{
    return currentPpdHasOption({"Trap", "ColorModel", "GBTn", "Resolution", "Smoothing", "OCGlossmode",
                                "Cadj", "OSCREENMODE", "OCHalftone", "JCLHalftone", "Crep", "RCM", "CIE"});
}

void ImagingTab::loadSettings()
{
    blockOptionSignals(true);
    initTabName();
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    updateLabelsFromPpd();
    loadTonsparoSetting();
    loadOptionWidgets();
    markAllOptions();
    blockOptionSignals(false);
}

SettingsMap ImagingTab::ppdOptions()
{
    Tab::ppdOptions();
    if (ppd_option_t* option = currentOption(kTosp)) {
        QString value;
        if (m_tonsparoGroup->checkedIndex() == 0)
            value = QStringLiteral("Off");
        else if (option->num_choices < 3)
            value = QStringLiteral("On");
        else
            value = QStringLiteral("Level") + QString::number(m_tonsparoLevelCombo->currentIndex() + 1);
        m_optionValues.replace(kTosp, value);
    }
    return m_optionValues;
}

void ImagingTab::resetDisabledTab()
{
    loadTonsparoSetting();
}

void ImagingTab::loadTonsparoSetting()
{
    // The list is refilled here; its one marking comes at the end, and no
    // constraint check starts halfway through the pages' loading.
    const QSignalBlocker blocker(m_tonsparoLevelCombo);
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

    if (option->num_choices < 3) {
        m_tonsparoLevelCombo->hide();
        return;
    }
    m_tonsparoLevelCombo->show();
    m_tonsparoLevelCombo->clear();
    int level = -1;
    for (int i = 1; i < option->num_choices; ++i) {
        m_tonsparoLevelCombo->addItem(choiceText(&option->choices[i]));
        if (choiceKeyword(&option->choices[i]) == selected)
            level = i - 1;
    }
    // The middle level, where the list has it; a list of two levels has its last.
    if (level < 0)
        level = qMin(2, m_tonsparoLevelCombo->count() - 1);
    m_tonsparoLevelCombo->setCurrentIndex(level);
    tonsparoComboBoxChanged();
}

void ImagingTab::tonsparoButtonToggled()
{
    ppd_option_t* option = currentOption(kTosp);
    if (!option)
        return;
    const int choices = option->num_choices;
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
    markChoice(currentPpd(), kTosp, QStringLiteral("Level") + QString::number(m_tonsparoLevelCombo->currentIndex() + 1));
}
