// The PPD lookups and marks of the settings application, on the package's
// model PPDs: exact keywords where libcups ignores case and maps "Custom.",
// texts as the PPD gives them ("<" hex-escaped, "&", non-ASCII), the first and
// the last of choices that share a text, and an unmark that libcups agrees with;
// the installed-option conflicts of every choice at once give libcups's own
// answers.

#include "common/Ppd.h"
#include "settings/core/PpdAccess.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/TestPpd.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QDir>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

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


// libcups's answer for each choice of the option, one test each.
std::vector<bool> libcupsConflicts(ppd_file_t* ppd, const ppd_option_t* option)
{
    std::vector<bool> conflicts;
    for (int i = 0; i < option->num_choices; ++i)
        conflicts.push_back(ppdInstallableConflict(ppd, option->keyword, option->choices[i].choice) != 0);
    return conflicts;
}

// Every option's choices at once against libcups's test of each, with the
// marks as they are.
void expectLibcupsAnswers(ppd_file_t* ppd, const std::string& where)
{
    for (int g = 0; g < ppd->num_groups; ++g) {
        for (int o = 0; o < ppd->groups[g].num_options; ++o) {
            const ppd_option_t* option = &ppd->groups[g].options[o];
            EXPECT_EQ(installableConflicts(ppd, option), libcupsConflicts(ppd, option))
                << where << ", option " << option->keyword;
        }
    }
}

void markRandomly(ppd_file_t* ppd, std::mt19937& random)
{
    for (int g = 0; g < ppd->num_groups; ++g) {
        for (int o = 0; o < ppd->groups[g].num_options; ++o) {
            ppd_option_t* option = &ppd->groups[g].options[o];
            if (option->num_choices > 0 && random() % 2)
                ppdMarkOption(ppd, option->keyword, option->choices[random() % option->num_choices].choice);
        }
    }
}

// PPDs made at random from a few options (installed ones among them, page
// sizes, off choices, a pick-many one) and constraints of every form libcups
// reads, with keywords in other cases, unknown options and choices: under
// random marks the answers for whole options are libcups's answers.
TEST(InstallableConflicts, SameAsLibcupsForEveryChoice)
{
    struct Option {
        const char* keyword;
        const char* ui;
        std::vector<const char*> choices;
        bool installed;
    };
    const std::vector<Option> options = {
        {"Unit", "Boolean", {"True", "False"}, true},
        {"Trays", "PickOne", {"None", "T2", "T3"}, true},
        {"Fin", "PickOne", {"Off", "Stapler", "Booklet"}, true},
        {"PageSize", "PickOne", {"A4", "Letter", "Legal"}, false},
        {"PageRegion", "PickOne", {"A4", "Letter", "Legal"}, false},
        {"Duplex", "PickOne", {"None", "DuplexNoTumble", "DuplexTumble"}, false},
        {"Media", "PickOne", {"Plain", "Heavy", "Off"}, false},
        {"Staple", "Boolean", {"False", "True"}, false},
        {"Bins", "PickMany", {"B1", "B2", "B3"}, false},
    };
    std::mt19937 random(46);
    const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    // An option as a constraint names it: mostly one of the PPD's, in any
    // case, now and then one it lacks; and a choice of it or none.
    const auto entry = [&](bool* withChoice) {
        const Option& option = pick(options);
        std::string keyword = random() % 12 ? option.keyword : "Missing";
        if (random() % 5 == 0)
            for (char& c : keyword)
                c = static_cast<char>(random() % 2 ? std::toupper(c) : std::tolower(c));
        std::string choice;
        *withChoice = random() % 3 != 0;
        if (*withChoice)
            choice = random() % 10 ? pick(option.choices) : "Nowhere";
        if (*withChoice && random() % 6 == 0)
            for (char& c : choice)
                c = static_cast<char>(std::toupper(c));
        return std::make_pair(keyword, choice);
    };
    const QString dir = QDir::tempPath();
    for (int round = 0; round < 150; ++round) {
        std::string text = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n"
                           "*LanguageEncoding: ISOLatin1\n*ModelName: \"Random\"\n*NickName: \"Random\"\n";
        for (bool installedGroup : {true, false}) {
            text += installedGroup ? "*OpenGroup: InstallableOptions/Installed\n" : "*OpenGroup: General/General\n";
            for (const Option& option : options) {
                if (option.installed != installedGroup)
                    continue;
                text += std::string("*OpenUI *") + option.keyword + ": " + option.ui + "\n*Default" + option.keyword +
                        ": " + option.choices[0] + "\n";
                for (const char* choice : option.choices)
                    text += std::string("*") + option.keyword + " " + choice + ": \"\"\n";
                text += std::string("*CloseUI: *") + option.keyword + "\n";
            }
            text += installedGroup ? "*CloseGroup: InstallableOptions\n" : "*CloseGroup: General\n";
        }
        const int lines = 1 + static_cast<int>(random() % 10);
        for (int i = 0; i < lines; ++i) {
            bool withChoice = false;
            const auto [option1, choice1] = entry(&withChoice);
            const auto [option2, choice2] = entry(&withChoice);
            text += std::string(random() % 4 ? "*UIConstraints: *" : "*NonUIConstraints: *") + option1 +
                    (choice1.empty() ? "" : " " + choice1) + " *" + option2 + (choice2.empty() ? "" : " " + choice2) +
                    "\n";
        }
        for (int i = 0; i < static_cast<int>(random() % 3); ++i) {
            text += "*cupsUIConstraints c" + std::to_string(i) + ": \"";
            for (int e = 0; e < 2 + static_cast<int>(random() % 2); ++e) {
                bool withChoice = false;
                const auto [option, choice] = entry(&withChoice);
                text += " *" + option + (choice.empty() ? "" : " " + choice);
            }
            text += "\"\n";
        }
        const std::string path = (dir + QStringLiteral("/orv-installable-%1.ppd").arg(round)).toStdString();
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(file);
        std::fputs(text.c_str(), file);
        std::fclose(file);
        PpdHandle ppd(ppdOpenFile(path.c_str()));
        std::remove(path.c_str());
        ASSERT_TRUE(ppd) << text;
        for (int marks = 0; marks < 8; ++marks) {
            markRandomly(ppd.get(), random);
            expectLibcupsAnswers(ppd.get(), text);
            if (HasFailure())
                return;
        }
    }
}

// Every option's marked choices, in the PPD's order.
std::vector<std::string> marksOf(ppd_file_t* ppd)
{
    std::vector<std::string> marks;
    for (int g = 0; g < ppd->num_groups; ++g) {
        for (int o = 0; o < ppd->groups[g].num_options; ++o) {
            const ppd_option_t& option = ppd->groups[g].options[o];
            for (int c = 0; c < option.num_choices; ++c) {
                if (option.choices[c].marked)
                    marks.push_back(std::string(option.keyword) + "=" + option.choices[c].choice);
            }
        }
    }
    for (int i = 0; i < ppd->num_sizes; ++i) {
        if (ppd->sizes[i].marked)
            marks.push_back(std::string("size ") + ppd->sizes[i].name);
    }
    // libcups's own set of marked choices, which its lookups and tests read.
    for (auto* choice = static_cast<ppd_choice_t*>(cupsArrayFirst(ppd->marked)); choice;
         choice = static_cast<ppd_choice_t*>(cupsArrayNext(ppd->marked)))
        marks.push_back(std::string("set ") + choice->option->keyword + "=" + choice->choice);
    if (ppd_coption_t* custom = ppdFindCustomOption(ppd, "JobName")) {
        if (auto* param = static_cast<ppd_cparam_t*>(cupsArrayFirst(custom->params)))
            marks.push_back(std::string("text ") +
                            (param->current.custom_string ? param->current.custom_string : "(none)"));
    }
    return marks;
}

// Marks made here, one at a time or in runs, leave the marks libcups's own
// marks leave, one at a time: where one option's mark moves another's, with
// keywords in another case, unknown options and choices, custom values,
// pick-many options and keywords libcups's batch maps to others.
TEST(MarkChoice, SameMarksAsLibcups)
{
    const std::string text =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
        "*ModelName: \"Marks\"\n*NickName: \"Marks\"\n*OpenGroup: General/General\n"
        "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"\"\n*PageSize Letter: \"\"\n"
        "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: A4\n*PageRegion A4: \"\"\n"
        "*PageRegion Letter: \"\"\n*CloseUI: *PageRegion\n*OpenUI *InputSlot: PickOne\n*DefaultInputSlot: Auto\n"
        "*InputSlot Auto: \"\"\n*InputSlot Tray1: \"\"\n*CloseUI: *InputSlot\n*OpenUI *ManualFeed: Boolean\n"
        "*DefaultManualFeed: False\n*ManualFeed True: \"\"\n*ManualFeed False: \"\"\n*CloseUI: *ManualFeed\n"
        "*OpenUI *Duplex: PickOne\n*DefaultDuplex: None\n*Duplex None: \"\"\n*Duplex DuplexNoTumble: \"\"\n"
        "*CloseUI: *Duplex\n*OpenUI *Bins: PickMany\n*DefaultBins: B1\n*Bins B1: \"\"\n*Bins B2: \"\"\n"
        "*CloseUI: *Bins\n*OpenUI *Resolution: PickOne\n*DefaultResolution: 300dpi\n*Resolution 300dpi: \"\"\n"
        "*Resolution 600dpi: \"\"\n*CloseUI: *Resolution\n*OpenUI *JobName: PickOne\n*DefaultJobName: None\n"
        "*JobName None: \"\"\n*CloseUI: *JobName\n*CustomJobName True: \"\"\n"
        "*ParamCustomJobName Text: 1 string 0 32\n*CloseGroup: General\n"
        "*UIConstraints: *Duplex DuplexNoTumble *PageSize Letter\n"
        "*VariablePaperSize: True\n*CustomPageSize True: \"\"\n*ParamCustomPageSize Width: 1 points 36 1000\n"
        "*ParamCustomPageSize Height: 2 points 36 1000\n*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
        "*ParamCustomPageSize HeightOffset: 4 points 0 0\n*ParamCustomPageSize Orientation: 5 int 0 0\n"
        "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n*ImageableArea Letter: \"0 0 612 792\"\n"
        "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n*PaperDimension Letter: \"612 792\"\n";
    const std::string path = (QDir::tempPath() + QStringLiteral("/orv-marks.ppd")).toStdString();
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs(text.c_str(), file);
    std::fclose(file);
    PpdHandle ours(ppdOpenFile(path.c_str()));
    PpdHandle theirs(ppdOpenFile(path.c_str()));
    std::remove(path.c_str());
    ASSERT_TRUE(ours && theirs);
    const std::vector<std::pair<const char*, std::vector<const char*>>> choices = {
        {"PageSize", {"A4", "Letter", "letter", "Custom.200x300", "Custom", "B5"}},
        {"PageRegion", {"A4", "Letter", "a4"}},
        {"InputSlot", {"Auto", "Tray1"}},
        {"inputslot", {"tray1"}},
        {"ManualFeed", {"True", "False", "true"}},
        {"Duplex", {"None", "DuplexNoTumble", "Nowhere"}},
        {"Bins", {"B1", "B2"}},
        {"Resolution", {"300dpi", "600dpi"}},
        {"JobName", {"None", "Custom.Report", "Custom.Other words", "{Text=Braced}"}},
        {"NoSuchOption", {"A4"}}};
    std::mt19937 random(3);
    for (int i = 0; i < 3000; ++i) {
        // One mark, or a run of up to six marked together.
        const bool run = i % 2 == 1;
        std::vector<std::pair<QByteArray, QByteArray>> marks;
        for (std::size_t n = run ? 1 + random() % 6 : 1; marks.size() < n;) {
            const auto& [option, values] = choices[random() % choices.size()];
            marks.emplace_back(option, values[random() % values.size()]);
        }
        if (run)
            markChoices(ours.get(), marks);
        else
            markChoice(ours.get(), QString::fromLatin1(marks[0].first), QString::fromLatin1(marks[0].second));
        std::string asked;
        for (const auto& [option, choice] : marks) {
            ppdMarkOption(theirs.get(), option.constData(), choice.constData());
            asked += " " + option.toStdString() + "=" + choice.toStdString();
        }
        ASSERT_EQ(marksOf(ours.get()), marksOf(theirs.get())) << i << asked;
        ASSERT_EQ(ppdConflicts(ours.get()), ppdConflicts(theirs.get())) << i;
    }
}

// The model PPDs, each installed option's every choice marked in turn.
TEST(InstallableConflicts, SameAsLibcupsOnTheModels)
{
    for (const char* model : {"orvalin-cirra-c5260.ppd", "orvalin-cirra-p4550.ppd", "jxmevo-lumo-m3040.ppd",
                              "dalmorin-vesta-c2630.ppd"}) {
        PpdHandle ppd = openModel(model);
        ASSERT_TRUE(ppd) << model;
        expectLibcupsAnswers(ppd.get(), model);
        std::mt19937 random(5);
        for (int marks = 0; marks < 20; ++marks) {
            markRandomly(ppd.get(), random);
            expectLibcupsAnswers(ppd.get(), model);
        }
    }
    EXPECT_TRUE(installableConflicts(nullptr, nullptr).empty());
}

} // namespace
} // namespace orv::ppd
