#include "settings/pages/PrinterTab.h"

PrinterTab::PrinterTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("printer");
    createWidgets();
}

void PrinterTab::initTabName()
{
    // The name given at construction stays.
    m_pageName = tabName();
}

void PrinterTab::createWidgets()
{
    m_pageName += tr("Printer");
}

bool PrinterTab::isSupported() const
{
    return true;
}
