// The raw option scanners and the secret-free argument trace.

#include "filters/raster/RasterOptions.h"

#include <gtest/gtest.h>

namespace orv::raster {
namespace {

TEST(OptionFromString, FindsValuesAsTheRawTextGivesThem)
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
        {"JobNamex JobName=5", "JobName", 1024, "5"},
        {"Coll=True", "JobName", 1024, ""},
        {"JobName", "JobName", 1024, ""},
        {"JobName=", "JobName", 1024, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(optionFromString(c.options, c.name, c.size), c.expected) << c.options;
}

TEST(OptionFloat, ReadsNumbersAndGivesZeroOtherwise)
{
    EXPECT_FLOAT_EQ(optionFloat("CaHr=-3 Cast=5.25", "CaHr"), -3.0f);
    EXPECT_FLOAT_EQ(optionFloat("CaHr=-3 Cast=5.25", "Cast"), 5.25f);
    EXPECT_FLOAT_EQ(optionFloat("Cast=abc", "Cast"), 0.0f);
    EXPECT_FLOAT_EQ(optionFloat("", "Cast"), 0.0f);
}

TEST(HideSecretOptions, LeavesOutAccessCodeAndLoginsWhateverTheirQuoting)
{
    struct Case {
        const char* options;
        const char* expected;
    } cases[] = {
        {"Coll=True AccessCodeValue=1234 x=1", "Coll=True AccessCodeValue=*** x=1"},
        {"OmUserLoginIDValue=cc98 OmUserLoginPasswordValue=5b94", "OmUserLoginIDValue=*** OmUserLoginPasswordValue=***"},
        {"AccessCodeValue=\"12 34\" JobName=a\\ b", "AccessCodeValue=*** JobName=a\\ b"},
        {"AccessCodeValue=12\\ 34 noequals", "AccessCodeValue=*** noequals"},
        {"AccessCodeValue='1 2' y", "AccessCodeValue=*** y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hideSecretOptions(c.options), c.expected) << c.options;
}

} // namespace
} // namespace orv::raster
