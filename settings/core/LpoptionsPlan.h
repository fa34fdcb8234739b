#pragma once

// Which of the gathered settings become the user's lpoptions defaults, in
// which order: a pure function of the PPD, the settings map and the options
// the user's lpoptions already hold for the queue.

#include "settings/core/SettingsMap.h"

#include <cups/ppd.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct LpoptionsSetting {
    QString keyword;
    QString value;

    bool operator==(const LpoptionsSetting&) const = default;
};

// The options the application manages for a queue: for each option listed
// directly in a group of the PPD (not in a subgroup), in PPD order, the map's
// value of its keyword (the entry added last), when that value is not empty.
// Keys the PPD has no option for never reach lpoptions.
QList<LpoptionsSetting> lpoptionsSettings(ppd_file_t* ppd, const SettingsMap& settings);

// What one lpoptions run does with them. A stored default comes with every
// job and beats the job's own standard attributes (sides, media,
// print-color-mode), so lpoptions holds only the user's choices: a managed
// option whose value differs from the PPD's default choice is stored (the
// watermark's look only while Wren is "True"); any other is removed when the
// user's lpoptions hold it (the names of the queue's stored options), else
// left alone. Anything else stored for the queue (the user's own or another
// program's keys) stays. Both lists in PPD order; the keys of the two never
// meet.
struct LpoptionsPlan {
    QList<LpoptionsSetting> store;
    QStringList remove;

    bool isEmpty() const { return store.isEmpty() && remove.isEmpty(); }
    bool operator==(const LpoptionsPlan&) const = default;
};
LpoptionsPlan lpoptionsPlan(ppd_file_t* ppd, const SettingsMap& settings, const QSet<QString>& stored);
