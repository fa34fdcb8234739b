#include "settings/pages/PrinterTab.h"

PrinterTab::PrinterTab(OrvDialog* owner)
    : Tab(owner)
{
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

QIcon PrinterTab::tabIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-printer"));
}

QIcon PrinterTab::tabConstraintIcon() const
{
    return QIcon(QStringLiteral(":/icons/tab-printer-constraint"));
}

bool PrinterTab::isSupported() const
{
    return true;
}
