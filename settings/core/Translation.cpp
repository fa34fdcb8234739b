/*
 * Maps a locale name to a language code, a catalogue resource and a privacy-policy resource; both
 * resource functions derive from catalogueLanguage, so a language without a catalogue also gets
 * the English policy.
 */
#include "settings/core/Translation.h"

#include <QStringList>

namespace {

struct Catalogue {
    const char* code;
    const char* resource;
};

constexpr Catalogue kCatalogues[] = {
    {"fr", ":/strings/french"},  {"de", ":/strings/german"},  {"it", ":/strings/italian"},
    {"pt", ":/strings/portuguese"}, {"es", ":/strings/spanish"},
};

} // namespace

QString catalogueLanguage(const QString& localeName)
{
    // A name without '_' gives no language even when it equals a code, so "de" alone stays
    // English.
    if (!localeName.contains(QLatin1Char('_')))
        return {};
    const QString code = localeName.section(QLatin1Char('_'), 0, 0);
    for (const Catalogue& c : kCatalogues) {
        if (code == QLatin1String(c.code))
            return code;
    }
    return {};
}

QString catalogueResource(const QString& localeName)
{
    const QString code = catalogueLanguage(localeName);
    for (const Catalogue& c : kCatalogues) {
        if (code == QLatin1String(c.code))
            return QString::fromLatin1(c.resource);
    }
    return QStringLiteral(":/strings/english");
}

QString policyResource(const QString& localeName)
{
    const QString code = catalogueLanguage(localeName);
    // E.g. "fr_CA" gives ":/strings/policy_fr".
    return code.isEmpty() ? QStringLiteral(":/strings/policy") : QStringLiteral(":/strings/policy_") + code;
}
