/*
 * Builds the merged settings map from the pages the collector was given, rebuilt from nothing at
 * each call.
 */
#include "settings/dialogs/SettingsCollector.h"

#include "settings/pages/PrinterTab.h"

const SettingsMap& SettingsCollector::gatherSettings()
{
    // Clearing drops keys of an earlier gathering that no page gives now.
    m_settings.clear();
    // The printer page's installable options describe the device: they never
    // reach the settings file or lpoptions.
    QList<Tab*> pages;
    // The printer page is filtered out once, so both passes below skip it.
    for (Tab* page : m_tabs) {
        if (!qobject_cast<PrinterTab*>(page))
            pages.append(page);
    }
    for (Tab* page : std::as_const(pages)) {
        const SettingsMap options = page->ppdOptions();
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            m_settings.replace(it.key(), it.value());
    }
    for (Tab* page : std::as_const(pages)) {
        const SettingsMap extra = page->extraSettings();
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            m_settings.insert(it.key(), it.value());
    }
    return m_settings;
}
