/*
 * Checks how an application name picks an edition and what each edition then supplies: its icon
 * resource, whether it asks for consent, whether it shows a logo, and its manufacturer tag. All of
 * these come from the edition, not from the name. A second test checks how the name is taken from
 * a path: the part after the last slash, cut to 255 bytes.
 */
#include "settings/core/Edition.h"

#include "tests/settings/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Each row gives a name and the edition and values expected for it; Other always expects an empty
// icon and tag and both flags false.
struct EditionCase {
    const char* name;
    Edition edition;
    const char* icon;
    bool asksConsent;
    bool logo;
    const char* manufacturer;
};

// Names are compared whole and with case; anything else lists no printers.
const EditionCase kEditions[] = {
    {"orvdialog4", Edition::Maker, ":/icons/appicon.svg", true, true, "MFG:Orva"},
    {"jx_mevo_dialog4", Edition::FirstPartner, ":/icons/appicon_jx.svg", true, false, "MFG:MEVO"},
    {"dalmorin_dialog4", Edition::SecondPartner, ":/icons/appicon_dalmorin.svg", false, false, "MFG:DALMORIN"},
    {"orvdialog4-test", Edition::Other, "", false, false, ""},
    {"Orvdialog4", Edition::Other, "", false, false, ""},
    {"xorvdialog4", Edition::Other, "", false, false, ""},
    {"", Edition::Other, "", false, false, ""},
};

TEST(Edition, FollowsTheWholeFileName)
{
    for (const EditionCase& c : kEditions) {
        // Labels failures with the row's name, since every row runs inside the one loop.
        SCOPED_TRACE(c.name);
        Edition edition = editionForName(QString::fromLatin1(c.name));
        EXPECT_EQ(edition, c.edition);
        EXPECT_EQ(editionIconPath(edition), QString::fromLatin1(c.icon));
        EXPECT_EQ(editionAsksConsent(edition), c.asksConsent);
        EXPECT_EQ(editionShowsLogo(edition), c.logo);
        EXPECT_EQ(editionManufacturerTag(edition), QString::fromLatin1(c.manufacturer));
    }
}

TEST(Edition, NameIsTheFileNameCutTo255Bytes)
{
    EXPECT_EQ(appNameFromPath(QStringLiteral("/usr/local/bin/jx_mevo_dialog4")), QStringLiteral("jx_mevo_dialog4"));
    EXPECT_EQ(appNameFromPath(QStringLiteral("dalmorin_dialog4")), QStringLiteral("dalmorin_dialog4"));
    // 127 two-byte characters and one more: the cut never splits a character.
    const QString longName = QString(128, QChar(0x00e9));
    // 128 two-byte characters make 256 bytes; cutting at 255 would split the last one, so 127
    // characters (254 bytes) remain.
    EXPECT_EQ(appNameFromPath(QStringLiteral("/opt/") + longName), QString(127, QChar(0x00e9)));
}

} // namespace
