/*
 * Checks that cleanPjlValue drops quotes and control bytes but keeps multibyte text, backslashes
 * and apostrophes, and that digitsOnly keeps only digits.
 */
#include "common/PjlValue.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(CleanPjlValue, DropsWhatCouldEndTheQuotedValue)
{
    EXPECT_EQ(cleanPjlValue("Report \"Q3\"\r\n@PJL ENTER LANGUAGE=PCL"), "Report Q3@PJL ENTER LANGUAGE=PCL");
    // The explicit length of 7 keeps the embedded NUL inside the string.
    EXPECT_EQ(cleanPjlValue(std::string("a\0b\x1b" "c\x7f" "d", 7)), "abcd");
    EXPECT_EQ(cleanPjlValue("Gr\xC3\xBC\xC3\x9F\x65 \\ 'x'"), "Gr\xC3\xBC\xC3\x9F\x65 \\ 'x'");
    EXPECT_EQ(digitsOnly("12a3-4"), "1234");
}

} // namespace
} // namespace orv
