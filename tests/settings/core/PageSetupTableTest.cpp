// gedit's page setup for each paper size: the key file's whole text, the
// names as the table gives them, no entry for a size it lacks.

#include "settings/core/PageSetupTable.h"

#include "tests/settings/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(PageSetupTable, A4IsTheWholeKeyFile)
{
    const PageSetupTable table = buildPageSetupTable();
    // The whole text must match, including the final newline and the margins' full double
    // precision, so any change of number formatting or key order fails here.
    EXPECT_EQ(table.value(QStringLiteral("A4")),
              QByteArray("[Page Setup]\nPPDName=A4\nDisplayName=A4\nWidth=210\nHeight=297\n"
                         "MarginTop=3.5277777777777777\nMarginBottom=3.5277777777777777\n"
                         "MarginLeft=4.2333333333333325\nMarginRight=4.2333333333333325\nOrientation=portrait\n"));
}

TEST(PageSetupTable, EveryEntryHasItsKeysInOrder)
{
    const PageSetupTable table = buildPageSetupTable();
    // The table holds 28 paper sizes; adding or dropping one changes this count.
    EXPECT_EQ(table.size(), 28);
    const QList<QByteArray> keys = {"PPDName",   "DisplayName",  "Width",      "Height",      "MarginTop",
                                    "MarginBottom", "MarginLeft", "MarginRight", "Orientation"};
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QList<QByteArray> lines = it.value().split('\n');
        // Splitting on newlines gives 11 pieces: the header, nine key lines and the empty piece
        // after the last newline; ASSERT ends the test before a shorter list is indexed below.
        ASSERT_EQ(lines.size(), 11);
        EXPECT_EQ(lines.takeFirst(), "[Page Setup]");
        EXPECT_EQ(lines.takeLast(), "");
        // After the header and the empty tail are taken off, index i is the i-th key line, so the
        // keys must appear in exactly this order.
        for (int i = 0; i < keys.size(); ++i)
            EXPECT_TRUE(lines.at(i).startsWith(keys.at(i) + "=")) << lines.at(i).toStdString();
        // Each entry's PPDName is its table key, as Latin-1 bytes.
        EXPECT_EQ(lines.at(0), "PPDName=" + it.key().toLatin1());
        EXPECT_EQ(lines.at(8), "Orientation=portrait");
    }
}

TEST(PageSetupTable, NamesAndSizesAsGiven)
{
    const PageSetupTable table = buildPageSetupTable();
    // The key and the display name can differ: ISOB5 shows as B5, while B5 shows as JB5.
    EXPECT_TRUE(table.value(QStringLiteral("ISOB5")).contains("\nDisplayName=B5\n"));
    EXPECT_TRUE(table.value(QStringLiteral("B5")).contains("\nDisplayName=JB5\n"));
    EXPECT_TRUE(table.value(QStringLiteral("B5")).contains("\nMarginLeft=7.4083333333333323\n"));
    EXPECT_TRUE(table.value(QStringLiteral("OficioMX")).contains("\nDisplayName=216 x 340 mm\n"));
    EXPECT_TRUE(table.value(QStringLiteral("EnvMonarch")).contains("\nHeight=190.5\n"));
    // The margins of one entry need not match: P8K's top and bottom differ.
    EXPECT_TRUE(table.value(QStringLiteral("P8K")).contains("\nMarginTop=3.8805555555555551\nMarginBottom=4.2333333333333325\n"));
    // Case counts, and a size outside the table has no entry.
    EXPECT_FALSE(table.contains(QStringLiteral("a4")));
    // A custom size has no entry, with or without dimensions.
    EXPECT_FALSE(table.contains(QStringLiteral("Custom")));
    EXPECT_FALSE(table.contains(QStringLiteral("Custom.210x297mm")));
}

} // namespace
