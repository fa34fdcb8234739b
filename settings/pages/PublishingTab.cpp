#include "settings/pages/PublishingTab.h"

PublishingTab::PublishingTab(OrvDialog* owner)
    : Tab(owner)
{
    createWidgets();
}

void PublishingTab::initTabName()
{
    m_pageName = tr("Publishing");
    m_pageName = tabName();
}

void PublishingTab::createWidgets()
{
    m_pageName += tr("Publishing");
}

QIcon PublishingTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-publishing"));
}

QIcon PublishingTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-publishing-constraint"));
}

bool PublishingTab::isSupported() const
{
    return currentPpdHasOption({"CvrM", "Pmed", "Tmed"});
}
