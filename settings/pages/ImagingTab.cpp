#include "settings/pages/ImagingTab.h"

ImagingTab::ImagingTab(OrvDialog* owner)
    : Tab(owner)
{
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

QIcon ImagingTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-imaging"));
}

QIcon ImagingTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-imaging-constraint"));
}

bool ImagingTab::isSupported() const
{
    return currentPpdHasOption({"Trap", "ColorModel", "GBTn", "Resolution", "Smoothing", "OCGlossmode",
                                "Cadj", "OSCREENMODE", "OCHalftone", "JCLHalftone", "Crep", "RCM", "CIE"});
}
