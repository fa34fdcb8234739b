#include "settings/pages/GeneralTab.h"

#include "settings/core/AppState.h"

GeneralTab::GeneralTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("basic");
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

bool GeneralTab::isSupported() const
{
    return state().currentPpd != nullptr;
}
