/*
 * Builds the finishing page: a separation group and a rotation group, plus four switches
 * (tri-fold, bi-fold, punch, staple), each of which governs linked captions and lists. The two
 * fold switches together stand in for FldA, and a switch that is turned off resets its lists to
 * the first item. In ppdOptions such a switch also writes "None" for each linked keyword.
 * loadSettings runs the page's own loaders with option signals blocked, then the base loader, then
 * redoes the staple and punch marks. enableInstalledOptions turns off switches whose choices are
 * ruled out by installed options, and markConstraint and clearConstraintMarks keep
 * m_foldConflicted in step with the conflict marks on FldA.
 */
#include "settings/pages/FinishingTab.h"

#include "settings/core/CupsCommands.h"
#include "settings/core/PpdAccess.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/LazyIcon.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

using namespace orv::ppd;

namespace {

// A plain, unshaded separator line; it has no parent until a layout takes it.
QFrame* plainLine(QFrame::Shape shape)
{
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

// Fixed at 200 pixels, so every detail list under a switch has the same width.
ComboBoxEx* detailList(QWidget* parent)
{
    auto* combo = new ComboBoxEx(parent);
    combo->setFixedWidth(200);
    return combo;
}

// Case-sensitive substring test: "Front1" matches the word "Front", but "front1" matches nothing.
bool containsAny(const QString& value, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (value.contains(QLatin1String(word), Qt::CaseSensitive))
            return true;
    }
    return false;
}

} // namespace

FinishingTab::FinishingTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("finishing");
    // connectSignals ends with connectOptionWidgets, so the maps filled by createWidgets exist
    // before that call.
    createWidgets();
    connectSignals();

    const Qt::Alignment left = Qt::AlignLeft;
    auto* leftGrid = new QGridLayout;
    // Left column, top to bottom: separation, then the tri-fold block, then the bi-fold block,
    // with full-width lines between them. Each switch spans two rows in column 0, and its captions
    // and lists sit in column 1.
    leftGrid->addWidget(m_separationGroup, 0, 0, 1, 2, left);
    leftGrid->addWidget(plainLine(QFrame::HLine), 1, 0, 1, 4);
    leftGrid->addWidget(m_triFoldCaption, 2, 0, 1, 2, left);
    leftGrid->addWidget(m_triFoldSwitch, 3, 0, 2, 1, left);
    leftGrid->addWidget(m_printSideCaption, 3, 1, left);
    leftGrid->addWidget(m_printSideCombo, 4, 1, left);
    leftGrid->addWidget(m_directionCaption, 5, 1, left);
    leftGrid->addWidget(m_directionCombo, 6, 1, left);
    leftGrid->addWidget(m_triFoldSheetsCaption, 7, 1, left);
    leftGrid->addWidget(m_triFoldSheetsCombo, 8, 1, left);
    leftGrid->addWidget(plainLine(QFrame::HLine), 9, 0, 1, 4);
    leftGrid->addWidget(m_biFoldCaption, 10, 0, 1, 2, left);
    leftGrid->addWidget(m_biFoldSwitch, 11, 0, 2, 1, left);
    leftGrid->addWidget(m_biFoldSheetsCaption, 11, 1, left);
    leftGrid->addWidget(m_biFoldSheetsCombo, 12, 1, left);
    // Column 3 and row 15 take the spare space, which keeps the blocks at the top left.
    leftGrid->setColumnStretch(3, 1);
    leftGrid->setRowStretch(15, 1);

    auto* rightGrid = new QGridLayout;
    // Right column: the staple block, the punch block and the rotation group, again divided by
    // lines.
    rightGrid->addWidget(m_stapleCaption, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    rightGrid->addWidget(m_stapleSwitch, 1, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    rightGrid->addWidget(m_stapleLocationCaption, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    rightGrid->addWidget(m_stapleCombo, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    rightGrid->addWidget(m_stapleMethodCaption, 3, 1, Qt::AlignLeft | Qt::AlignBottom);
    rightGrid->addWidget(m_stapleMethodCombo, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    rightGrid->addWidget(plainLine(QFrame::HLine), 5, 0, 1, 4);
    rightGrid->addWidget(m_punchCaption, 6, 0, 1, 2, left);
    rightGrid->addWidget(m_punchMethodCaption, 7, 1, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    rightGrid->addWidget(m_punchSwitch, 7, 0, 2, 1, left);
    rightGrid->addWidget(m_punchCombo, 8, 1, Qt::AlignLeft | Qt::AlignVCenter);
    rightGrid->addWidget(plainLine(QFrame::HLine), 9, 0, 1, 4);
    rightGrid->addWidget(m_rotateGroup, 10, 0, 1, 2);
    rightGrid->setColumnStretch(2, 1);
    rightGrid->setRowStretch(12, 1);

    auto* box = new QHBoxLayout(this);
    box->addLayout(leftGrid);
    // Only the vertical divider gets a stretch factor.
    box->addWidget(plainLine(QFrame::VLine), 1);
    box->addLayout(rightGrid);
}

void FinishingTab::initTabName()
{
    m_pageName = tr("Finishing");
    m_pageName = tabName();
}

void FinishingTab::createWidgets()
{
    m_pageName += tr("Finishing");
    const QString colon = QStringLiteral(":");

    // Button order matters. Index 1 ("Offset jobs") follows the Option17 check in
    // enableInstalledButtonGroup, and index 2 ("Rotate copies") follows the Sep choice Rot in
    // loadSeparationSettings.
    m_separationGroup = new OrvButtonGroup(this, tr("Separation") + QStringLiteral(": "));
    m_separationGroup->addButton(tr("Off"), QStringLiteral(":/icons/separation-off.svg"));
    m_separationGroup->addButton(tr("Offset jobs"), QStringLiteral(":/icons/separation-offset.svg"));
    m_separationGroup->addButton(tr("Rotate copies"), QStringLiteral(":/icons/separation-rotate.svg"));

    m_triFoldCaption = new QLabel(tr("Tri-Fold") + colon, this);
    m_triFoldSwitch = new OrvCheckBoxButton(this, QStringLiteral("triFoldSwitch"), lazyIcon(QStringLiteral(":/icons/trifold.svg")));
    m_printSideCaption = new QLabel(tr("Print side") + colon, this);
    m_printSideCombo = detailList(this);
    m_directionCaption = new QLabel(tr("Direction of fold") + colon, this);
    m_directionCombo = detailList(this);
    m_triFoldSheetsCaption = new QLabel(tr("Number of sheets") + colon, this);
    m_triFoldSheetsCombo = detailList(this);

    m_biFoldCaption = new QLabel(tr("Bi-Fold") + colon, this);
    m_biFoldSwitch = new OrvCheckBoxButton(this, QStringLiteral("biFoldSwitch"), lazyIcon(QStringLiteral(":/icons/bifold.svg")));
    m_biFoldSheetsCaption = new QLabel(tr("Number of sheets") + colon, this);
    m_biFoldSheetsCombo = detailList(this);

    m_punchCaption = new QLabel(tr("Punch") + QStringLiteral(": "), this);
    m_punchMethodCaption = new QLabel(tr("Punch Method:"), this);
    m_punchSwitch = new OrvCheckBoxButton(this, QStringLiteral("punchSwitch"), lazyIcon(QStringLiteral(":/icons/punch.svg")));
    m_punchCombo = new ComboBoxEx(this);

    m_stapleCaption = new QLabel(tr("Staple:"), this);
    m_stapleLocationCaption = new QLabel(tr("Staple location:"), this);
    m_stapleSwitch = new OrvCheckBoxButton(this, QStringLiteral("stapleSwitch"), lazyIcon(QStringLiteral(":/icons/staple.svg")));
    m_stapleCombo = new ComboBoxEx(this);
    m_stapleMethodCaption = new QLabel(tr("Staple method"), this);
    m_stapleMethodCombo = new ComboBoxEx(this);

    // The caption comes from rotate180Label for the locale name, for example "de_DE".
    m_rotateGroup = new OrvButtonGroup(this, rotate180Label(QLocale().name()) + QStringLiteral(": "));
    m_rotateGroup->addButton(tr("Off"), QStringLiteral(":/icons/Rotate-180-off.svg"));
    m_rotateGroup->addButton(tr("On"), QStringLiteral(":/icons/Rotate-180-on.svg"));

    // FldA and the four switches have no entry here; FldA is derived from the switches in markFold
    // and ppdOptions.
    m_optionWidgets.insert(QStringLiteral("Sep"), m_separationGroup);
    m_optionWidgets.insert(QStringLiteral("FldB"), m_printSideCombo);
    m_optionWidgets.insert(QStringLiteral("FldC"), m_directionCombo);
    m_optionWidgets.insert(QStringLiteral("FldD"), m_triFoldSheetsCombo);
    m_optionWidgets.insert(QStringLiteral("BFpS"), m_biFoldSheetsCombo);
    m_optionWidgets.insert(QStringLiteral("Rotate"), m_rotateGroup);
    m_optionWidgets.insert(QStringLiteral("Pnch"), m_punchCombo);
    m_optionWidgets.insert(QStringLiteral("Stpl"), m_stapleCombo);
    m_optionWidgets.insert(QStringLiteral("Scnt"), m_stapleMethodCombo);

    // Only these five keywords get a caption entry; the fold detail options and BFpS have none.
    m_labelWidgets.insert(QStringLiteral("Sep"), m_separationGroup);
    m_labelWidgets.insert(QStringLiteral("Pnch"), m_punchMethodCaption);
    m_labelWidgets.insert(QStringLiteral("Stpl"), m_stapleCaption);
    m_labelWidgets.insert(QStringLiteral("Scnt"), m_stapleMethodCaption);
    m_labelWidgets.insert(QStringLiteral("Rotate"), m_rotateGroup);

    // ppdOptions walks this list to find the switched-off features.
    m_checkBoxButtons << m_punchSwitch << m_stapleSwitch << m_triFoldSwitch << m_biFoldSwitch;
    nameWidgets({{m_punchSwitch, "PunchSwitch"}, {m_stapleSwitch, "StapleSwitch"}, {m_triFoldSwitch, "TriFoldSwitch"},
                 {m_biFoldSwitch, "BiFoldSwitch"}});
    m_punchSwitch->setCaption(m_punchCaption);
    m_stapleSwitch->setCaption(m_stapleCaption);
    m_triFoldSwitch->setCaption(m_triFoldCaption);
    m_biFoldSwitch->setCaption(m_biFoldCaption);

    // Each switch learns the widgets it governs, and ppdOptions reads linkedWidgets() back to find
    // which keywords get "None".
    const QString noDefault = QStringLiteral("no_default");
    const QString off = tr("Off");
    m_triFoldSwitch->addLinkedWidget(m_printSideCaption, noDefault);
    m_triFoldSwitch->addLinkedWidget(m_printSideCombo, off);
    m_triFoldSwitch->addLinkedWidget(m_directionCaption, noDefault);
    m_triFoldSwitch->addLinkedWidget(m_directionCombo, off);
    m_triFoldSwitch->addLinkedWidget(m_triFoldSheetsCaption, noDefault);
    m_triFoldSwitch->addLinkedWidget(m_triFoldSheetsCombo, off);
    m_biFoldSwitch->addLinkedWidget(m_biFoldSheetsCaption, noDefault);
    m_biFoldSwitch->addLinkedWidget(m_biFoldSheetsCombo, off);
    m_punchSwitch->addLinkedWidget(m_punchMethodCaption, noDefault);
    m_punchSwitch->addLinkedWidget(m_punchCombo, off);
    m_stapleSwitch->addLinkedWidget(m_stapleMethodCaption, noDefault);
    m_stapleSwitch->addLinkedWidget(m_stapleMethodCombo, off);
    m_stapleSwitch->addLinkedWidget(m_stapleLocationCaption, noDefault);
    m_stapleSwitch->addLinkedWidget(m_stapleCombo, off);
}

void FinishingTab::connectSignals()
{
    // The connections are member-function ones, so UniqueConnection stops a second connectSignals
    // call from doubling them; the CheckBoxMarkConstraints connections do not use it.
    const auto unique = Qt::UniqueConnection;
    for (OrvCheckBoxButton* button : {m_punchSwitch, m_stapleSwitch}) {
        connect(button, &OrvCheckBoxButton::toggled, this, &Tab::CheckBoxMarkConstraints);
        connect(button, &OrvCheckBoxButton::toggled, this, &Tab::optionChanged, unique);
    }
    connect(m_punchSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::togglePunch, unique);
    connect(m_stapleSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::toggleStaple, unique);
    // Slots run in connection order: FldA is marked first, then the both-on conflict is checked,
    // then the details are reset when the switch is off.
    connect(m_triFoldSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::markFold, unique);
    connect(m_triFoldSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::checkFoldConstraints, unique);
    connect(m_triFoldSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::toggleTriFold, unique);
    connect(m_biFoldSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::markFold, unique);
    connect(m_biFoldSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::checkFoldConstraints, unique);
    connect(m_biFoldSwitch, &OrvCheckBoxButton::toggled, this, &FinishingTab::toggleBiFold, unique);
    connectOptionWidgets();
}

bool FinishingTab::isSupported() const
{
    return currentPpdHasOption({"Sep", "Rotate", "FldB", "FldC", "FldD", "BFpS", "Pnch", "Stpl", "Scnt"});
}

bool FinishingTab::hasConflict() const
{
    // A page the current PPD does not support never reports a conflict, even if a flag is still
    // set.
    if (!isSupported())
        return false;
    // m_conflicted belongs to the base; m_foldConflicted is set only by a FldA conflict in
    // markConstraint.
    return m_conflicted || m_foldConflicted;
}

void FinishingTab::resetDisabledTab()
{
    // Only the fold switches are cleared here; punch and staple keep their state.
    m_triFoldSwitch->setChecked(false);
    m_biFoldSwitch->setChecked(false);
}

// Loading ------------------------------------------------------------------

void FinishingTab::loadSettings()
{
    // The switches are set from the file while option signals are blocked, so loading is not
    // reported as a change.
    blockOptionSignals(true);
    loadFoldState();
    loadStapleSettings();
    loadPunchSettings();
    checkRotateOption();
    loadSeparationSettings();
    blockOptionSignals(false);
    // The base loader runs only after the switches already hold the file's state.
    Tab::loadSettings();

    blockOptionSignals(true);
    // After the base load, the punch and staple marks are redone. With the staple switch on,
    // toggleStaple also decides whether the method list is usable.
    CheckBoxMarkConstraintsWithSender(m_punchSwitch);
    CheckBoxMarkConstraintsWithSender(m_stapleSwitch);
    toggleStaple(m_stapleSwitch->isChecked());
    blockOptionSignals(false);
}

void FinishingTab::loadOptionWidgets()
{
    // The switch is remembered before the base load. When Stpl exists but Scnt does not, the
    // switch is enabled again and set back to this value.
    const bool staple = m_stapleSwitch->isChecked();
    Tab::loadOptionWidgets();
    if (currentOption(QStringLiteral("Stpl")) && !currentOption(QStringLiteral("Scnt"))) {
        m_stapleSwitch->setEnabled(true);
        m_stapleSwitch->setChecked(staple);
    }
}

void FinishingTab::loadFoldState()
{
    // Without FldA both switches and both captions are disabled, and the switches end up
    // unchecked.
    const bool hasFold = currentOption(QStringLiteral("FldA")) != nullptr;
    for (QWidget* widget : {static_cast<QWidget*>(m_triFoldSwitch), static_cast<QWidget*>(m_biFoldSwitch),
                            static_cast<QWidget*>(m_triFoldCaption), static_cast<QWidget*>(m_biFoldCaption)})
        widget->setEnabled(hasFold);
    // Only the settings file counts: the PPD's default fold is never a start.
    const QString fold = hasFold ? settingsValue(QStringLiteral("FldA")) : QString();
    // Both switches follow one value, so at most one is on after loading: "Bifold" checks bi-fold,
    // "Trifold" checks tri-fold, and anything else leaves both off.
    m_biFoldSwitch->setChecked(fold == QLatin1String("Bifold"));
    m_triFoldSwitch->setChecked(fold == QLatin1String("Trifold"));
    // Clears any both-on conflict left over from the previous state.
    checkFoldConstraints();
}

void FinishingTab::loadStapleSettings()
{
    if (!currentOption(QStringLiteral("Stpl"))) {
        m_stapleSwitch->setChecked(false);
        return;
    }
    // Checked when the saved Stpl value contains one of the position words. For example, "Front1"
    // checks it, while "None" or an empty value leaves it off.
    m_stapleSwitch->setChecked(
        containsAny(settingsValue(QStringLiteral("Stpl")), {"Center", "Rear", "Front", "BookletStitch", "Internal"}));
}

void FinishingTab::loadPunchSettings()
{
    if (!currentOption(QStringLiteral("Pnch"))) {
        m_punchCaption->setEnabled(false);
        m_punchSwitch->setChecked(false);
        return;
    }
    m_punchCaption->setEnabled(true);
    // Checked when the saved Pnch value contains "Hole", for example "2Hole".
    m_punchSwitch->setChecked(settingsValue(QStringLiteral("Pnch")).contains(QLatin1String("Hole")));
}

void FinishingTab::checkRotateOption()
{
    // Without Rotate the group falls back to its first button, "Off".
    if (!currentOption(QStringLiteral("Rotate")))
        m_rotateGroup->setButton(0);
}

void FinishingTab::loadSeparationSettings()
{
    ppd_option_t* option = currentOption(QStringLiteral("Sep"));
    if (!option) {
        // Without Sep the group only shows "Off"; it is not enabled here.
        m_separationGroup->setButtonByName(tr("Off"));
        return;
    }
    m_separationGroup->setEnabled(true);
    m_separationGroup->setCaptionEnabled(true);
    // "Rotate copies" is usable only when Sep has the choice Rot.
    m_separationGroup->enableButton(2, findChoice(option, QStringLiteral("Rot")) != nullptr);
}

// Fold -----------------------------------------------------------------------

void FinishingTab::markFold()
{
    const bool bi = m_biFoldSwitch->isChecked();
    const bool tri = m_triFoldSwitch->isChecked();
    ppd_file_t* ppd = currentPpd();
    // With both switches on nothing is marked, so FldA keeps its previous mark;
    // checkFoldConstraints shows the conflict instead.
    if (bi && tri)
        return;
    if (bi) {
        markChoice(ppd, QStringLiteral("FldA"), QStringLiteral("Bifold"));
    } else if (tri) {
        markChoice(ppd, QStringLiteral("FldA"), QStringLiteral("Trifold"));
    } else {
        // Both switches off: FldA and every fold detail keyword are marked "None", so no tri-fold
        // or bi-fold detail stays marked.
        for (const char* keyword : {"FldA", "FldB", "FldC", "FldD", "BFpS"})
            markChoice(ppd, QString::fromLatin1(keyword), QStringLiteral("None"));
    }
}

void FinishingTab::checkFoldConstraints()
{
    // The conflict mark is added only while both switches are on, and is removed as soon as at
    // most one is on.
    if (m_triFoldSwitch->isChecked() && m_biFoldSwitch->isChecked()) {
        addLinkedConstraint(m_triFoldCaption, m_triFoldCaption);
        addLinkedConstraint(m_biFoldCaption, m_biFoldCaption);
    } else {
        removeLinkedConstraint(m_triFoldCaption);
        removeLinkedConstraint(m_biFoldCaption);
    }
}

void FinishingTab::toggleTriFold(bool on)
{
    if (on)
        return;
    // Turning tri-fold off puts all three of its detail lists back on their first item.
    m_directionCombo->setCurrentIndex(0);
    m_triFoldSheetsCombo->setCurrentIndex(0);
    m_printSideCombo->setCurrentIndex(0);
}

void FinishingTab::toggleBiFold(bool on)
{
    if (!on)
        m_biFoldSheetsCombo->setCurrentIndex(0);
}

void FinishingTab::togglePunch(bool on)
{
    if (!on)
        m_punchCombo->setCurrentIndex(0);
}

void FinishingTab::toggleStaple(bool on)
{
    if (!on) {
        m_stapleCombo->setCurrentIndex(0);
        m_stapleMethodCombo->setCurrentIndex(0);
        return;
    }
    ppd_option_t* method = currentOption(QStringLiteral("Scnt"));
    // The method list is usable only with more than two Scnt choices. For example, two choices
    // disable the list and its caption, three enable them, and a PPD without Scnt disables both.
    const bool usable = method && method->num_choices > 2;
    m_stapleMethodCombo->setEnabled(usable);
    m_stapleMethodCaption->setEnabled(usable);
}

// Installed options ----------------------------------------------------------

bool FinishingTab::choiceUsable(ppd_option_t* option, int position) const
{
    // A position the option does not have is no choice the user could take.
    if (!option || position < 0 || position >= option->num_choices)
        return false;
    // installableConflicts is indexed by choice position, and true means an installed option rules
    // that choice out. The range check above keeps the index valid.
    return !installableConflicts(option)[static_cast<std::size_t>(position)];
}

void FinishingTab::enableInstalledOptions()
{
    Tab::enableInstalledOptions();

    // In FldA's choice order, position 1 is taken as bi-fold and position 2 as tri-fold.
    if (ppd_option_t* fold = currentOption(QStringLiteral("FldA"))) {
        const bool biUsable = choiceUsable(fold, 1);
        const bool triUsable = choiceUsable(fold, 2);
        m_biFoldSwitch->setEnabled(biUsable);
        m_triFoldSwitch->setEnabled(triUsable);
        if (!biUsable) {
            m_biFoldSwitch->setChecked(false);
            // The details are reset directly, whether or not the toggled signal reaches
            // toggleBiFold.
            toggleBiFold(false);
        }
        if (!triUsable) {
            m_triFoldSwitch->setChecked(false);
            toggleTriFold(false);
        }
        // FldA is marked again from the switches, which may just have changed, and the both-on
        // mark is rechecked.
        markFold();
        checkFoldConstraints();
    }

    if (ppd_option_t* staple = currentOption(QStringLiteral("Stpl"))) {
        bool anyUsable = false;
        // Choice 0 is skipped. The switch stays usable if any later choice is free: with choices
        // None, Front and Rear where only Rear is free, it is enabled.
        for (int i = 1; i < staple->num_choices && !anyUsable; ++i)
            anyUsable = choiceUsable(staple, i);
        m_stapleSwitch->setEnabled(anyUsable);
        if (!anyUsable)
            m_stapleSwitch->setChecked(false);
        CheckBoxMarkConstraintsWithSender(m_stapleSwitch);
    }

    if (ppd_option_t* punch = currentOption(QStringLiteral("Pnch"))) {
        // Only punch choice 1 decides whether the switch is usable.
        const bool usable = choiceUsable(punch, 1);
        m_punchSwitch->setEnabled(usable);
        if (!usable)
            m_punchSwitch->setChecked(false);
        CheckBoxMarkConstraintsWithSender(m_punchSwitch);
    }

    // Run again so that Sep enables the group and the Rot check is redone after the base has
    // greyed items.
    loadSeparationSettings();
}

void FinishingTab::enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    // Choices are matched to list items by display text, using the first item with that text; a
    // choice with no item is skipped.
    const QHash<QString, int> items = firstItemsByText(combo);
    const std::vector<bool> conflicting = installableConflicts(option);
    bool currentRuledOut = false;
    int firstUsable = -1;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t* choice = &option->choices[i];
        const int item = items.value(choiceText(choice), -1);
        if (item < 0)
            continue;
        // A conflicting item is greyed, and this includes item 0.
        const bool conflicts = conflicting[i];
        setComboItemUsable(item, combo, conflicts);
        if (!conflicts && firstUsable < 0)
            firstUsable = item;
        if (conflicts && item == combo->currentIndex())
            currentRuledOut = true;
    }
    // The selection moves only when the current item is ruled out and some choice is free. For
    // example, with A ruled out, B free and current C ruled out, it moves to B. The signal blocker
    // keeps the move from being reported.
    if (currentRuledOut && firstUsable >= 0) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(firstUsable);
    }
}

void FinishingTab::enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option)
{
    // Every group except separation is handled by the base.
    if (group != m_separationGroup) {
        Tab::enableInstalledButtonGroup(group, option);
        return;
    }
    // Without the offset stacker's option nothing rules the offset out.
    const QString stacker = markedChoice(currentPpd(), QStringLiteral("Option17"));
    // Any marked Option17 choice other than "None" or "False" counts as installed.
    const bool installed = stacker != QLatin1String("None") && stacker != QLatin1String("False");
    if (installed) {
        // "Offset jobs" is re-enabled only when the group itself is enabled, so a group left
        // disabled because Sep is missing stays disabled.
        if (group->isEnabled())
            group->enableButton(1, true);
        return;
    }
    // When the stacker is absent, a selected "Offset jobs" falls back to "Off", which is marked in
    // the PPD before the button is disabled.
    if (group->checkedButtonName() == tr("Offset jobs")) {
        group->setButton(0);
        markOptionFromWidget(0, group);
    }
    group->enableButton(1, false);
}

// Marks and values ------------------------------------------------------------

void FinishingTab::markConstraint(const QString& option, const QString& choice)
{
    // The base marks first; only FldA gets the fold handling below.
    Tab::markConstraint(option, choice);
    if (option != QLatin1String("FldA"))
        return;
    // Any FldA conflict sets the fold flag. The mark goes on the caption of the matching switch,
    // and other FldA choices mark no caption.
    m_foldConflicted = true;
    if (choice == QLatin1String("Bifold"))
        addCaptionErrorMark(m_biFoldCaption);
    else if (choice == QLatin1String("Trifold"))
        addCaptionErrorMark(m_triFoldCaption);
}

void FinishingTab::clearConstraintMarks()
{
    Tab::clearConstraintMarks();
    // Removes the fold caption marks, which the base does not know about.
    removeCaptionErrorMarks(m_triFoldCaption);
    removeCaptionErrorMarks(m_biFoldCaption);
    m_foldConflicted = false;
}

SettingsMap FinishingTab::ppdOptions()
{
    // The base fills m_optionValues, which the code below then edits in place.
    Tab::ppdOptions();
    if (currentOption(QStringLiteral("FldA"))) {
        // Bi-fold wins when both switches are on, so both checked gives "Bifold", and neither
        // gives "None".
        QString fold = QStringLiteral("None");
        if (m_biFoldSwitch->isChecked())
            fold = QStringLiteral("Bifold");
        else if (m_triFoldSwitch->isChecked())
            fold = QStringLiteral("Trifold");
        m_optionValues.replace(QStringLiteral("FldA"), fold);
    }
    // A switched-off feature's options: "None" where the PPD has them.
    for (OrvCheckBoxButton* button : std::as_const(m_checkBoxButtons)) {
        if (button->isChecked())
            continue;
        // For each unchecked switch, every linked widget that has a keyword is handled. For
        // example, with punch off and Pnch in the PPD the map gets Pnch=None; a keyword the PPD
        // lacks is removed from the map instead. Widgets with no keyword are skipped.
        for (QWidget* linked : button->linkedWidgets()) {
            const QString keyword = keywordOf(linked);
            if (keyword.isEmpty())
                continue;
            if (currentOption(keyword))
                m_optionValues.replace(keyword, QStringLiteral("None"));
            else
                m_optionValues.remove(keyword);
        }
    }
    return m_optionValues;
}
