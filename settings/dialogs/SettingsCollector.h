#pragma once

// Merges the pages' settings into the one map the settings file, lpoptions
// and profiles are written from.

#include "settings/core/SettingsMap.h"

#include <QList>

class Tab;

class SettingsCollector {
public:
    explicit SettingsCollector(const QList<Tab*>& tabs) : m_tabs(tabs) {}

    // Every page but the printer page, in list order: first each page's PPD
    // options (a later page's value of a keyword replaces an earlier one),
    // then each page's extra settings as further entries, so a key that is
    // both reads as the extra setting. The map lives until the next gathering.
    const SettingsMap& gatherSettings();

private:
    const QList<Tab*>& m_tabs;
    SettingsMap m_settings;
};
