#include "settings/pages/WatermarkTab.h"

WatermarkTab::WatermarkTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("watermark");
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

bool WatermarkTab::isSupported() const
{
    return currentPpdHasOption({"Wren", "Wtxt", "Wfnt", "Wsze", "Wclr", "Wang", "Wtrans", "Wtyp", "Wflg",
                                "OCSuperWatermark"});
}

void WatermarkTab::resetDisabledTab()
{
    switchOffHiddenPage();
}
