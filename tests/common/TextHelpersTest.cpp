#include "common/Numbers.h"
#include "common/TextCut.h"
#include "common/WatermarkText.h"

#include <gtest/gtest.h>

#include <climits>

namespace orv {
namespace {

TEST(ParseDecimal, ReadsLikeAtoiAndClamps)
{
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"3", 3},           {"  12x", 12},         {"-7", -7},        {"+5", 5},
        {"abc", 0},         {"", 0},               {"0012", 12},      {"\t\n 9", 9},
        {"99999999999999999999", INT_MAX},         {"-99999999999999999999", INT_MIN},
        {"2147483647", INT_MAX},                   {"-2147483648", INT_MIN},
        {"1 2", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDecimal(c.text), c.expected) << c.text;
}

TEST(Utf8Cut, NeverLeavesAPartialCharacter)
{
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    } cases[] = {
        {"abcdef", 3, "abc"},
        {"abc", 10, "abc"},
        {"ab\xC3\xA9", 3, "ab"},                 // two-byte character split
        {"ab\xC3\xA9", 4, "ab\xC3\xA9"},         // fits whole
        {"a\xE6\x97\xA5\xE6\x9C\xAC", 3, "a"},   // three-byte character split after its second byte
        {"a\xE6\x97\xA5\xE6\x9C\xAC", 4, "a\xE6\x97\xA5"},
        {"\xF0\x9F\x98\x80x", 2, ""},            // four-byte character
        {"\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8Cut(c.text, c.max), c.expected) << c.text << " max " << c.max;
}

// The watermark encoding: what the fonts show as its byte, anything else,
// and every byte of broken UTF-8, as "?".
TEST(WatermarkBytes, LettersPunctuationAndTheRest)
{
    struct Case {
        std::string utf8, bytes;
    } cases[] = {
        {"Draft 1 'x' `y` a-b", "Draft 1 'x' `y` a-b"},
        {"B\xC3\xBCro \xC3\x9F\xC3\xBF", "B\xFCro \xDF\xFF"},             // Latin 1
        {"\xE2\x82\xAC\xE2\x80\x93\xE2\x80\x94\xE2\x80\x9E\xE2\x80\xA6", "\x80\x96\x97\x84\x85"},  // € – — „ …
        {"\xC5\x92\xC5\x93\xC5\xB8", "\x8C\x9C\x9F"},                   // Œ œ Ÿ
        {"\xCE\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", "? ? ?"},              // Greek, CJK, beyond the first plane
        {"a\tb\x7F\xC2\x81", "a?b??"},                                  // control characters, C1 included
        {"\xFC\xC3 \xE2\x82", "?? ??"},                                  // Latin-1 bytes, cut characters
        {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80", "?????????"},           // overlong, surrogate, past U+10FFFF
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(watermarkBytes(c.utf8), c.bytes) << c.utf8;
}

} // namespace
} // namespace orv
