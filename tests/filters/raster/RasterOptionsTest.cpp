// Numbers read from the option list and the secret-free argument trace.

#include "filters/raster/RasterOptions.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <map>
#include <random>

namespace orv::raster {
namespace {

TEST(OptionFloat, ReadsNumbersAndGivesZeroOtherwise)
{
    const OptionList options("CaHr=-3 Cast=5.25 Cact=abc XCabt=4");
    EXPECT_FLOAT_EQ(optionFloat(options, "CaHr"), -3.0f);
    EXPECT_FLOAT_EQ(optionFloat(options, "Cast"), 5.25f);
    EXPECT_FLOAT_EQ(optionFloat(options, "Cact"), 0.0f);
    EXPECT_FLOAT_EQ(optionFloat(options, "Cabt"), 0.0f);
}

// Names the trace hides: those holding a secret option's name in any case.
bool hiddenName(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* secret : {"accesscodevalue", "omuserloginidvalue", "omuserloginpasswordvalue"})
        if (name.find(secret) != std::string::npos)
            return true;
    return false;
}

// The options as the filter reads them (cupsParseOptions), by name.
std::vector<std::pair<std::string, std::string>> parsed(const std::string& text)
{
    cups_option_t* options = nullptr;
    int count = cupsParseOptions(text.c_str(), 0, &options);
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(options[i].name, options[i].value);
    cupsFreeOptions(count, options);
    return out;
}

// The trace must read as the filter reads: every option the filter sees is
// still there with its value, but a secret one's value is "***" (or the
// "true"/"false" of a name given alone, which carries nothing).
void expectSameOptionsSecretsHidden(const std::string& text)
{
    const std::string hidden = hideSecretOptions(text);
    auto before = parsed(text);
    auto after = parsed(hidden);
    ASSERT_EQ(before.size(), after.size()) << text << " -> " << hidden;
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].first, after[i].first) << text << " -> " << hidden;
        const bool alone = after[i].second == before[i].second && (before[i].second == "true" || before[i].second == "false");
        if (!hiddenName(before[i].first)) {
            EXPECT_EQ(before[i].second, after[i].second) << text << " -> " << hidden;
        } else {
            EXPECT_TRUE(after[i].second == "***" || alone) << text << " -> " << hidden;
        }
    }
}

TEST(HideSecretOptions, LeavesOutAccessCodeAndLoginsWhateverTheirSpelling)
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
        // cupsGetOption finds a name in any case.
        {"OCCollate1=PrivatePrint accesscodevalue=4711", "OCCollate1=PrivatePrint accesscodevalue=***"},
        {"omuserloginidvalue=cc98 OMUSERLOGINPASSWORDVALUE=5b94", "omuserloginidvalue=*** OMUSERLOGINPASSWORDVALUE=***"},
        // Blanks of any kind before the "=", and options wrapped in braces, are read too.
        {"AccessCodeValue =4711 x=1", "AccessCodeValue =*** x=1"},
        {"AccessCodeValue\t\n=4711", "AccessCodeValue\t\n=***"},
        {"{AccessCodeValue=4711 x=1}", "{AccessCodeValue=*** x=1}"},
        {"\vx=1\fAccessCodeValue=4711\r", "\vx=1\fAccessCodeValue=***\r"},
        // A value runs on through quotes, commas and braces up to a blank outside them.
        {"AccessCodeValue=\"3 4\",{5 {6} 7},8 x=1", "AccessCodeValue=*** x=1"},
        {"AccessCodeValue=a\"b c\" d", "AccessCodeValue=*** c\" d"},
        {"x={a b} AccessCodeValue=4711", "x={a b} AccessCodeValue=***"},
        // Inside another option's value a secret's name is no option.
        {"x=\"a AccessCodeValue=1\" y", "x=\"a AccessCodeValue=1\" y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hideSecretOptions(c.options), c.expected) << c.options;
        expectSameOptionsSecretsHidden(c.options);
    }
}

TEST(HideSecretOptions, FindsOptionsWhereTheSchedulersParserDoes)
{
    // Random texts of the pieces that shape options, read by libcups and by
    // the trace: they must agree on every option.
    const char* pieces[] = {"AccessCodeValue", "accessCODEvalue", "OmUserLoginIDValue", "omuserloginpasswordvalue",
                            "x", "no", "=", "=", " ", "  ", "\t", "\n", "\"", "'", "{", "}", "\\", ",", "12", "ab"};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 14);
    for (int n = 0; n < 5000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[piece(random)];
        expectSameOptionsSecretsHidden(text);
        if (HasFailure())
            break;
    }
}

} // namespace
} // namespace orv::raster
