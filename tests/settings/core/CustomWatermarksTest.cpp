// The custom watermark store's line form: built and read back (names with
// "=", "%1", blanks, non-ASCII), the reader's limits and its refusals, and the
// quoted Wtxt form.

#include "settings/core/CustomWatermarks.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomWatermarks, LineRoundTrip)
{
    EXPECT_EQ(customWatermarkLine("Internal", {2, 8, 3, 23, 0, 1, 0}), "Internal=2 8 3 23 0 1 0");
    const WatermarkLook look{1, 2, 3, 4, 5, 6, 1};
    for (const QString name : {"Internal", "a=b", "=x=", "%1", "%1 %2 %L1", "My Mark!", "été ✓ 水印", "a#b"}) {
        const auto back = parseCustomWatermarkLine(customWatermarkLine(name, look));
        ASSERT_TRUE(back) << name.toStdString();
        EXPECT_EQ(back->first, name);
        EXPECT_EQ(back->second, look) << name.toStdString();
    }
    // A PPD default with no matching item keeps its -1 through the file.
    const WatermarkLook none{-1, -1, -1, -1, -1, -1, 1};
    EXPECT_EQ(parseCustomWatermarkLine(customWatermarkLine("X", none))->second, none);
}

TEST(CustomWatermarks, ReaderForms)
{
    struct Case {
        const char* line;
        const char* name;
        WatermarkLook look;
    };
    const Case cases[] = {
        {"A=1 2 3 4 5 6 1", "A", {1, 2, 3, 4, 5, 6, 1}},
        {"A=  1   2 3\t4 5 6 1 ", "A", {1, 2, 3, 5, 6, 1, 0}}, // runs of blanks separate; a tab ends a number
        {"A=1 2 3", "A", {1, 2, 3, 0, 0, 0, 0}},                // missing numbers read 0
        {"A=1 2 3 4 5 6 1 9 9", "A", {1, 2, 3, 4, 5, 6, 1}},    // only the first seven count
        {"A=x 3x -2 +4", "A", {0, 3, -2, 4, 0, 0, 0}},          // each number up to its first non-digit
        {"A=99999999999 0 0 0 0 0 0", "A", {2147483647, 0, 0, 0, 0, 0, 0}},
        {"a=b=7", "a=b", {7, 0, 0, 0, 0, 0, 0}},                // the last "=" splits
        {"12 3", "12 3", {12, 3, 0, 0, 0, 0, 0}},               // no "=": the whole line is both
    };
    for (const Case& c : cases) {
        const auto entry = parseCustomWatermarkLine(QString::fromUtf8(c.line));
        ASSERT_TRUE(entry) << c.line;
        EXPECT_EQ(entry->first, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(entry->second, c.look) << c.line;
    }
}

TEST(CustomWatermarks, ReaderSkipsLongNumberPartsAndUnsafeNames)
{
    const QString fits = QString(127, QLatin1Char('1'));
    EXPECT_TRUE(parseCustomWatermarkLine("A=" + fits));
    EXPECT_FALSE(parseCustomWatermarkLine("A=" + fits + "1"));
    // Counted in bytes: 64 two-byte characters are 128 bytes.
    EXPECT_FALSE(parseCustomWatermarkLine("A=" + QString(64, QChar(0xe9))));
    for (const QString& name : QStringList{"", "a\"b", "a\\b", "a\tb", "a\x01", "a\x7f", QString("a") + QChar(0x85)})
        EXPECT_FALSE(parseCustomWatermarkLine(name + "=1 2 3 4 5 6 0")) << name.toStdString();
}

TEST(CustomWatermarks, SafeNames)
{
    for (const QString name : {"Internal", "a=b", "%1", "My Mark!", "#1", " lead", "水印"})
        EXPECT_TRUE(isSafeWatermarkName(name)) << name.toStdString();
    for (const QString& name : QStringList{"", "\"", "say \"hi\"", "C:\\x", "line\nbreak", "cr\r", "nul" + QString(QChar(0))})
        EXPECT_FALSE(isSafeWatermarkName(name)) << name.toStdString();
}

TEST(CustomWatermarks, QuotedWtxtForm)
{
    EXPECT_EQ(quotedWatermarkText("My Mark!"), "\"My\\ Mark\\!\"");
    EXPECT_EQ(quotedWatermarkText("a b@c"), "\"a\\ b\\@c\"");
    EXPECT_EQ(quotedWatermarkText("#1 $2"), "\"\\#1\\ \\$2\"");
    EXPECT_EQ(quotedWatermarkText("%1=x"), "\"%1=x\"");
}

} // namespace
