#include "settings/pages/ImagingTab.h"

ImagingTab::ImagingTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("imaging");
    createWidgets();
}

void ImagingTab::initTabName()
{
    m_pageName = tr("Imaging");
    m_pageName = tabName();
}

void ImagingTab::createWidgets()
{
    m_pageName += tr("Imaging");
}

bool ImagingTab::isSupported() const
{
    return currentPpdHasOption({"Trap", "ColorModel", "GBTn", "Resolution", "Smoothing", "OCGlossmode",
                                "Cadj", "OSCREENMODE", "OCHalftone", "JCLHalftone", "Crep", "RCM", "CIE"});
}
