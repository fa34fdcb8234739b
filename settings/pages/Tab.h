#pragma once

// The base of every option page. A page binds its widgets to PPD options by
// keyword; the main dialog drives the pages only through the virtual
// operations below, in one order: construction; at each printer selection or
// profile load the page's loading; after every change the marks and the
// constraint check; on apply the two settings maps. A page gets what it uses
// at construction (PageServices) and reports a change with optionChanged,
// which the dialog connects to its constraint check.
//
// The PPD is the application state's current handle (and, for the installed
// options, its second handle), looked up anew in every operation: option and
// choice pointers live only as long as one call, since a printer selection
// closes the PPD they point into.

#include "settings/core/SettingsMap.h"
#include "settings/pages/KeywordWidgets.h"
#include "settings/pages/PageServices.h"

#include <cups/ppd.h>

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class ComboBoxEx;
class MessageBoxes;
class OrvButtonGroup;
class OrvCheckBoxButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
struct AppState;

class Tab : public QWidget
{
    Q_OBJECT

public:
    // A page inside the services' parent, reaching the application only
    // through the services.
    explicit Tab(const PageServices& services);

    // The page's name as its tab shows it. An empty name is a fault of the
    // page: a box says so and the tab reads "ERROR".
    QString tabName();
    void setConflicted(bool conflicted);
    // At the page's first show its lists take their items' widths before its
    // layout runs, so the page never shows a list narrower than its items.
    void setVisible(bool visible) override;
    // The widgets bound to PPD option keywords (a copy).
    KeywordWidgets optionWidgetMap() const;
    // Keyword -> the caption captioned from the PPD and marked on conflicts (a copy).
    KeywordWidgets labelWidgetMap() const { return m_labelWidgets; }
    // A cross-page rule broken: while the entry stands, mark is marked.
    void addLinkedConstraint(QWidget* key, QWidget* mark);
    void removeLinkedConstraint(QWidget* key);
    // The message of the first field in use (enabled, shown on the page)
    // that holds a character its validator refuses; empty when none does.
    // Nothing is applied while one does.
    QString refusedCharacterMessage() const;

    // Sets the page's name, then validates it through tabName.
    virtual void initTabName() = 0;
    // Every bound widget from the settings file or the PPD default, then the
    // switches pruned of their "off" items.
    virtual void loadOptionWidgets();
    // Refills and selects one combo box; without an option it is emptied and disabled.
    virtual void loadComboBox(ComboBoxEx* combo, ppd_option_t* option);
    // One item per choice, in PPD order, showing the choice's text.
    virtual void fillComboBox(ComboBoxEx* combo, ppd_option_t* option);
    // Builds the page's widgets and fills its maps; run by the page's constructor.
    virtual void createWidgets() = 0;
    // Each bound widget's change signal goes first to markOption, then to
    // optionChanged (unique connections).
    virtual void connectComboBox(ComboBoxEx* combo);
    virtual void connectCheckBox(QCheckBox* box);
    virtual void connectSlider(QSlider* slider);
    virtual void connectButtonGroup(OrvButtonGroup* group);
    // Greying from the installed options (tested on the second PPD handle).
    virtual void enableInstalledComboBox(ComboBoxEx* combo, ppd_option_t* option);
    virtual void enableInstalledCheckBox(QCheckBox* box, ppd_option_t* option);
    virtual void enableInstalledCheckBoxButton(OrvCheckBoxButton* button, ppd_option_t* option);
    virtual void enableInstalledButtonGroup(OrvButtonGroup* group, ppd_option_t* option);
    // An input error shown on a caption label (other widgets: nothing).
    virtual void setLabelConstraint(QWidget* label, const QString& toolTip, bool on);
    // ":/icons/tab-<stem>.svg" and its "-constraint" variant.
    virtual QIcon tabIcon() const;
    virtual QIcon tabConstraintIcon() const;
    // The page applies to the current PPD: its tab is shown exactly then.
    virtual bool isSupported() const = 0;
    // The reload at a printer selection or profile load, signals blocked throughout.
    virtual void loadSettings();
    // PPD keyword -> choice keyword for every bound option the PPD has; the
    // options of a switched-off feature with an empty value.
    virtual SettingsMap ppdOptions();
    // Settings-file keys that are no PPD options.
    virtual SettingsMap extraSettings();
    // One entry of the constraint check's conflict list.
    virtual void markConstraint(const QString& option, const QString& choice);
    virtual void clearConstraintMarks();
    // The page's own input checks, which may set the conflict flag.
    virtual void checkInputConstraints();
    virtual bool hasConflict() const;
    // Texts again in the current language (after each printer selection).
    virtual void retranslateUi();
    // Marks the current PPD from one bound widget and its new value.
    virtual void markOptionFromWidget(int value, QWidget* widget);
    // The same marking on another handle of the printer's PPD (the option
    // looked up there): a combo box its item's choice, a check box "True" or
    // "False", a slider its value, a button group its checked button's choice.
    void markWidgetOn(ppd_file_t* ppd, int value, QWidget* widget);
    // Marks the current PPD from every bound widget and switch.
    virtual void markAllOptions();
    virtual void markLinkedConstraints();
    // What a page does when its tab is hidden at a printer selection.
    virtual void resetDisabledTab();

    // Blocks or unblocks the signals of every bound widget.
    void blockOptionSignals(bool block);
    // Connects every bound widget and switch; running it again adds nothing.
    void connectOptionWidgets();
    void selectComboFromSettings(ComboBoxEx* combo, ppd_option_t* option);
    void loadCheckBox(QCheckBox* box, ppd_option_t* option);
    void loadButtonGroup(OrvButtonGroup* group, ppd_option_t* option);
    void loadCheckBoxButton(OrvCheckBoxButton* button, ppd_option_t* option);
    // Captions (and the dependent widgets' enabled states) from the PPD.
    void updateLabelsFromPpd();
    // The value a bound widget stands for in the settings maps; empty when none.
    QString widgetValue(QWidget* widget, ppd_option_t* option) const;
    // Greys an item out (not selectable, the disabled text colour) or makes it usable.
    void setComboItemUsable(int index, ComboBoxEx* combo, bool unusable);

signals:
    // A change the constraint check must see, emitted after the page marked
    // it on the PPD. Widgets' change signals are connected to it directly, in
    // their order among the widget's other connections.
    void optionChanged();

public slots:
    // The sending widget's change marked on the current PPD.
    virtual void markOption(int value);
    virtual void enableInstalledOptions();
    virtual void enableInstalledOption(QWidget* widget, ppd_option_t* option);
    void CheckBoxMarkConstraints();
    // A switch's linked combo boxes marked: their choices while it is on, the
    // choice of their linked "off" value while it is off.
    void CheckBoxMarkConstraintsWithSender(OrvCheckBoxButton* button);

protected:
    AppState& state() const;
    MessageBoxes& messageBoxes() const;
    ppd_file_t* currentPpd() const;
    ppd_file_t* installablePpd() const;
    // The current PPD's option of exactly that keyword, or null.
    ppd_option_t* currentOption(const QString& keyword) const;
    // Whether the current PPD has an option of one of these keywords, compared
    // exactly (libcups's own lookup ignores case).
    bool currentPpdHasOption(std::initializer_list<const char*> keywords) const;
    // Names widgets that are bound to no keyword, so tools find them by name.
    static void nameWidgets(std::initializer_list<std::pair<QWidget*, const char*>> names);
    // The first item showing exactly this text, or -1.
    static int itemWithText(const ComboBoxEx* combo, const QString& text);
    // Every text of the combo box's items -> the first item showing it.
    static QHash<QString, int> firstItemsByText(const ComboBoxEx* combo);
    // Per choice of the option, in its order: whether the installed options
    // rule it out (the installable-conflict test on the second handle), all
    // found at once; every choice free without that handle.
    std::vector<bool> installableConflicts(ppd_option_t* option) const;
    // The value a bound widget is marked with when every widget is marked:
    // a combo box its index, a check box 1 or 0, a slider its value, a button
    // group 0; none for other widgets.
    static std::optional<int> markValue(const QWidget* widget);
    // The keyword a widget is bound to; empty when it is not bound.
    QString keywordOf(const QWidget* widget) const;
    // The selected settings file's value of a key (null when none).
    QString settingsValue(const QString& key) const;
    // A character the field's CharacterValidator refuses stays in the field
    // as typed or pasted, and the caption carries the message naming it for
    // as long as the field (in use) holds it: marked at each change of the
    // text and again at each constraint check (markLinkedConstraints), where
    // the page is then in conflict. The page takes the mark away.
    void showRefusedCharacters(QLineEdit* field, QLabel* caption, std::function<QString(char32_t)> message);
    // Marks the field's caption when the field is in use and holds a refused
    // character; whether it did.
    bool markRefusedCharacter(QLineEdit* field);
    // A page hidden for the selected printer still gives its settings: every
    // feature switched off and every text field emptied, so it gives what an
    // unused page gives, never what it held for the previous printer.
    void switchOffHiddenPage();

    QString m_pageName;
    // The stem of the page's tab pictures.
    QString m_iconStem = QStringLiteral("basic");
    // The page shows a constraint conflict or an input error.
    bool m_conflicted = false;
    // Cross-page rules: a widget standing for a broken rule -> this page's widget to mark.
    QHash<QWidget*, QWidget*> m_linkedConstraintMarks;
    // The fields of showRefusedCharacters, their captions and messages.
    struct RefusedCharacterField {
        QLineEdit* field;
        QLabel* caption;
        std::function<QString(char32_t)> message;
    };
    QList<RefusedCharacterField> m_refusedCharacterFields;
    // PPD option keyword -> the widget bound to it (ComboBoxEx, QCheckBox,
    // QSlider, OrvButtonGroup or OrvCheckBoxButton), in the order the page
    // bound them: loading, marking and the settings maps follow that order.
    KeywordWidgets m_optionWidgets;
    // Keyword -> the caption captioned from the PPD and marked on conflicts.
    KeywordWidgets m_labelWidgets;
    // Keyword -> a widget enabled only while the PPD has that option.
    KeywordWidgets m_dependentWidgets;
    // The page's feature switches, in insertion order.
    QList<OrvCheckBoxButton*> m_checkBoxButtons;
    // Rebuilt by each gathering of the page's PPD options.
    SettingsMap m_optionValues;

private:
    AppState& m_state;
    MessageBoxes& m_boxes;
    bool m_shownOnce = false;
};

// The style sheet a caption carrying an input error gets for its tool tip.
inline constexpr QLatin1StringView kConstraintToolTipStyle{
    "QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }"};

// A PPD text as a check box shows it: every "&" doubled, so none becomes a
// keyboard shortcut.
QString checkBoxText(const QString& text);
