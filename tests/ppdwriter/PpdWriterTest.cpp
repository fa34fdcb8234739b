// The privileged writer's checks: its command line, which choices a queue's
// PPD lets it write, the PPD it makes and what it takes for its upload cut
// short, the queue's lock and the run's folder of temporary files.

#include "common/Ppd.h"
#include "ppdwriter/Deadline.h"
#include "ppdwriter/PpdWriter.h"
#include "ppdwriter/QueueLock.h"

#include "tests/settings/support/QueuePpds.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::ppdwriter {
namespace {

// One command line for parseWriterArguments and the outcome it must give: an empty reason means
// the line is accepted, otherwise the exact refusal text.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    std::string reason; // empty: accepted
};

// gtest finds this overload and prints a failing case by its name rather than by its arguments,
// which may hold control bytes or 128-byte names.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseArguments : public ::testing::TestWithParam<ParseCase> {};

// An accepted line has the queue first and one choice per later argument; only the last pair is
// rebuilt as keyword "=" choice, and it must equal its argument byte for byte.
TEST_P(ParseArguments, QueueThenPairs)
{
    const ParseCase& c = GetParam();
    auto parsed = parseWriterArguments(c.args);
    if (c.reason.empty()) {
        ASSERT_TRUE(std::holds_alternative<WriterRequest>(parsed));
        const WriterRequest& request = std::get<WriterRequest>(parsed);
        EXPECT_EQ(request.queue, c.args[0]);
        // One choice per pair: none may be dropped or merged, or the last choice would not line up
        // with the last argument.
        ASSERT_EQ(request.choices.size(), c.args.size() - 1);
        EXPECT_EQ(request.choices.back().keyword + "=" + request.choices.back().choice, c.args.back());
    } else {
        // A refused line yields the message string in the variant, compared in full.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), c.reason);
    }
}

// The name lambda turns each case's name into the test's suffix, so names must stay letters,
// digits and underscores. The cases set the length limit: 127 bytes of queue name are taken and
// 128 refused. The newline inside "Opt\nion" comes back as '?' in the message, so the refusal is
// printed on one line.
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
                  "no queue is named \"" + std::string(128, 'q') + "\""},
        // Names the scheduler takes, odd as they look, are the queue's.
        ParseCase{"longest_queue", {std::string(127, 'q'), "Option17=True"}, ""},
        ParseCase{"dots_alone", {"..", "Option17=True"}, ""},
        ParseCase{"utf8_and_at", {"B\xc3\xbcro@2.OG", "Option17=True"}, ""},
        ParseCase{"queue_with_slash", {"../office", "Option17=True"},
                  "\"../office\" cannot name a queue: it holds a blank, a control character or one of / \\ ? ' \" #"},
        ParseCase{"queue_attribute", {"office", "Option17=True", "printer-is-shared=false"},
                  "\"printer-is-shared\" is refused: lpadmin takes it for more than a PPD option's default"},
        ParseCase{"keyword_libcups_maps", {"office", "Option17=True", "Sides=two-sided-long-edge"},
                  "\"Sides\" is refused: libcups takes it for other options of the PPD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs checked against a PPD that has an installable group; reason is refusedChoices' exact text,
// or empty when every pair may be written.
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
    // One PPD serves every case. It is written from queuePpdText with installable set, then opened
    // with its defaults, and it stays open until TearDownTestSuite.
    static void SetUpTestSuite()
    {
        s_dir = new test::TempDir("orvwriterppd");
        test::QueuePpdSpec spec;
        spec.installable = true;
        const std::string path = s_dir->write("q.ppd", test::queuePpdText(spec));
        s_ppd = new PpdHandle(openPpdWithDefaults(path.c_str()));
    }
    // The handle is deleted before the folder that holds its file.
    static void TearDownTestSuite()
    {
        delete s_ppd;
        delete s_dir;
    }
    // The suite hooks are static, so the folder and the handle live in static pointers that
    // outlast each parameter instance.
    static inline test::TempDir* s_dir = nullptr;
    static inline PpdHandle* s_ppd = nullptr;
};

TEST_P(InstallableChoices, OnlyChoicesOfTheInstallableGroup)
{
    // A PPD that failed to open stops the case here, rather than handing refusedChoices a handle
    // with no file.
    ASSERT_TRUE(*s_ppd);
    EXPECT_EQ(refusedChoices(s_ppd->get(), GetParam().choices), GetParam().reason);
}

// Duplex is in the PPD but outside the installable group, so it is refused. "option17" shows
// keywords match with case. "Hard Disk" shows a choice must be the choice keyword, not other text.
// A keyword given twice is refused even with two different choices.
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

// The default spec has no installable group, so even Option17 is refused. firstChoiceNotDefault
// then reports the pair as KEYWORD=CHOICE.
TEST(InstallableChoicesWithoutGroup, EveryPairRefused)
{
    test::TempDir dir("orvwriterppd");
    const std::string path = dir.write("q.ppd", test::queuePpdText({}));
    PpdHandle ppd = openPpdWithDefaults(path.c_str());
    ASSERT_TRUE(ppd);
    EXPECT_EQ(refusedChoices(ppd.get(), {{"Option17", "True"}}), "\"Option17\" is no installable option of the queue");
    EXPECT_EQ(firstChoiceNotDefault(ppd.get(), {{"Option17", "False"}}), "Option17=False");
}

// What lpadmin takes for a queue attribute (or turns into one), in any case,
// and names that only look alike.
TEST(LpadminTakesForMore, QueueAttributesNotPpdOptions)
{
    // Mixed-case entries such as Printer-Is-Shared, Copies-DEFAULT, RAW and Protocol pin that this
    // match ignores case.
    for (const char* keyword :
         {"printer-is-shared", "Printer-Is-Shared", "printer-error-policy", "printer-op-policy", "printer-info",
          "printer-state-reasons", "requesting-user-name-allowed", "requesting-user-name-denied", "number-up-default",
          "job-sheets-default", "Copies-DEFAULT", "media-supported", "job-k-limit", "job-quota-period",
          "job-password", "marker-levels", "ppd-name", "auth-info-required", "device-uri", "port-monitor", "protocol",
          "Protocol", "cupsIPPSupplies", "cupssnmpsupplies", "document-format", "raw", "RAW", "compression",
          "queued-job-count", "member-uris", "include-schemes", "exclude-schemes"})
        EXPECT_TRUE(lpadminTakesForMore(keyword)) << keyword;
    // Look-alikes must not match: names sharing a start ("printer", "port", "ProtocolCard",
    // "Raw2") or an end ("OptionDefault", "default") with a refused name.
    for (const char* keyword : {"Option17", "InstalledMemory", "PrinterHDD", "printer", "JobLog", "Job_Log",
                                "OptionDefault", "default", "Raw2", "ProtocolCard", "port", "Duplexer"})
        EXPECT_FALSE(lpadminTakesForMore(keyword)) << keyword;
}

// What cupsMarkOptions takes for other options of the PPD, in any case, and
// the PPD options those become, which are the queue's own.
TEST(LibcupsMapsKeyword, JobOptionNamesNotPpdOptions)
{
    // "media"/"Media" and "sides"/"SIDES" pin that this match ignores case.
    for (const char* keyword :
         {"media", "Media", "sides", "SIDES", "output-bin", "output-mode", "print-quality", "resolution", "Resolution",
          "multiple-document-handling", "finishings", "print-color-mode", "mirror", "APPrinterPreset",
          "apprinterpreset"})
        EXPECT_TRUE(libcupsMapsKeyword(keyword)) << keyword;
    // "side" and "media2" differ from refused names by one character and must pass. The PPD
    // keywords the refused names become (PageSize, Duplex, OutputBin, MirrorPrint) stay allowed.
    for (const char* keyword : {"PageSize", "Duplex", "OutputBin", "MediaType", "MirrorPrint", "Collate", "side",
                                "media2", "InstalledMedia", "Option17"})
        EXPECT_FALSE(libcupsMapsKeyword(keyword)) << keyword;
}

// The same PPD before and after asking Option17=True and Option18=HardDisk. Only those two default
// lines differ, and DefaultDuplex stays None in both.
const std::string kBefore = "*PPD-Adobe: \"4.3\"\n*DefaultOption17: False\n*DefaultOption18: None\n"
                            "*DefaultDuplex: None\n*% End\n";
const std::string kAsked = "*PPD-Adobe: \"4.3\"\n*DefaultOption17: True\n*DefaultOption18: HardDisk\n"
                           "*DefaultDuplex: None\n*% End\n";

// Replaces each '\n' with "\r\n". The search resumes at at+2, past the '\n' just inserted, or it
// would find that one again forever. For "a\nb\n": at=1 gives "a\r\nb\n", the search from 3 finds
// 4, giving "a\r\nb\r\n", and the search from 6 ends.
std::string crlf(std::string text)
{
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\r\n");
    return text;
}

// The PPD text before the request and the text withDefaults must make from it.
struct DefaultsCase {
    const char* name;
    std::string before;
    std::string made;
};

void PrintTo(const DefaultsCase& c, std::ostream* os)
{
    *os << c.name;
}

class NewDefaults : public ::testing::TestWithParam<DefaultsCase> {};

// Only the *Default lines of the pairs given change, each to its choice as
// lpadmin writes it; every other byte stays, line ends included.
TEST_P(NewDefaults, OnlyTheAskedDefaultLines)
{
    // Every case asks the same two pairs, so only the Option17 and Option18 lines may change.
    EXPECT_EQ(withDefaults(GetParam().before, {{"Option17", "True"}, {"Option18", "HardDisk"}}), GetParam().made);
}

// The whole matched line is rewritten, so "*DefaultOption17 : False" loses its blank. Every line
// for the keyword changes, not just the first. "*DefaultOption17X" is another keyword and stays. A
// last line without an end still changes. A text with no default line comes back as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewDefaults,
    ::testing::Values(DefaultsCase{"asked_defaults", kBefore, kAsked},
                      DefaultsCase{"crlf_kept", crlf(kBefore), crlf(kAsked)},
                      DefaultsCase{"cr_alone_kept", "*DefaultOption17: False\r*X: 1\r",
                                   "*DefaultOption17: True\r*X: 1\r"},
                      DefaultsCase{"last_line_without_end", "*A: 1\n*DefaultOption17: False",
                                   "*A: 1\n*DefaultOption17: True"},
                      DefaultsCase{"blank_before_the_colon", "*DefaultOption17 : False\n", "*DefaultOption17: True\n"},
                      DefaultsCase{"every_such_line", "*DefaultOption17: False\n*DefaultOption17: X\n",
                                   "*DefaultOption17: True\n*DefaultOption17: True\n"},
                      DefaultsCase{"longer_keyword_kept", "*DefaultOption17X: False\n", "*DefaultOption17X: False\n"},
                      DefaultsCase{"no_default_line", "*A: 1\n\n", "*A: 1\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the queue's PPD holds after the upload, and whether cutShortOf must take it for a cut-short
// copy of kAsked.
struct CutCase {
    const char* name;
    std::string after;
    bool cut;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class UploadCutShort : public ::testing::TestWithParam<CutCase> {};

// A PPD cut short on its way is the uploaded one's start; whatever else
// differs, another program changed (and is left as it is).
TEST_P(UploadCutShort, OnlyTheUploadedStart)
{
    EXPECT_EQ(cutShortOf(kAsked, GetParam().after), GetParam().cut);
}

// A proper start of kAsked counts as cut: inside a line, at a line end, or empty, since the empty
// text starts every text. The whole text does not count, nor kBefore, a changed default, an added
// line or a missing first line.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadCutShort,
    ::testing::Values(CutCase{"whole", kAsked, false}, CutCase{"whole_in_crlf", crlf(kAsked), false},
                      CutCase{"in_a_line", kAsked.substr(0, 60), true},
                      CutCase{"at_a_line_end", kAsked.substr(0, kAsked.find("*DefaultDuplex")), true},
                      CutCase{"empty", "", true}, CutCase{"before_the_upload", kBefore, false},
                      CutCase{"another_default_changed_after",
                              "*PPD-Adobe: \"4.3\"\n*DefaultOption17: True\n*DefaultOption18: HardDisk\n"
                              "*DefaultDuplex: DuplexTumble\n",
                              false},
                      CutCase{"line_added", kAsked + "*cupsIPPSupplies: False\n", false},
                      CutCase{"line_lost", kAsked.substr(kAsked.find('\n') + 1), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every installable option of every model PPD, with each of its choices, is
// a request the writer takes.
TEST(ModelPpds, EveryInstallableChoiceIsTaken)
{
    // Stays false when no model PPD has an installable option, so an empty or wrong folder fails
    // the test instead of passing with nothing checked.
    bool anyOption = false;
    // Only ".ppd" entries of the folder named by ORV_TEST_MODEL_PPDS are opened; other files are
    // skipped.
    for (const auto& entry : std::filesystem::directory_iterator(ORV_TEST_MODEL_PPDS)) {
        if (entry.path().extension() != ".ppd")
            continue;
        SCOPED_TRACE(entry.path().string());
        PpdHandle ppd = openPpdWithDefaults(entry.path().c_str());
        ASSERT_TRUE(ppd);
        // Walks libcups's ppd_file_t directly: only top-level groups named "InstallableOptions"
        // are looked at, and their subgroups are not visited.
        for (int g = 0; g < ppd->num_groups; ++g) {
            const ppd_group_t& group = ppd->groups[g];
            if (std::strcmp(group.name, "InstallableOptions") != 0)
                continue;
            for (int o = 0; o < group.num_options; ++o) {
                const ppd_option_t& option = group.options[o];
                for (int c = 0; c < option.num_choices; ++c) {
                    // Each choice takes the command-line path, parsed as one argument and then
                    // checked against the same PPD, so the parser and the check must both accept
                    // every real keyword and choice. A parse refusal is printed with the failure.
                    const std::string pair = std::string(option.keyword) + "=" + option.choices[c].choice;
                    auto parsed = parseWriterArguments({"office", pair});
                    ASSERT_TRUE(std::holds_alternative<WriterRequest>(parsed)) << std::get<std::string>(parsed);
                    EXPECT_EQ(refusedChoices(ppd.get(), std::get<WriterRequest>(parsed).choices), "") << pair;
                    anyOption = true;
                }
            }
        }
    }
    EXPECT_TRUE(anyOption);
}

// A queue's lock: one per queue name as the scheduler compares them (without
// regard to ASCII case), a file name whatever the queue's name.
TEST(QueueLock, OneNamePerQueue)
{
    // Queue names differing only in ASCII case share one lock. Names differing in a byte outside
    // ASCII get two locks.
    EXPECT_EQ(queueLockName("Office"), queueLockName("office"));
    EXPECT_NE(queueLockName("office"), queueLockName("office2"));
    EXPECT_NE(queueLockName("B\xc3\xbcro"), queueLockName("B\xc3\x9cro"));
    // Whatever the queue name, including "..", 127 non-ASCII bytes or a slash, the lock name is 16
    // lowercase hex digits followed by ".lock", 21 bytes in all, with no '/' in it.
    for (const std::string& queue : {std::string(".."), std::string(127, '\xc3'), std::string("a/b")}) {
        const std::string name = queueLockName(queue);
        EXPECT_EQ(name.size(), 21u) << name;
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u) << name;
        EXPECT_TRUE(name.ends_with(".lock")) << name;
    }
}

// The lock is taken only in a folder of the writer's own that no one else
// may enter, from a regular file of its own, neither reached through a link:
// otherwise another account could hold it or have it made elsewhere.
TEST(QueueLock, OnlyInAFolderOfItsOwn)
{
    namespace fs = std::filesystem;
    test::TempDir dir("orvwriterlock");
    {
        // A folder not yet there is made with mode 0700, and the lock is a regular file in it
        // named by queueLockName.
        const QueueLock lock(dir.str() + "/made", "office");
        EXPECT_TRUE(lock.held()) << lock.problem();
        EXPECT_EQ(fs::status(dir.str() + "/made").permissions(), fs::perms::owner_all);
        EXPECT_TRUE(fs::is_regular_file(dir.str() + "/made/" + queueLockName("office")));
    }
    // "open" (0733) lets others write into it.
    fs::create_directory(dir.path() / "open");
    fs::permissions(dir.path() / "open", fs::perms(0733));
    // "linked" is a link to the good folder.
    fs::create_directory_symlink(dir.path() / "made", dir.path() / "linked");
    // "planted" copies the good folder's attributes and is set to 0700, but its lock name is a
    // link to a file outside it.
    fs::create_directory(dir.path() / "planted", dir.path() / "made");
    fs::permissions(dir.path() / "planted", fs::perms(0700));
    test::writeFile(dir.str() + "/elsewhere", "");
    fs::create_symlink(dir.path() / "elsewhere", dir.path() / "planted" / queueLockName("office"));
    // Each of the three folders must be refused with a non-empty problem.
    for (const char* folder : {"open", "linked", "planted"}) {
        SCOPED_TRACE(folder);
        const QueueLock lock(dir.str() + "/" + folder, "office");
        EXPECT_FALSE(lock.held());
        EXPECT_NE(lock.problem(), "");
    }
}

// The run's folder: TMPDIR names it while it lives (so libcups's and
// lpadmin's copies go there); at its end it is gone with more files than one
// read of the folder lists, and TMPDIR has its former value again.
TEST(TempFolder, GoesWithItsFilesAndGivesTmpdirBack)
{
    namespace fs = std::filesystem;
    test::TempDir parent("orvwritertemp");
    // TMPDIR gets a known former value so its return can be checked. It is unset at the end so
    // later tests don't inherit it.
    setenv("TMPDIR", "/former", 1);
    std::string path;
    {
        // While this object lives, TMPDIR names its folder, which has mode 0700.
        const TempFolder folder(parent.str());
        ASSERT_TRUE(folder.made());
        path = folder.path();
        EXPECT_EQ(std::getenv("TMPDIR"), path);
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
        // 300 files, more than one read of the folder lists, so the folder is only gone if its
        // removal handles a longer listing.
        for (int i = 0; i < 300; ++i)
            test::writeFile(path + "/copy-of-the-queue-ppd-" + std::to_string(i), "*PPD-Adobe: \"4.3\"\n");
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_STREQ(std::getenv("TMPDIR"), "/former");
    unsetenv("TMPDIR");
}

} // namespace
} // namespace orv::ppdwriter
