#pragma once

// Which of the gathered settings become the user's lpoptions defaults, in
// which order: a pure function of the PPD and the settings map.

#include "settings/core/SettingsMap.h"

#include <cups/ppd.h>

#include <QList>
#include <QString>

struct LpoptionsSetting {
    QString keyword;
    QString value;

    bool operator==(const LpoptionsSetting&) const = default;
};

// For each option listed directly in a group of the PPD (not in a subgroup),
// in PPD order: the map's value of its keyword (the entry added last), when
// that value is not empty. Keys the PPD has no option for never reach lpoptions.
QList<LpoptionsSetting> lpoptionsSettings(ppd_file_t* ppd, const SettingsMap& settings);
