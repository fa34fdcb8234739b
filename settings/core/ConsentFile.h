#pragma once

// The consent file "Settings" in the per-user directory, as the application
// writes and reads it: the whole file is "Telemetry=True\n" or
// "Telemetry=False\n", which is the line the filters' reader takes.

#include "settings/core/UserDirectory.h"

#include <QByteArray>

#include <optional>

QByteArray consentFileText(bool consent);

// Writes the whole consent file through the safe writer.
WriteResult writeConsentFile(const UserDirectory& dir, bool consent);

// Whether the consent file exists in the user's own directory: without it the
// first start asks.
bool consentFileExists(const UserDirectory& dir);

// The answer the consent dialog starts from: the application's reader of the
// common library, after the directory is made as every write makes it. No
// answer without a consent file that can be read (nor in a directory that is
// not our own): consent is given only by choosing it.
std::optional<bool> consentPreset(const UserDirectory& dir);
