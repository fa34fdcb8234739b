#include "settings/pages/BookletTab.h"

BookletTab::BookletTab(OrvDialog* owner)
    : Tab(owner)
{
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

QIcon BookletTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-layout"));
}

QIcon BookletTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-layout-constraint"));
}

bool BookletTab::isSupported() const
{
    return currentPpdHasOption({"OCBooklet", "Fold"});
}
