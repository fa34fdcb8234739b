#pragma once

// The base of every option page. A page binds its widgets to PPD options by
// keyword; the main dialog drives the pages only through the virtual
// operations below, in one order: construction; at each printer selection or
// profile load the page's loading; after every change the marks and the
// constraint check; on apply the two settings maps.

#include "settings/core/SettingsMap.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <initializer_list>

class OrvCheckBoxButton;
class OrvDialog;
struct AppState;

class Tab : public QWidget
{
    Q_OBJECT

public:
    // A page of the main dialog, which is also its parent.
    explicit Tab(OrvDialog* owner);

    // The page's name as its tab shows it. An empty name is a fault of the
    // page: a box says so and the tab reads "ERROR".
    QString tabName();
    void setConflicted(bool conflicted);
    // The widgets bound to PPD option keywords (a copy).
    QHash<QString, QWidget*> optionWidgetMap() const;
    // A cross-page rule broken: while the entry stands, mark is marked.
    void addLinkedConstraint(QWidget* key, QWidget* mark);
    void removeLinkedConstraint(QWidget* key);

    // Sets the page's name, then validates it through tabName.
    virtual void initTabName() = 0;
    // Builds the page's widgets and fills its maps; run by the page's constructor.
    virtual void createWidgets() = 0;
    // ":/icons/tab-<stem>" and its "-constraint" variant.
    virtual QIcon tabIcon() const;
    virtual QIcon tabConstraintIcon() const;
    // The page applies to the current PPD: its tab is shown exactly then.
    virtual bool isSupported() const = 0;
    // Settings-file keys that are no PPD options.
    virtual SettingsMap extraSettings();
    // The page's own input checks, which may set the conflict flag.
    virtual void checkInputConstraints();
    virtual bool hasConflict() const;
    // Texts again in the current language (after each printer selection).
    virtual void retranslateUi();
    // What a page does when its tab is hidden at a printer selection.
    virtual void resetDisabledTab();
    // The page's widgets from the selected settings file or the PPD's defaults
    // (at each printer selection and profile load).
    virtual void loadSettings();
    // The page's PPD options for the settings file: keyword -> choice keyword.
    virtual SettingsMap ppdOptions();
    // Constraint marks of the check that follows every change.
    virtual void clearConstraintMarks();
    virtual void markConstraint(const QString& option, const QString& choice);
    virtual void markLinkedConstraints();

public slots:
    // Greys what the printer's installed options rule out.
    virtual void enableInstalledOptions();

protected:
    AppState& state() const;
    // Whether the current PPD has an option of one of these keywords, compared
    // exactly (libcups's own lookup ignores case).
    bool currentPpdHasOption(std::initializer_list<const char*> keywords) const;

    OrvDialog* m_owner;
    QString m_pageName;
    // The stem of the page's tab pictures.
    QString m_iconStem = QStringLiteral("basic");
    // The page shows a constraint conflict or an input error.
    bool m_conflicted = false;
    // Cross-page rules: a widget standing for a broken rule -> this page's widget to mark.
    QHash<QWidget*, QWidget*> m_linkedConstraintMarks;
    // PPD option keyword -> the widget bound to it (ComboBoxEx, QCheckBox,
    // QSlider, OrvButtonGroup or OrvCheckBoxButton).
    QHash<QString, QWidget*> m_optionWidgets;
    // Keyword -> the caption captioned from the PPD and marked on conflicts.
    QHash<QString, QWidget*> m_labelWidgets;
    // Keyword -> a widget enabled only while the PPD has that option.
    QHash<QString, QWidget*> m_dependentWidgets;
    // The page's feature switches, in insertion order.
    QList<OrvCheckBoxButton*> m_checkBoxButtons;
    // Rebuilt by each gathering of the page's PPD options.
    SettingsMap m_optionValues;
};
