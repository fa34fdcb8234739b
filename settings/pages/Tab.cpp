/*
 * Binds a settings page's widgets to PPD options by keyword, through m_optionWidgets (value
 * widgets), m_labelWidgets (captions) and m_checkBoxButtons (feature switches). loadSettings fills
 * each widget from the settings file or the PPD default, marks the chosen choices in the current
 * PPD, and then greys or locks choices that conflict with the installed options.
 * connectOptionWidgets routes later edits to markOption and optionChanged, and ppdOptions reads
 * the widgets back into keyword values. Constraint checks raise captions' error marks and
 * m_conflicted, which clearConstraintMarks and setConflicted reset; fields with a
 * CharacterValidator add refused-character messages to their captions.
 */
#include "settings/pages/Tab.h"

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/core/PpdAccess.h"
#include "settings/core/SettingsFiles.h"
#include "settings/widgets/CharacterValidator.h"
#include "settings/widgets/ComboBoxEx.h"
#include "settings/widgets/ErrorMark.h"
#include "settings/widgets/OrvButtonGroup.h"
#include "settings/widgets/OrvCheckBoxButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>

#include <algorithm>

using namespace orv::ppd;

namespace {

// Widgets compared by their exact class, as the marking rules compare them (a
// subclass is not its base there).
bool isExactly(const QWidget* widget, const char* className)
{
    // The class name is compared as a string, so a subclass fails the test. A null widget gives
    // false.
    return widget && qstrcmp(widget->metaObject()->className(), className) == 0;
}

// A slider's value as the PPD and the settings file take it: the master hue
// in degrees (ten per step), every other slider "<n>.0", and "0" for zero.
QString sliderText(const QString& keyword, int value)
{
    // For example, value 3 gives "30" for CaHueMaster, "3.0" for any other keyword, and -2 gives
    // "-2.0"; only zero drops the ".0".
    if (keyword == QLatin1String("CaHueMaster"))
        return QString::number(value * 10);
    return value == 0 ? QStringLiteral("0") : QString::number(value) + QStringLiteral(".0");
}

// The choice a stored value selects: the choice of that keyword, else (no
// value, or no such choice) the default choice, which may be none.
ppd_choice_t* storedOrDefaultChoice(ppd_option_t* option, const QString& value)
{
    // A null value skips the lookup. A value that names no choice falls through to the default,
    // just as a missing value does.
    if (!value.isNull()) {
        if (ppd_choice_t* choice = findChoice(option, value))
            return choice;
    }
    return defaultChoice(option);
}

// The displayed text a stored value stands for: its choice's text when it is a
// choice keyword, else the value itself (a text stored as such).
QString wantedText(ppd_option_t* option, const QString& value)
{
    // Returning the value itself lets a stored display text still match a combo item or button
    // name.
    ppd_choice_t* choice = findChoice(option, value);
    return choice ? choiceText(choice) : value;
}

// Whether either of the option's first two choices (those it has) conflicts
// with the installed options.
bool firstTwoChoicesConflict(ppd_file_t* installable, ppd_option_t* option)
{
    const std::vector<bool> conflicts = installableConflicts(installable, option);
    // The vector may hold fewer than two entries, so both bounds are checked. An option with a
    // single choice is judged on that choice alone.
    for (std::size_t i = 0; i < conflicts.size() && i < 2; ++i) {
        if (conflicts[i])
            return true;
    }
    return false;
}

void markCheckBox(QCheckBox* box)
{
    // The mark on a check box is an icon, which clearConstraintMarks removes with an empty QIcon.
    box->setIcon(QIcon(kErrorPicture));
}

} // namespace

QString checkBoxText(const QString& text)
{
    QString doubled = text;
    // Doubling each '&' stops Qt from reading it as a mnemonic: "A&B" becomes "A&&B", which shows
    // as "A&B".
    return doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
}

Tab::Tab(const PageServices& services)
    : QWidget(services.parent), m_state(services.state), m_boxes(services.boxes)
{
    // Every bound widget type gets the same 8px gap below it.
    setStyleSheet(QStringLiteral("ComboBoxEx{ margin-bottom: 8px }OrvButtonGroup{ margin-bottom: 8px }"
                                 "QCheckBox{ margin-bottom: 8px }OrvCheckBoxButton{ margin-bottom: 8px }"));
    setContentsMargins(10, 10, 10, 10);
}

QString Tab::tabName()
{
    // initTabName must have set m_pageName first; otherwise the user sees an error box and the tab
    // is named "ERROR".
    if (!m_pageName.isEmpty())
        return m_pageName;
    m_boxes.show({MessageBoxRequest::Icon::None, {}, QStringLiteral("ERROR: tabName not init'd!")});
    return QStringLiteral("ERROR");
}

void Tab::setConflicted(bool conflicted)
{
    // Only this call clears the flag; the marking methods only ever set it to true.
    m_conflicted = conflicted;
}

KeywordWidgets Tab::optionWidgetMap() const
{
    return m_optionWidgets;
}

void Tab::addLinkedConstraint(QWidget* key, QWidget* mark)
{
    m_linkedConstraintMarks.insert(key, mark);
}

void Tab::removeLinkedConstraint(QWidget* key)
{
    m_linkedConstraintMarks.remove(key);
}

// Loading ------------------------------------------------------------------

void Tab::loadSettings()
{
    // Only m_optionWidgets are blocked, so loading fires no markOption or optionChanged. Marks are
    // cleared before loading, captions are refreshed before values, and values are marked before
    // the installed-option check, which may move a combo off a conflicting item.
    blockOptionSignals(true);
    initTabName();
    m_linkedConstraintMarks.clear();
    clearConstraintMarks();
    updateLabelsFromPpd();
    loadOptionWidgets();
    markAllOptions();
    enableInstalledOptions();
    blockOptionSignals(false);
}

void Tab::updateLabelsFromPpd()
{
    for (auto it = m_labelWidgets.cbegin(); it != m_labelWidgets.cend(); ++it) {
        ppd_option_t* option = currentOption(it.key());
        // A widget that depends on a keyword is enabled only while the current PPD has that
        // option.
        if (QWidget* dependent = m_dependentWidgets.value(it.key()))
            dependent->setEnabled(option != nullptr);
        if (auto* label = qobject_cast<QLabel*>(it.value())) {
            if (option) {
                // A PPD's text is shown as it is, never taken for markup.
                label->setTextFormat(Qt::PlainText);
                // An option caption reads "<option text>:".
                label->setText(optionText(option) + QLatin1Char(':'));
            }
            label->setEnabled(option != nullptr);
        } else if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            if (option) {
                box->setText(checkBoxText(optionText(option)));
            } else {
                // A check box that serves as the label of a missing option is also unticked, so no
                // stale choice stays on.
                box->setChecked(false);
            }
            box->setEnabled(option != nullptr);
        }
    }
    // The feature switches are named after their captions, which may have changed.
    for (OrvCheckBoxButton* button : findChildren<OrvCheckBoxButton*>())
        button->updateAccessibleName();
}

void Tab::loadOptionWidgets()
{
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        ppd_option_t* option = currentOption(it.key());
        if (auto* combo = qobject_cast<ComboBoxEx*>(it.value())) {
            // Combos and button groups are cleared or disabled for a missing option; a check box
            // or switch is left as it was.
            loadComboBox(combo, option);
        } else if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            if (option)
                loadCheckBox(box, option);
        } else if (auto* group = qobject_cast<OrvButtonGroup*>(it.value())) {
            loadButtonGroup(group, option);
        } else if (auto* button = qobject_cast<OrvCheckBoxButton*>(it.value())) {
            loadCheckBoxButton(button, option);
        }
    }
    // Runs after every combo has been refilled, so the switches prune against the new items.
    for (OrvCheckBoxButton* button : m_checkBoxButtons)
        button->pruneLinkedCombos();
}

void Tab::loadComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    // The combo is emptied even when the option is missing, so no choice from a previous PPD
    // lingers.
    combo->clear();
    combo->setEnabled(option != nullptr);
    if (!option)
        return;
    fillComboBox(combo, option);
    selectComboFromSettings(combo, option);
}

void Tab::fillComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    for (int i = 0; i < option->num_choices; ++i)
        combo->addItem(choiceText(&option->choices[i]));
}

void Tab::selectComboFromSettings(ComboBoxEx* combo, ppd_option_t* option)
{
    const QString value = settingsValue(optionKeyword(option));
    // The stored value is tried first, then the default choice. When neither matches an item, the
    // index is -1, which leaves nothing selected.
    int index = value.isNull() ? -1 : itemWithText(combo, wantedText(option, value));
    if (index < 0) {
        ppd_choice_t* fallback = defaultChoice(option);
        index = fallback ? itemWithText(combo, choiceText(fallback)) : -1;
    }
    combo->setCurrentIndex(index);
}

void Tab::loadCheckBox(QCheckBox* box, ppd_option_t* option)
{
    // A plain check box is on for any choice but "False".
    if (ppd_choice_t* choice = storedOrDefaultChoice(option, settingsValue(optionKeyword(option))))
        box->setChecked(choiceKeyword(choice) != QLatin1String("False"));
}

void Tab::loadButtonGroup(OrvButtonGroup* group, ppd_option_t* option)
{
    if (!option) {
        group->setEnabled(false);
        return;
    }
    group->setEnabled(true);
    const QString value = settingsValue(optionKeyword(option));
    // An empty stored value reaches this point as null, so it counts as missing. Without a default
    // the group is disabled.
    if (!value.isNull()) {
        group->setButtonByName(wantedText(option, value));
    } else if (ppd_choice_t* fallback = defaultChoice(option)) {
        group->setButtonByName(choiceText(fallback));
    } else {
        group->setEnabled(false);
    }
}

void Tab::loadCheckBoxButton(OrvCheckBoxButton* button, ppd_option_t* option)
{
    if (!option)
        return;
    // A switch is on only for "True" (a check box for anything but "False").
    if (ppd_choice_t* choice = storedOrDefaultChoice(option, settingsValue(optionKeyword(option))))
        button->setChecked(choiceKeyword(choice) == QLatin1String("True"));
}

void Tab::blockOptionSignals(bool block)
{
    // Captions and switches that are not in m_optionWidgets keep emitting signals.
    for (QWidget* widget : std::as_const(m_optionWidgets))
        widget->blockSignals(block);
}

// Connections ----------------------------------------------------------------

void Tab::nameWidgets(std::initializer_list<std::pair<QWidget*, const char*>> names)
{
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
}

void Tab::connectOptionWidgets()
{
    // A bound widget is named after its keyword unless its page named it.
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        // Object names set earlier through nameWidgets take precedence over the keyword.
        if (it.value()->objectName().isEmpty())
            it.value()->setObjectName(it.key());
    }
    for (QWidget* widget : std::as_const(m_optionWidgets)) {
        // Qt::UniqueConnection makes a repeated call add no second connection, and the same holds
        // for the switches below.
        if (auto* combo = qobject_cast<ComboBoxEx*>(widget))
            connectComboBox(combo);
        if (auto* box = qobject_cast<QCheckBox*>(widget))
            connectCheckBox(box);
        if (auto* slider = qobject_cast<QSlider*>(widget))
            connectSlider(slider);
        if (auto* group = qobject_cast<OrvButtonGroup*>(widget))
            connectButtonGroup(group);
    }
    for (OrvCheckBoxButton* button : std::as_const(m_checkBoxButtons)) {
        // A switch both re-marks the combos it governs and reports a change.
        connect(button, &OrvCheckBoxButton::toggled, this, &Tab::CheckBoxMarkConstraints, Qt::UniqueConnection);
        connect(button, &OrvCheckBoxButton::toggled, this, &Tab::optionChanged, Qt::UniqueConnection);
    }
}

void Tab::setVisible(bool visible)
{
    // std::exchange returns the old flag, so adjustWaitingListsIn runs only on the first showing.
    if (visible && !std::exchange(m_shownOnce, true))
        adjustWaitingListsIn(this);
    QWidget::setVisible(visible);
}

void Tab::connectComboBox(ComboBoxEx* combo)
{
    combo->adjustToContentsFromFirstShow();
    connect(combo, &QComboBox::currentIndexChanged, this, &Tab::markOption, Qt::UniqueConnection);
    connect(combo, &QComboBox::currentIndexChanged, this, &Tab::optionChanged, Qt::UniqueConnection);
}

void Tab::connectCheckBox(QCheckBox* box)
{
    connect(box, &QCheckBox::stateChanged, this, &Tab::markOption, Qt::UniqueConnection);
    connect(box, &QCheckBox::stateChanged, this, &Tab::optionChanged, Qt::UniqueConnection);
}

void Tab::connectSlider(QSlider* slider)
{
    connect(slider, &QSlider::valueChanged, this, &Tab::markOption, Qt::UniqueConnection);
    connect(slider, &QSlider::valueChanged, this, &Tab::optionChanged, Qt::UniqueConnection);
}

void Tab::connectButtonGroup(OrvButtonGroup* group)
{
    connect(group, qOverload<int>(&OrvButtonGroup::buttonClicked), this, &Tab::markOption, Qt::UniqueConnection);
    connect(group, qOverload<int>(&OrvButtonGroup::buttonClicked), this, &Tab::optionChanged, Qt::UniqueConnection);
}

// Values -------------------------------------------------------------------

QString Tab::widgetValue(QWidget* widget, ppd_option_t* option) const
{
    // Without an option there is no value, and ppdOptions skips it.
    if (!option)
        return QString();
    if (auto* combo = qobject_cast<ComboBoxEx*>(widget))
        return choiceKeywordForText(option, combo->currentText());
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    if (auto* slider = qobject_cast<QSlider*>(widget))
        return sliderText(optionKeyword(option), slider->value());
    if (auto* group = qobject_cast<OrvButtonGroup*>(widget))
        return choiceKeywordForText(option, group->checkedButtonName());
    if (auto* button = qobject_cast<OrvCheckBoxButton*>(widget))
        return button->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    return QString();
}

SettingsMap Tab::ppdOptions()
{
    // The map is rebuilt on each call, so a keyword whose option has gone does not stay in it.
    m_optionValues.clear();
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        ppd_option_t* option = currentOption(it.key());
        if (!option)
            continue;
        const QString value = widgetValue(it.value(), option);
        // An empty value leaves the keyword out of the map rather than storing it.
        if (!value.isEmpty())
            m_optionValues.replace(it.key(), value);
    }
    // A switched-off feature's options stand with an empty value.
    for (OrvCheckBoxButton* button : std::as_const(m_checkBoxButtons)) {
        // This runs after the first loop, so a switched-off feature's empty string overrides any
        // value its widgets gave. The empty string is not null, so the keyword stays in the map.
        if (button->isChecked())
            continue;
        for (QWidget* linked : button->linkedWidgets()) {
            const QString keyword = keywordOf(linked);
            if (!keyword.isEmpty())
                m_optionValues.replace(keyword, QString(""));
        }
    }
    return m_optionValues;
}

SettingsMap Tab::extraSettings()
{
    // By default a page writes no extra settings.
    return {};
}

// Marking ------------------------------------------------------------------

void Tab::markOption(int value)
{
    // When called other than through a signal, sender() is null, so keywordOf gives an empty
    // keyword and nothing is marked.
    markOptionFromWidget(value, qobject_cast<QWidget*>(sender()));
}

void Tab::markOptionFromWidget(int value, QWidget* widget)
{
    markWidgetOn(currentPpd(), value, widget);
}

void Tab::markWidgetOn(ppd_file_t* ppd, int value, QWidget* widget)
{
    // A widget that is not bound, or an option missing from this PPD, leaves the marks as they
    // are.
    const QString keyword = keywordOf(widget);
    ppd_option_t* option = keyword.isEmpty() ? nullptr : findOption(ppd, keyword);
    if (!option)
        return;

    // Exact class matching means that widgets of other classes, subclasses included, are never
    // marked here.
    if (isExactly(widget, "ComboBoxEx")) {
        // An index past the choices unmarks the option. An index of -1 is not caught here and goes
        // on to the text lookup.
        if (value >= option->num_choices) {
            unmarkOption(ppd, option);
            return;
        }
        // The last choice of the shown text; a text no choice has marks the default.
        if (ppd_choice_t* choice = lastChoiceWithText(option, static_cast<ComboBoxEx*>(widget)->currentText()))
            markChoice(ppd, keyword, choiceKeyword(choice));
        else
            markChoice(ppd, keyword, QString::fromUtf8(option->defchoice));
    } else if (isExactly(widget, "QCheckBox")) {
        // The value comes from stateChanged, so any non-zero state, partial included, marks
        // "True".
        markChoice(ppd, keyword, value != 0 ? QStringLiteral("True") : QStringLiteral("False"));
    } else if (isExactly(widget, "QSlider")) {
        markChoice(ppd, keyword, sliderText(keyword, value));
    } else if (isExactly(widget, "OrvButtonGroup")) {
        // The value is ignored for groups. A checked name that matches no choice marks nothing.
        if (ppd_choice_t* choice = lastChoiceWithText(option, static_cast<OrvButtonGroup*>(widget)->checkedButtonName()))
            markChoice(ppd, keyword, choiceKeyword(choice));
    }
}

std::optional<int> Tab::markValue(const QWidget* widget)
{
    if (auto* combo = qobject_cast<const ComboBoxEx*>(widget))
        return combo->currentIndex();
    if (auto* box = qobject_cast<const QCheckBox*>(widget))
        return box->isChecked() ? 1 : 0;
    if (auto* slider = qobject_cast<const QSlider*>(widget))
        return slider->value();
    // For a group the 0 is only a placeholder, since markWidgetOn reads the checked name instead.
    // Switches give no value and are marked through the loop in markAllOptions.
    if (qobject_cast<const OrvButtonGroup*>(widget))
        return 0;
    return std::nullopt;
}

void Tab::markAllOptions()
{
    for (QWidget* widget : std::as_const(m_optionWidgets)) {
        if (const std::optional<int> value = markValue(widget))
            markOptionFromWidget(*value, widget);
    }
    for (OrvCheckBoxButton* button : std::as_const(m_checkBoxButtons))
        CheckBoxMarkConstraintsWithSender(button);
}

void Tab::CheckBoxMarkConstraints()
{
    if (auto* button = qobject_cast<OrvCheckBoxButton*>(sender()))
        CheckBoxMarkConstraintsWithSender(button);
}

void Tab::CheckBoxMarkConstraintsWithSender(OrvCheckBoxButton* button)
{
    // A null button, such as one reached from a call without a signal sender, does nothing.
    if (!button)
        return;
    for (QWidget* linked : button->linkedWidgets()) {
        auto* combo = qobject_cast<ComboBoxEx*>(linked);
        if (!combo)
            continue;
        // When the switch is on, each linked combo's own selection is marked.
        if (button->isChecked()) {
            markOptionFromWidget(combo->currentIndex(), combo);
            continue;
        }
        // Off: the option carries the choice of the switch's "off" value, when it has one.
        const QString keyword = keywordOf(combo);
        ppd_option_t* option = keyword.isEmpty() ? nullptr : currentOption(keyword);
        // A linked value that matches no choice leaves the option's previous mark in place.
        if (ppd_choice_t* choice = lastChoiceWithText(option, button->linkedValue(combo)))
            markChoice(currentPpd(), keyword, choiceKeyword(choice));
    }
}

// Installed options ----------------------------------------------------------

void Tab::enableInstalledOptions()
{
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        // Options missing from the current PPD are skipped, so their widgets keep the state that
        // loading gave them.
        if (ppd_option_t* option = currentOption(it.key()))
            enableInstalledOption(it.value(), option);
    }
}

void Tab::enableInstalledOption(QWidget* widget, ppd_option_t* option)
{
    // The checks are separate ifs, so each applies to whatever class the widget has.
    if (auto* combo = qobject_cast<ComboBoxEx*>(widget))
        enableInstalledComboBox(combo, option);
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        enableInstalledCheckBox(box, option);
    if (auto* button = qobject_cast<OrvCheckBoxButton*>(widget))
        enableInstalledCheckBoxButton(button, option);
    if (auto* group = qobject_cast<OrvButtonGroup*>(widget))
        enableInstalledButtonGroup(group, option);
}

void Tab::enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option)
{
    // The items by text and the choices' conflicts, each found once: an
    // option of thousands of choices costs what its choices cost.
    const QHash<QString, int> items = firstItemsByText(combo);
    // This vector has one entry per choice (see installableConflicts), so conflicting[i] is always
    // in range.
    const std::vector<bool> conflicting = installableConflicts(option);
    bool currentRuledOut = false;
    int fallback = -1;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t* choice = &option->choices[i];
        const int item = items.value(choiceText(choice), -1);
        // A choice with no item of its text is skipped. Two choices sharing a text reach the same
        // item, and the later choice's flag decides it.
        if (item < 0)
            continue;
        const bool conflicts = conflicting[i];
        if (conflicts && item == combo->currentIndex())
            currentRuledOut = true;
        // The fallback is the first usable choice in the PPD's order, not the first usable item in
        // the combo.
        if (!conflicts && fallback < 0)
            fallback = item;
        // The first item is never greyed.
        if (item != 0)
            setComboItemUsable(item, combo, conflicts);
    }
    // When every choice conflicts, the fallback stays -1 and the current item is kept.
    if (currentRuledOut && fallback >= 0) {
        // The move is marked here and starts no constraint check of its own;
        // the blocker restores the state it found (a page's loading keeps its block).
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(fallback);
        // The combo's signals are blocked, so the new choice has to be marked here by hand.
        markOptionFromWidget(fallback, combo);
    }
}

void Tab::setComboItemUsable(int index, ComboBoxEx* combo, bool unusable)
{
    // Combos whose model is not a QStandardItemModel are left as they are.
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    QStandardItem* item = model ? model->item(index, 0) : nullptr;
    if (!item)
        return;
    if (unusable) {
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        item->setData(combo->palette().color(QPalette::Disabled, QPalette::Text), Qt::ForegroundRole);
    } else {
        // The flags are set to exactly these two, not merged with the item's other flags.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setData(QVariant(), Qt::ForegroundRole);
    }
}

void Tab::enableInstalledCheckBox(QCheckBox* box, ppd_option_t* option)
{
    // Both of a check box's first two choices are assumed to be its two states; a conflict on
    // either greys it and marks "False". The mark is explicit because signals are blocked while
    // loading.
    if (firstTwoChoicesConflict(installablePpd(), option)) {
        box->setEnabled(false);
        box->setChecked(false);
        markOptionFromWidget(0, box);
    } else {
        box->setEnabled(true);
    }
}

void Tab::enableInstalledCheckBoxButton(OrvCheckBoxButton* button, ppd_option_t* option)
{
    // Unlike a check box, a switch gets no explicit mark here.
    if (firstTwoChoicesConflict(installablePpd(), option)) {
        button->setChecked(false);
        button->setEnabled(false);
    } else {
        button->setEnabled(true);
    }
}

void Tab::enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option)
{
    const std::vector<bool> conflicts = installableConflicts(option);
    int conflicting = 0;
    const ppd_choice_t* firstUsable = nullptr;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t* choice = &option->choices[i];
        if (conflicts[i])
            ++conflicting;
        else if (!firstUsable)
            firstUsable = choice;
    }
    // With no conflicting choice there is nothing to lock. With every choice conflicting there is
    // nothing usable to lock onto, so the group stays enabled.
    if (conflicting == 0 || conflicting == option->num_choices) {
        group->setEnabled(true);
        return;
    }
    // Locked on the first usable choice, found by its text: the group's
    // buttons need not stand in the PPD's order nor cover every choice. A
    // choice no button shows leaves the group as it is, enabled.
    const QString name = choiceText(firstUsable);
    for (int i = 0; i < group->buttonCount(); ++i) {
        if (group->button(i)->accessibleName() == name) {
            group->setButton(i);
            // The 0 is ignored for groups; the mark comes from the checked button's name.
            markOptionFromWidget(0, group);
            group->setEnabled(false);
            // The caption stays readable while the buttons are greyed.
            group->setCaptionEnabled(true);
            return;
        }
    }
    group->setEnabled(true);
}

// Constraint marks -------------------------------------------------------------

void Tab::setLabelConstraint(QWidget* label, const QString& toolTip, bool on)
{
    auto* caption = qobject_cast<QLabel*>(label);
    // Only QLabel captions can be marked; other widgets are ignored.
    if (!caption)
        return;
    if (on) {
        addCaptionErrorMark(caption);
        caption->setToolTip(toolTip);
        caption->setStyleSheet(kConstraintToolTipStyle);
    } else {
        // Switching off only drops the tooltip; the error mark stays until clearConstraintMarks
        // runs.
        caption->setToolTip(QString());
    }
}

void Tab::showRefusedCharacters(QLineEdit* field, QLabel* caption, std::function<QString(char32_t)> message)
{
    m_refusedCharacterFields.append({field, caption, std::move(message)});
    // The caption is re-marked on each text change, but this connection never removes the mark.
    connect(field, &QLineEdit::textChanged, this, [this, field] { markRefusedCharacter(field); });
}

namespace {

// The character the field's validator refuses in its text, while the field
// is in use: enabled and shown on the page.
std::optional<char32_t> refusedInUse(const QLineEdit* field, const QWidget* page)
{
    // A disabled field, or one hidden within the page, is treated as out of use and refuses
    // nothing.
    if (!field->isEnabled() || !field->isVisibleTo(page))
        return std::nullopt;
    const auto* check = dynamic_cast<const CharacterValidator*>(field->validator());
    // A field without a CharacterValidator never refuses a character.
    return check ? check->firstRefused(field->text()) : std::nullopt;
}

} // namespace

bool Tab::markRefusedCharacter(QLineEdit* field)
{
    for (const RefusedCharacterField& entry : std::as_const(m_refusedCharacterFields)) {
        if (entry.field != field)
            continue;
        const auto refused = refusedInUse(field, this);
        if (refused)
            setLabelConstraint(entry.caption, entry.message(*refused), true);
        // Only the first entry for the field counts. The return value tells markLinkedConstraints
        // whether the page is in conflict.
        return refused.has_value();
    }
    return false;
}

QString Tab::refusedCharacterMessage() const
{
    for (const RefusedCharacterField& entry : m_refusedCharacterFields) {
        // Fields are tried in the order they were registered, and the first refused character
        // gives the message.
        if (const auto refused = refusedInUse(entry.field, this))
            return entry.message(*refused);
    }
    return QString();
}

void Tab::markConstraint(const QString& option, const QString& choice)
{
    // Only the option is marked; the conflicting choice plays no part.
    Q_UNUSED(choice);
    QWidget* label = m_labelWidgets.value(option);
    QWidget* widget = m_optionWidgets.value(option);
    // The order of precedence is: a QLabel caption, then a bound check box (except for "Cadj"),
    // then a button group kept as the label, then a switch, which only sets the conflict flag.
    if (auto* caption = qobject_cast<QLabel*>(label)) {
        m_conflicted = true;
        addCaptionErrorMark(caption);
    } else if (auto* box = qobject_cast<QCheckBox*>(widget); box && option != QLatin1String("Cadj")) {
        m_conflicted = true;
        markCheckBox(box);
    } else if (auto* group = qobject_cast<OrvButtonGroup*>(label)) {
        m_conflicted = true;
        group->setErrorMark(true);
    } else if (qobject_cast<OrvCheckBoxButton*>(widget)) {
        m_conflicted = true;
    }
}

void Tab::clearConstraintMarks()
{
    for (QWidget* widget : std::as_const(m_labelWidgets)) {
        if (auto* caption = qobject_cast<QLabel*>(widget)) {
            removeCaptionErrorMarks(caption);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setIcon(QIcon());
            // The error-mark characters are also stripped from a check box's text.
            box->setText(withoutErrorMarks(box->text()));
        } else if (auto* group = qobject_cast<OrvButtonGroup*>(widget)) {
            group->setErrorMark(false);
        }
    }
}

void Tab::markLinkedConstraints()
{
    // A refused character in a field in use: the caption says so again after
    // the check cleared it, and the page is in conflict.
    for (const RefusedCharacterField& entry : std::as_const(m_refusedCharacterFields)) {
        // These captions were cleared by the constraint check, so their refused-character marks
        // are raised again here.
        if (markRefusedCharacter(entry.field))
            m_conflicted = true;
    }
    for (QWidget* mark : std::as_const(m_linkedConstraintMarks)) {
        // Every linked mark puts the page in conflict, even when its widget is of a type that gets
        // no visible mark.
        m_conflicted = true;
        if (auto* caption = qobject_cast<QLabel*>(mark))
            addCaptionErrorMark(caption);
        else if (auto* box = qobject_cast<QCheckBox*>(mark))
            markCheckBox(box);
        else if (auto* group = qobject_cast<OrvButtonGroup*>(mark))
            group->setErrorMark(true);
    }
}

// The rest -------------------------------------------------------------------

QIcon Tab::tabIcon() const
{
    // For example, with the stem "color" the icon is ":/icons/tab-color.svg".
    return QIcon(QStringLiteral(":/icons/tab-") + m_iconStem + QStringLiteral(".svg"));
}

QIcon Tab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-") + m_iconStem + QStringLiteral("-constraint.svg"));
}

// Default hooks for pages that need no input check, no translation and no reset.
void Tab::checkInputConstraints()
{
}

bool Tab::hasConflict() const
{
    return m_conflicted;
}

void Tab::retranslateUi()
{
}

void Tab::resetDisabledTab()
{
}

AppState& Tab::state() const
{
    return m_state;
}

MessageBoxes& Tab::messageBoxes() const
{
    return m_boxes;
}

ppd_file_t* Tab::currentPpd() const
{
    // Either PPD pointer may be null when state() holds none.
    return state().currentPpd.get();
}

ppd_file_t* Tab::installablePpd() const
{
    return state().installablePpd.get();
}

ppd_option_t* Tab::currentOption(const QString& keyword) const
{
    return findOption(currentPpd(), keyword);
}

bool Tab::currentPpdHasOption(std::initializer_list<const char*> keywords) const
{
    for (const char* keyword : keywords) {
        // True as soon as any one of the keywords names an option in the current PPD.
        if (currentOption(QString::fromLatin1(keyword)))
            return true;
    }
    return false;
}

std::vector<bool> Tab::installableConflicts(ppd_option_t* option) const
{
    std::vector<bool> conflicts = orv::ppd::installableConflicts(installablePpd(), option);
    // The vector is padded with false or cut to the option's choice count, so callers can index it
    // by choice. For example, 5 choices and 3 results give two trailing false entries. A negative
    // count gives an empty vector, and so does a null option.
    conflicts.resize(option ? static_cast<std::size_t>(std::max(option->num_choices, 0)) : 0, false);
    return conflicts;
}

QHash<QString, int> Tab::firstItemsByText(const ComboBoxEx* combo)
{
    QHash<QString, int> items;
    items.reserve(combo->count());
    // From the last item on, so that the first of a text stays.
    for (int i = combo->count() - 1; i >= 0; --i)
        items.insert(combo->itemText(i), i);
    return items;
}

int Tab::itemWithText(const ComboBoxEx* combo, const QString& text)
{
    // A linear search that returns the first matching item, or -1 when none matches.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            return i;
    }
    return -1;
}

QString Tab::keywordOf(const QWidget* widget) const
{
    if (!widget)
        return QString();
    // A linear reverse lookup. A widget bound under two keywords gives the first key in the map's
    // iteration order.
    for (auto it = m_optionWidgets.cbegin(); it != m_optionWidgets.cend(); ++it) {
        if (it.value() == widget)
            return it.key();
    }
    return QString();
}

QString Tab::settingsValue(const QString& key) const
{
    // An empty value counts as none, as a missing line does.
    const QString value = state().settingsFile.value(state().selectedSettingsPath, key);
    // Returning null lets callers treat an empty value and a missing line the same way through
    // isNull.
    return value.isEmpty() ? QString() : value;
}

void Tab::switchOffHiddenPage()
{
    // Every switch is turned off. Each field is cleared with its signals blocked, so its
    // textChanged connection neither re-marks a caption nor reports a change.
    for (OrvCheckBoxButton* button : std::as_const(m_checkBoxButtons))
        button->setChecked(false);
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        const QSignalBlocker blocker(field);
        field->clear();
    }
}
