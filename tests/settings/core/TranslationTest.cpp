/*
 * Maps a locale name to the Qt resource paths of a string catalogue and of a policy text, through
 * the language code before "_", and checks that table case by case, with every other name falling
 * back to the English resources.
 */
#include "settings/core/Translation.h"

#include "tests/settings/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One locale name and the two resource paths it must select.
struct LocaleCase {
    const char* locale;
    const char* catalogue;
    const char* policy;
};

// The language code is the part of the locale name before "_"; a name
// without "_" (C, POSIX) and languages without a catalogue stay English.
const LocaleCase kLocales[] = {
    {"fr_FR", ":/strings/french", ":/strings/policy_fr"},
    {"de_CH", ":/strings/german", ":/strings/policy_de"},
    {"it_IT", ":/strings/italian", ":/strings/policy_it"},
    {"pt_BR", ":/strings/portuguese", ":/strings/policy_pt"},
    {"es_MX", ":/strings/spanish", ":/strings/policy_es"},
    {"en_GB", ":/strings/english", ":/strings/policy"},
    {"ja_JP", ":/strings/english", ":/strings/policy"},
    {"C", ":/strings/english", ":/strings/policy"},
    {"POSIX", ":/strings/english", ":/strings/policy"},
    {"de", ":/strings/english", ":/strings/policy"},
    {"", ":/strings/english", ":/strings/policy"},
};

TEST(Translation, CatalogueAndPolicyOfTheLocalesLanguage)
{
    // SCOPED_TRACE names the locale in any failure, since the table is walked in a single test.
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.locale);
        // Both lookups take the same locale, so a language with a catalogue but no policy text, or
        // the reverse, shows up here.
        EXPECT_EQ(catalogueResource(QString::fromLatin1(c.locale)), QString::fromLatin1(c.catalogue));
        EXPECT_EQ(policyResource(QString::fromLatin1(c.locale)), QString::fromLatin1(c.policy));
    }
}

} // namespace
