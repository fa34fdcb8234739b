#pragma once

// The application's settings files (one per queue, "<queue>.cfg") and profile
// files ("<profile>.cfg" behind three header lines) in the per-user directory.
// Lines are "key=value\n"; a key's first line answers it, for the filters'
// lookup and for these readers alike.

#include "settings/core/SettingsMap.h"
#include "settings/core/UserDirectory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A value as it can stand on one line: every run of CR and LF becomes one
// blank, so a pasted line break cannot add a line of its own.
QString oneLine(const QString& value);

// Whether a key can be written and found again: not empty, no "=", CR or LF.
bool isWritableKey(const QString& key);

// "key=value\n" for every entry, in the map's iteration order; entries whose
// key cannot be written are left out.
QByteArray settingsFileText(const SettingsMap& map);

// "[Profile]", "[<model>]" and "ProfileDescription=<description>" lines, then
// the settings lines.
QByteArray profileFileText(const QString& modelName, const QString& description, const SettingsMap& map);

// The value of the first line of the key in the file, or a null text when the
// file, the key or its value is missing or empty. The whole line counts,
// whatever its length; a CR before the newline stays part of the value, as
// the filters read it.
QString readCfgValue(const QString& path, const QString& key);

// Every value of the key in the file, in file order, empty ones included.
QStringList readCfgValues(const QString& path, const QString& key);

// Whether the queue's settings file exists in the user's own directory.
bool optionFileExists(const UserDirectory& dir, const QString& queue);

// The queue's settings file, written whole.
WriteResult writeOptionFile(const UserDirectory& dir, const QString& queue, const SettingsMap& map);

// A profile file, written whole.
WriteResult writeProfileFile(const UserDirectory& dir, const QString& profileName, const QString& modelName,
                             const QString& description, const SettingsMap& map);
