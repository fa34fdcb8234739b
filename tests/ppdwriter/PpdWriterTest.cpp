// The privileged writer's checks: its command line and which choices a
// queue's PPD lets it write.

#include "common/Ppd.h"
#include "ppdwriter/PpdWriter.h"

#include "tests/settings/support/QueuePpds.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace orv::ppdwriter {
namespace {

struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    std::string reason; // empty: accepted
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseArguments : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseArguments, QueueThenPairs)
{
    const ParseCase& c = GetParam();
    auto parsed = parseWriterArguments(c.args);
    if (c.reason.empty()) {
        ASSERT_TRUE(std::holds_alternative<WriterRequest>(parsed));
        const WriterRequest& request = std::get<WriterRequest>(parsed);
        EXPECT_EQ(request.queue, c.args[0]);
        ASSERT_EQ(request.choices.size(), c.args.size() - 1);
        EXPECT_EQ(request.choices.back().keyword + "=" + request.choices.back().choice, c.args.back());
    } else {
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), c.reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseArguments,
    ::testing::Values(
        ParseCase{"pairs", {"office", "Option17=True", "Option18=HardDisk"}, ""},
        ParseCase{"choice_with_equals", {"office", "Option18=a=b"}, ""},
        ParseCase{"nothing", {}, "usage: orvPPDWrite_E QUEUE KEYWORD=CHOICE..."},
        ParseCase{"queue_alone", {"office"}, "usage: orvPPDWrite_E QUEUE KEYWORD=CHOICE..."},
        ParseCase{"no_equals", {"office", "Option17"}, "\"Option17\" is not KEYWORD=CHOICE"},
        ParseCase{"no_keyword", {"office", "=True"}, "\"=True\" is not KEYWORD=CHOICE"},
        ParseCase{"no_choice", {"office", "Option17="}, "\"Option17=\" is not KEYWORD=CHOICE"},
        ParseCase{"empty_queue", {"", "Option17=True"}, "no queue is named \"\""},
        ParseCase{"control_bytes_kept_off_the_line", {"office", "Opt\nion"}, "\"Opt?ion\" is not KEYWORD=CHOICE"},
        ParseCase{"long_queue", {std::string(128, 'q'), "Option17=True"},
                  "no queue is named \"" + std::string(128, 'q') + "\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    std::vector<InstallableChoice> choices;
    const char* reason; // empty: written
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class InstallableChoices : public ::testing::TestWithParam<ChoiceCase> {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir("orvwriterppd");
        test::QueuePpdSpec spec;
        spec.installable = true;
        const std::string path = s_dir->write("q.ppd", test::queuePpdText(spec));
        s_ppd = new PpdHandle(openPpdWithDefaults(path.c_str()));
    }
    static void TearDownTestSuite()
    {
        delete s_ppd;
        delete s_dir;
    }
    static inline test::TempDir* s_dir = nullptr;
    static inline PpdHandle* s_ppd = nullptr;
};

TEST_P(InstallableChoices, OnlyChoicesOfTheInstallableGroup)
{
    ASSERT_TRUE(*s_ppd);
    EXPECT_EQ(refusedChoices(s_ppd->get(), GetParam().choices), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallableChoices,
    ::testing::Values(
        ChoiceCase{"every_kind", {{"Option17", "True"}, {"Option18", "HardDisk"}, {"Option19", "Fin1"}}, ""},
        ChoiceCase{"job_option", {{"Option17", "True"}, {"Duplex", "DuplexTumble"}},
                   "\"Duplex\" is no installable option of the queue"},
        ChoiceCase{"unknown_option", {{"Option99", "True"}}, "\"Option99\" is no installable option of the queue"},
        ChoiceCase{"keyword_in_another_case", {{"option17", "True"}},
                   "\"option17\" is no installable option of the queue"},
        ChoiceCase{"unknown_choice", {{"Option18", "Tape"}}, "\"Tape\" is no choice of \"Option18\""},
        ChoiceCase{"choice_text_not_keyword", {{"Option18", "Hard Disk"}}, "\"Hard Disk\" is no choice of \"Option18\""},
        ChoiceCase{"twice", {{"Option17", "True"}, {"Option17", "False"}}, "\"Option17\" is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallableChoicesWithoutGroup, EveryPairRefused)
{
    test::TempDir dir("orvwriterppd");
    const std::string path = dir.write("q.ppd", test::queuePpdText({}));
    PpdHandle ppd = openPpdWithDefaults(path.c_str());
    ASSERT_TRUE(ppd);
    EXPECT_EQ(refusedChoices(ppd.get(), {{"Option17", "True"}}), "\"Option17\" is no installable option of the queue");
    EXPECT_EQ(firstChoiceNotDefault(ppd.get(), {{"Option17", "False"}}), "Option17=False");
}

} // namespace
} // namespace orv::ppdwriter
