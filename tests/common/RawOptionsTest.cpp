// The two rules that read a value straight from the options argument.

#include "common/RawOptions.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(RawOptionValue, FindsValuesAsTheRawTextGivesThem)
{
    struct Case {
        const char* options;
        const char* name;
        std::size_t size;
        const char* expected;
    } cases[] = {
        {"JobName=off Coll=True", "JobName", 1024, "off"},
        {"CustomJobName=abc JobName=off", "JobName", 1024, "abc"}, // first match lies inside the longer name
        {"JobName=My\\ File x=1", "JobName", 1024, "My File"},
        {"JobName=a\\\\b", "JobName", 1024, "a\\b"},
        {"JobName=abcdef", "JobName", 4, "abc"},
        {"JobName=ab\xc3\xa9", "JobName", 4, "ab\xc3"}, // a byte cut
        {"JobNamex JobName=5", "JobName", 1024, "5"},
        {"JobName=Custom.x", "JobName", 1024, "Custom.x"},
        {"Coll=True", "JobName", 1024, ""},
        {"JobName", "JobName", 1024, ""},
        {"JobName=", "JobName", 1024, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rawOptionValue(c.options, c.name, c.size), c.expected) << c.options;
}

TEST(RawCustomOptionValue, PrefersTheCustomValueAndCutsWholeCharacters)
{
    struct Case {
        std::string options, name;
        std::size_t size;
        std::optional<std::string> value;
    } cases[] = {
        {"Wren=True Wtxt=Secret", "Wtxt", 64, "Secret"},
        {"Wtxt=Custom.My\\ Text rest", "Wtxt", 64, "My Text"},
        {"Wtxt=My Text", "Wtxt", 64, "My"},
        {"Wtxt=a\\\\b", "Wtxt", 64, "a\\b"},
        {"Wtxt=ab\\", "Wtxt", 64, "ab"},  // trailing backslash: the text just ends
        {"Wtxt=abcdefgh", "Wtxt", 5, "abcd"},
        {"Wtxt=ab\xc3\xa9", "Wtxt", 4, "ab"},  // no half character at the cut
        {"Wtxt=", "Wtxt", 64, ""},
        {"Wtxt", "Wtxt", 64, std::nullopt},
        {"Duplex=None", "Wtxt", 64, std::nullopt},
        {"XWtxtY Duplex=Custom.9", "Wtxt", 64, "9"},  // the name anywhere, the next "=Custom."
    };
    for (const auto& c : cases)
        EXPECT_EQ(rawCustomOptionValue(c.options, c.name, c.size), c.value) << c.options;
}

} // namespace
} // namespace orv
