#include "settings/pages/GeneralTab.h"

#include "settings/core/AppState.h"

GeneralTab::GeneralTab(OrvDialog* owner)
    : Tab(owner)
{
    createWidgets();
}

void GeneralTab::initTabName()
{
    m_pageName = tr("Basic");
    m_pageName = tabName();
}

void GeneralTab::createWidgets()
{
    m_pageName += tr("Basic");
}

QIcon GeneralTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-basic"));
}

QIcon GeneralTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-basic-constraint"));
}

bool GeneralTab::isSupported() const
{
    return state().currentPpd != nullptr;
}
