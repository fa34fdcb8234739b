#include "settings/pages/WatermarkTab.h"

WatermarkTab::WatermarkTab(OrvDialog* owner)
    : Tab(owner)
{
    createWidgets();
}

void WatermarkTab::initTabName()
{
    m_pageName = tr("Watermark");
    m_pageName = tabName();
}

void WatermarkTab::createWidgets()
{
    m_pageName += tr("Watermark");
}

QIcon WatermarkTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-watermark"));
}

QIcon WatermarkTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-watermark-constraint"));
}

bool WatermarkTab::isSupported() const
{
    return currentPpdHasOption({"Wren", "Wtxt", "Wfnt", "Wsze", "Wclr", "Wang", "Wtrans", "Wtyp", "Wflg",
                                "OCSuperWatermark"});
}
