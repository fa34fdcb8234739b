#include "common/Numbers.h"
#include "common/TextCut.h"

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

} // namespace
} // namespace orv
