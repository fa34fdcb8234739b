#include "settings/pages/FinishingTab.h"

FinishingTab::FinishingTab(OrvDialog* owner)
    : Tab(owner)
{
    createWidgets();
}

void FinishingTab::initTabName()
{
    m_pageName = tr("Finishing");
    m_pageName = tabName();
}

void FinishingTab::createWidgets()
{
    m_pageName += tr("Finishing");
}

QIcon FinishingTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-finishing"));
}

QIcon FinishingTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-finishing-constraint"));
}

bool FinishingTab::isSupported() const
{
    return currentPpdHasOption({"Sep", "Rotate", "FldB", "FldC", "FldD", "BFpS", "Pnch", "Stpl", "Scnt"});
}
