#include "settings/pages/BookletTab.h"

BookletTab::BookletTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("layout");
    createWidgets();
}

void BookletTab::initTabName()
{
    m_pageName = tr("Layout");
    m_pageName = tabName();
}

void BookletTab::createWidgets()
{
    m_pageName += tr("Layout");
}

bool BookletTab::isSupported() const
{
    return currentPpdHasOption({"OCBooklet", "Fold"});
}
