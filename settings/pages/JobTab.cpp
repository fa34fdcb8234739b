#include "settings/pages/JobTab.h"

#include "settings/core/AppState.h"

#include <cstring>

JobTab::JobTab(OrvDialog* owner)
    : Tab(owner)
{
    m_iconStem = QStringLiteral("job");
    createWidgets();
}

void JobTab::initTabName()
{
    m_pageName = tr("Job");
    m_pageName = tabName();
}

void JobTab::createWidgets()
{
    m_pageName += tr("Job");
}

bool JobTab::isSupported() const
{
    if (currentPpdHasOption({"OCCollate1"}))
        return true;
    ppd_file_t* ppd = state().currentPpd.get();
    if (!ppd)
        return false;
    for (const char* feature :
         {"JobFinishNotice", "SupportsUserLogin", "SupportsCustomJobName", "SupportsPrivatePrint", "SupportsCustomBox"}) {
        ppd_attr_t* attr = ppdFindAttr(ppd, feature, nullptr);
        if (attr && attr->value && std::strcmp(attr->value, "True") == 0)
            return true;
    }
    return false;
}

void JobTab::resetDisabledTab()
{
    switchOffHiddenPage();
}
