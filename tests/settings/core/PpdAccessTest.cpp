// The PPD lookups and marks of the settings application, on the package's
// model PPDs: exact keywords where libcups ignores case and maps "Custom.",
// texts as the PPD gives them ("<" hex-escaped, "&", non-ASCII), the first and
// the last of choices that share a text, and an unmark that libcups agrees with.

#include "common/Ppd.h"
#include "settings/core/PpdAccess.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/TestPpd.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <string>

namespace orv::ppd {
namespace {

// The options CUPS reports as taking part in a broken constraint.
int conflictCount(ppd_file_t* ppd)
{
    cups_option_t* conflicts = nullptr;
    const int count = cupsGetConflicts(ppd, "", "", &conflicts);
    cupsFreeOptions(count, conflicts);
    return count;
}

PpdHandle openModel(const std::string& file)
{
    return openPpdWithDefaults((std::string(ORV_TEST_MODEL_PPDS) + "/" + file).c_str());
}

class ModelPpd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_ppd) << "the model PPD did not open"; }
    ppd_option_t* option(const char* keyword) { return findOption(m_ppd.get(), QString::fromLatin1(keyword)); }

    // The maker's model as it once shipped: UTF-8 texts, a hex-encoded "<".
    PpdHandle m_ppd = openPpdWithDefaults(orv::test::modelFixturePath("maker-edge-cases.ppd").c_str());
};

TEST_F(ModelPpd, KeywordsAreComparedExactly)
{
    ASSERT_NE(option("Stpl"), nullptr);
    EXPECT_EQ(option("stpl"), nullptr);
    EXPECT_NE(ppdFindOption(m_ppd.get(), "stpl"), nullptr); // what libcups would answer
    // Options of every group, the generated colour adjustment included.
    EXPECT_NE(option("Option20"), nullptr);
    EXPECT_NE(option("CaYB"), nullptr);
    EXPECT_EQ(option(""), nullptr);

    ppd_option_t* cie = option("CIE");
    EXPECT_EQ(choiceKeyword(findChoice(cie, "On")), "On");
    EXPECT_EQ(findChoice(cie, "on"), nullptr);
    ppd_option_t* wtxt = option("Wtxt");
    EXPECT_EQ(findChoice(wtxt, "Custom.Internal"), nullptr);
    EXPECT_NE(ppdFindChoice(wtxt, "Custom.Internal"), nullptr);
    EXPECT_EQ(choiceKeyword(findChoice(wtxt, "Custom")), "Custom");
    EXPECT_EQ(findChoice(nullptr, "On"), nullptr);
    EXPECT_EQ(findOption(nullptr, "Stpl"), nullptr);
}

TEST_F(ModelPpd, TextsAsThePpdGivesThem)
{
    EXPECT_EQ(choiceText(findChoice(option("MediaType"), "Thin")), QString::fromUtf8("Thin <64 g/m²"));
    EXPECT_EQ(optionText(option("RCM")), "Color conversion <RGB>");
    EXPECT_EQ(optionText(option("Smoothing")), "Edge & line smoothing");
    EXPECT_EQ(choiceText(findChoice(option("ColorModel"), "Gray")), "Black & white");
    EXPECT_EQ(choiceText(findChoice(option("JCLHalftone"), "Detail")), QString::fromUtf8("Détail"));
    EXPECT_EQ(choiceText(findChoice(option("CaHueMaster"), "-180")), QString::fromUtf8("-180°"));
    EXPECT_EQ(optionKeyword(option("Tosp")), "Tosp");
    EXPECT_TRUE(optionText(nullptr).isNull());
}

// Marking takes the last of choices that share a text, choiceKeywordForText the first.
TEST_F(ModelPpd, SharedTextsFirstAndLast)
{
    ppd_option_t* bin = option("OutputBin");
    EXPECT_EQ(choiceKeywordForText(bin, "Face down"), "Inner");
    EXPECT_EQ(choiceKeyword(lastChoiceWithText(bin, "Face down")), "FinMain");
    EXPECT_EQ(choiceKeywordForText(bin, "Finisher sub tray"), "FinSub");
    EXPECT_EQ(choiceKeyword(lastChoiceWithText(bin, "Finisher sub tray")), "FinSub");
    EXPECT_TRUE(choiceKeywordForText(bin, "face down").isNull());
    EXPECT_EQ(lastChoiceWithText(bin, "Nowhere"), nullptr);
    EXPECT_TRUE(choiceKeywordForText(nullptr, "Face down").isNull());
}

TEST(PpdAccess, DefaultChoiceNamedExactly)
{
    PpdHandle maker = openModel("orvalin-cirra-c5260.ppd");
    PpdHandle partner = openPpdWithDefaults(orv::test::modelFixturePath("partner-edge-cases.ppd").c_str());
    ASSERT_TRUE(maker && partner);
    EXPECT_EQ(choiceKeyword(defaultChoice(findOption(maker.get(), "Duplex"))), "None");
    // "Custom." defaults and a default that names no choice.
    for (const char* keyword : {"PageSize", "Email", "JobName", "OmManagment", "Wtxt", "MediaType"})
        EXPECT_EQ(defaultChoice(findOption(partner.get(), keyword)), nullptr) << keyword;
    EXPECT_EQ(defaultChoice(nullptr), nullptr);
}

// Unmarking an option clears the choices' flags and libcups's set of marked
// choices: the marked-choice lookup and both conflict tests see it unmarked.
TEST_F(ModelPpd, UnmarkAsLibcupsSeesIt)
{
    ppd_file_t* ppd = m_ppd.get();
    markChoice(ppd, "MediaType", "Transparency");
    markChoice(ppd, "Duplex", "DuplexTumble");
    EXPECT_EQ(markedChoice(ppd, "Duplex"), "DuplexTumble");
    EXPECT_GT(ppdConflicts(ppd), 0);
    EXPECT_GT(conflictCount(ppd), 0);

    ppd_option_t* duplex = option("Duplex");
    unmarkOption(ppd, duplex);
    for (int i = 0; i < duplex->num_choices; ++i)
        EXPECT_EQ(duplex->choices[i].marked, 0) << i;
    EXPECT_TRUE(markedChoice(ppd, "Duplex").isNull());
    EXPECT_EQ(ppdFindMarkedChoice(ppd, "Duplex"), nullptr);
    EXPECT_EQ(ppdConflicts(ppd), 0);
    EXPECT_EQ(conflictCount(ppd), 0);
    EXPECT_EQ(markedChoice(ppd, "MediaType"), "Transparency");

    // Marked again, the option conflicts again.
    markChoice(ppd, "Duplex", "DuplexNoTumble");
    EXPECT_EQ(markedChoice(ppd, "Duplex"), "DuplexNoTumble");
    EXPECT_GT(ppdConflicts(ppd), 0);
    EXPECT_TRUE(markedChoice(ppd, "NoSuchOption").isNull());
    markChoice(nullptr, "Duplex", "None"); // no PPD: nothing
}

TEST_F(ModelPpd, InstalledOptionsDecideConflicts)
{
    ppd_file_t* ppd = m_ppd.get();
    EXPECT_FALSE(installableConflict(ppd, "OCCollate1", "JobStorage"));
    markChoice(ppd, "Option18", "None");
    EXPECT_TRUE(installableConflict(ppd, "OCCollate1", "JobStorage"));
    EXPECT_FALSE(installableConflict(ppd, "OCCollate1", "ProofHold"));
    markChoice(ppd, "Option19", "None");
    EXPECT_TRUE(installableConflict(ppd, "FldA", "Trifold"));
    EXPECT_TRUE(installableConflict(ppd, "Stpl", "Front"));
    EXPECT_TRUE(installableConflict(ppd, "Pnch", "2Hole"));
    EXPECT_FALSE(installableConflict(ppd, "Pnch", "3Hole"));
    EXPECT_FALSE(installableConflict(nullptr, "Pnch", "2Hole"));
}

} // namespace
} // namespace orv::ppd
