#pragma once

// Which language the application speaks: the system locale's name (such as
// de_DE) split at "_", its first part the language code. French, German,
// Italian, Portuguese and Spanish have catalogues; every other code, and a
// name without "_" (the C or POSIX locale), shows the English source texts.

#include <QString>

// "fr", "de", "it", "pt" or "es" for a locale with a catalogue, else empty.
QString catalogueLanguage(const QString& localeName);

// The catalogue's resource (":/strings/french" ...); ":/strings/english"
// (which does not exist: the source texts are English) for every other locale.
QString catalogueResource(const QString& localeName);

// The privacy policy's resource for the locale: ":/strings/policy_fr" ... or
// ":/strings/policy" (English).
QString policyResource(const QString& localeName);
