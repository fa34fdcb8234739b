// Text helpers of the PostScript filter: tables of cases.

#include "common/Clock.h"
#include "common/Numbers.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/PsText.h"
#include "filters/postscript/TextHelpers.h"

#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <climits>

namespace orv::ps {
namespace {

TEST(PsText, Unescape)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"a\\\"b", "a\"b"},
        {"a\\\\b", "a\\b"},
        {"\\\\", "\\"},
        {"\\", ""},                // a trailing backslash: dropped, nothing read past the end
        {"ab\\", "ab"},
        {"a\\\\\\b", "a\\\\b"},    // the byte after an escaped byte is taken as it is
        {std::string("x\\\0y", 4), std::string("x\0y", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unescape(c.in), c.out) << c.in;
    // Two passes over a doubled backslash leave nothing of it.
    EXPECT_EQ(unescape(unescape("\\\\")), "");
}

TEST(PsText, Numbers)
{
    EXPECT_EQ(firstNumber("/Pages 12 0 R"), 12);
    EXPECT_EQ(firstNumber("no digits"), 0);
    EXPECT_EQ(firstNumber("x-7y"), 7);
    EXPECT_EQ(firstNumber("99999999999999999999"), INT_MAX);

    EXPECT_DOUBLE_EQ(parseDouble("-2.7"), -2.7);
    EXPECT_DOUBLE_EQ(parseDouble("  +1.5e1xyz"), 15.0);
    EXPECT_DOUBLE_EQ(parseDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(parseDouble("1e999"), 0.0);
    EXPECT_DOUBLE_EQ(parseDouble("--1"), 0.0);

    EXPECT_EQ(substringCopy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(substringCopy("abc", 3, 10), "c");
    EXPECT_EQ(substringCopy("abc", 9, 1), "");
}

TEST(PsText, StartsWithComparesUpToTheShorterText)
{
    EXPECT_TRUE(startsWith("%%BeginSetup\n", "%%BeginSetup"));
    EXPECT_TRUE(startsWith("%%Begin", "%%BeginSetup"));  // an unterminated last line
    EXPECT_FALSE(startsWith("%%BeginProlog\n", "%%BeginSetup"));
    EXPECT_FALSE(startsWith(std::string_view("%%Be\0inSetup", 12), "%%BeginSetup"));
}

// No outside text ends its PostScript string or leaves the job's ASCII.
TEST(PsText, PostScriptStringEscapes)
{
    EXPECT_EQ(psString("a(b)c\\d"), "a\\(b\\)c\\\\d");
    EXPECT_EQ(psString(std::string("\n\r\0\x7F\xFC", 5)), "\\012\\015\\000\\177\\374");
    EXPECT_EQ(watermarkString("B\xC3\xBCro (\xE2\x82\xAC) \xCE\xA9"), "B\\374ro \\(\\200\\) ?");
}

TEST(PsText, BuiltInWatermarkNames)
{
    for (const char* name : {"Confidential", "Original", "Copy", "DoNotPhotoCopy", "Draft", "Final", "Proof"})
        EXPECT_FALSE(isCustomWatermarkText(name)) << name;
    for (const char* name : {"draft", "", "Secret", "Draft "})
        EXPECT_TRUE(isCustomWatermarkText(name)) << name;
}

TEST(PsText, TimestampedJobNameNeverSplitsACharacter)
{
    FixedClock clock(orv::test::localTime(2026, 1, 2, 3, 4, 5));
    const std::string stamp = " 260102 030405";
    struct Case {
        std::string title;
        std::size_t keep;  // bytes of the title kept
    } cases[] = {
        {std::string(100, 'a'), 65},
        {"short", 5},
        {std::string(64, 'a') + "\xc3\xa9" + "zz", 64},             // two-byte character across the cut
        {std::string(63, 'a') + "\xe2\x82\xac" + "zz", 63},         // three-byte
        {std::string(62, 'a') + "\xf0\x9f\x98\x80" + "zz", 62},     // four-byte
        {std::string(61, 'a') + "\xf0\x9f\x98\x80" + "zz", 65},     // four-byte ending right at the cut
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timestampedJobName(c.title, clock, 80), c.title.substr(0, c.keep) + stamp) << c.title;
    }
}

} // namespace
} // namespace orv::ps
