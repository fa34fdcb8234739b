#pragma once

// The edition the settings application runs as: the file name of its executable.
// Every place that differs per edition asks here.

#include <QString>

enum class Edition {
    Maker,         // orvdialog4
    FirstPartner,  // jx_mevo_dialog4
    SecondPartner, // dalmorin_dialog4
    Other,         // any other file name: no icon, plain title, no printers
};

// The edition of an executable file name, compared whole and with case.
Edition editionForName(const QString& appName);

// The file name, without directory, of an executable path, cut to 255 bytes
// (never inside a UTF-8 character).
QString appNameFromPath(const QString& executablePath);

// The window icon's resource path; empty for an edition of another name.
QString editionIconPath(Edition edition);

// Whether the consent dialog comes before the main window when no consent
// file exists yet (and whether About offers the data-collection choice).
bool editionAsksConsent(Edition edition);

// Whether the bottom-left button shows the maker's logo (else the text "About").
bool editionShowsLogo(Edition edition);

// What a queue's 1284DeviceID must contain to be listed; empty: nothing is listed.
QString editionManufacturerTag(Edition edition);
