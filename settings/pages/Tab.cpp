#include "settings/pages/Tab.h"

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/OrvDialog.h"

#include <cstring>

Tab::Tab(OrvDialog* owner)
    : QWidget(owner), m_owner(owner)
{
    setStyleSheet(QStringLiteral("ComboBoxEx{ margin-bottom: 8px }OrvButtonGroup{ margin-bottom: 8px }"
                                 "QCheckBox{ margin-bottom: 8px }OrvCheckBoxButton{ margin-bottom: 8px }"));
    setContentsMargins(10, 10, 10, 10);
}

QString Tab::tabName()
{
    if (!m_pageName.isEmpty())
        return m_pageName;
    m_owner->messageBoxes().show({MessageBoxRequest::Icon::None, {}, QStringLiteral("ERROR: tabName not init'd!")});
    return QStringLiteral("ERROR");
}

void Tab::setConflicted(bool conflicted)
{
    m_conflicted = conflicted;
}

QHash<QString, QWidget*> Tab::optionWidgetMap() const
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

QIcon Tab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-") + m_iconStem);
}

QIcon Tab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-") + m_iconStem + QStringLiteral("-constraint"));
}

SettingsMap Tab::extraSettings()
{
    return {};
}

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

void Tab::loadSettings()
{
}

SettingsMap Tab::ppdOptions()
{
    return {};
}

void Tab::clearConstraintMarks()
{
}

void Tab::markConstraint(const QString&, const QString&)
{
}

void Tab::markLinkedConstraints()
{
}

void Tab::enableInstalledOptions()
{
}

AppState& Tab::state() const
{
    return m_owner->state();
}

bool Tab::currentPpdHasOption(std::initializer_list<const char*> keywords) const
{
    ppd_file_t* ppd = state().currentPpd.get();
    if (!ppd)
        return false;
    for (const char* keyword : keywords) {
        ppd_option_t* option = ppdFindOption(ppd, keyword);
        if (option && std::strcmp(option->keyword, keyword) == 0)
            return true;
    }
    return false;
}
