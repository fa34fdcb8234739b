#include "settings/pages/PublishingTab.h"

PublishingTab::PublishingTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("publishing");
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

bool PublishingTab::isSupported() const
{
    return currentPpdHasOption({"CvrM", "Pmed", "Tmed"});
}

void PublishingTab::resetDisabledTab()
{
    switchOffHiddenPage();
}
