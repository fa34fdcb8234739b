#include "settings/pages/FinishingTab.h"

FinishingTab::FinishingTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("finishing");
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

bool FinishingTab::isSupported() const
{
    return currentPpdHasOption({"Sep", "Rotate", "FldB", "FldC", "FldD", "BFpS", "Pnch", "Stpl", "Scnt"});
}
