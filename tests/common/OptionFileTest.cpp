/*
 * Tests the readers of KEY=value option files. The core lookup takes an open descriptor, keeps the
 * first line whose key matches and cuts its value to the caller's limit. SettingsFile wraps that
 * lookup for a job: it reads the file once, at the first lookup, and ignores a file over
 * kSettingsFileLimit. Three more readers are tested: readOptionFileValues gathers every value of a
 * key, and the path-based readers refuse anything but regular files. The file also tests
 * settingsFilePath, which keeps user and queue names inside the data root, and ppdBaseName, which
 * takes a queue name from a PPD path.
 */
#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/OptionFile.h"
#include "common/PathCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv {
namespace {

// One MiB, far above every value in the table (the longest is 10000 bytes), so cases with the
// default limit are never cut.
constexpr std::size_t kWhole = std::size_t(1) << 20;

struct LookupCase {
    const char* name;
    std::string content;
    std::string key;
    std::optional<std::string> expected;
    std::size_t maxBytes = kWhole;
    friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }
};

std::string longLine(char fill, std::size_t n)
{
    return std::string(n, fill);
}

// A line matches only if it starts with the key followed at once by '='. The first such line
// decides, even when its value is empty, and an empty value reads as no value. Everything after
// the first '=' is kept byte for byte, CR and NUL included. Text further along a long line is
// never a line of its own. For example, ValueCutToTheLimit keeps the first 1023 of 70000 bytes and
// never reaches the second line.
const LookupCase kLookupCases[] = {
    {"FirstOfDuplicateKeysWins", "JobDate=false\nJobDate=true\n", "JobDate", "false"},
    {"ValueKeepsEqualsSigns", "CustomJobName=a=b==c\n", "CustomJobName", "a=b==c"},
    {"EmptyValueIsNoValue", "CustomJobName=\n", "CustomJobName", std::nullopt},
    {"EmptyFirstValueHidesLaterLine", "AccessCode=\nAccessCode=1234\n", "AccessCode", std::nullopt},
    {"KeyCaseMatters", "customjobname=x\n", "CustomJobName", std::nullopt},
    {"BlankBeforeEqualsDoesNotMatch", "CustomJobName =x\n", "CustomJobName", std::nullopt},
    {"LeadingBlankDoesNotMatch", " CustomJobName=x\n", "CustomJobName", std::nullopt},
    {"CarriageReturnKept", "AccessCode=1234\r\n", "AccessCode", "1234\r"},
    {"LastLineWithoutNewline", "A=1\nAccessCode=9876", "AccessCode", "9876"},
    {"ValueBlanksKept", "EMailNotification=  a b  \n", "EMailNotification", "  a b  "},
    {"PrefixKeyDoesNotMatch", "JobDateX=1\nJob=2\n", "JobDate", std::nullopt},
    {"LongerKeyDoesNotMatchShorter", "JobDate=1\n", "Job", std::nullopt},
    {"LineWithoutEqualsMatchesNothing", "AccessCode\nAccessCode=5\n", "AccessCode", "5"},
    {"MissingKey", "A=1\nB=2\n", "C", std::nullopt},
    {"EmptyFile", "", "A", std::nullopt},
    {"KeyInsideLongLineIsNotMatched", longLine('x', 10000) + "AccessCode=1\nB=2\n", "AccessCode", std::nullopt},
    {"KeyAfterLongLine", longLine('y', 10000) + "\nAccessCode=4321\n", "AccessCode", "4321"},
    {"LongValueWhole", "CustomJobName=" + longLine('z', 10000) + "\n", "CustomJobName", longLine('z', 10000)},
    {"NulBytesInValueKept", std::string("K=a\0b\n", 6), "K", std::string("a\0b", 3)},
    {"WantedKeyWithEqualsNeverMatches", "A=B=C\n", "A=B", std::nullopt},
    // The caller's limit bounds what is kept of the first match, never what is matched.
    {"ValueCutToTheLimit", "CustomJobName=" + longLine('v', 70000) + "\nCustomJobName=x\n", "CustomJobName",
     longLine('v', 1023), 1023},
    {"ValueAtTheLimitWhole", "AccessCode=1234\n", "AccessCode", "1234", 4},
    {"ShorterValueUnchanged", "AccessCode=12\nB=3\n", "AccessCode", "12", 1023},
    {"LimitDoesNotCutOtherLines", longLine('w', 70000) + "AccessCode=9\nAccessCode=7\n", "AccessCode", "7", 8},
    {"CutAtTheLimitLastLine", "A=1\nK=abcdef", "K", "abc", 3},
};

// The lookup on an open file, as the settings file and the fuzzer use it.
std::optional<std::string> lookUp(const std::string& path, std::string_view key, std::size_t maxBytes)
{
    // Checks the file opened but goes on either way, so a failed open still reaches the reader and
    // the value comparison.
    UniqueFd fd(openReadOnly(path));
    EXPECT_TRUE(fd);
    return readOptionFileValue(fd.get(), key, maxBytes);
}

class OptionFileLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(OptionFileLookup, FindsFirstLineOfKey)
{
    const LookupCase& c = GetParam();
    test::TempDir dir;
    std::string path = dir.write("queue.cfg", c.content);
    EXPECT_EQ(lookUp(path, c.key, c.maxBytes), c.expected);
    // A job's lookups answer from the file read once, by the same rule.
    EXPECT_EQ(SettingsFile(path, FileOwners(geteuid())).value(c.key, c.maxBytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, OptionFileLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionFile, AValueLongerThanAnyMemoryIsKeptOnlyToTheLimit)
{
    // 16 GiB of value on one line, as a hole: whatever is kept of it must be
    // the caller's limit, read as far as needed and no further.
    test::TempDir dir;
    std::string path = dir.write("huge.cfg", "CustomJobName=");
    // Grows the file to 16 GiB as a hole, so the value is zero bytes up to that size; the test can
    // pass only if the reader stops at 5119 bytes.
    ASSERT_EQ(truncate(path.c_str(), off_t(16) << 30), 0);
    auto value = lookUp(path, "CustomJobName", 5119);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, std::string(5119, '\0'));
}

TEST(OptionFile, ReadErrorGivesNoValueAndSaysWhy)
{
    test::TempDir dir;
    int error = 0;
    UniqueFd directory(::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY));
    // Reading a directory descriptor fails, and the optional out-parameter receives errno, here
    // EISDIR.
    EXPECT_EQ(readOptionFileValue(directory.get(), "A", kWhole, &error), std::nullopt);
    EXPECT_EQ(error, EISDIR);
}

TEST(SettingsFile, MissingFileOrPathGivesNoValueSilently)
{
    test::TempDir dir;
    StringLogger log;
    const FileOwners anyone(geteuid());
    EXPECT_EQ(SettingsFile(dir.str() + "/absent.cfg", anyone, &log).value("A", kWhole), std::nullopt);
    EXPECT_EQ(SettingsFile(dir.str() + "/absent/q.cfg", anyone, &log).value("A", kWhole), std::nullopt);
    EXPECT_EQ(SettingsFile(std::nullopt, anyone, &log).value("A", kWhole), std::nullopt);
    // None of the three cases writes to the log: not a missing file, not a missing directory, not
    // an absent path.
    EXPECT_EQ(log.text(), "");
}

// However many keys a job looks up, the file is read once, at the first
// lookup: the job sees one version of it; the trace still goes before every
// lookup.
TEST(SettingsFile, AJobReadsTheFileOnceAtItsFirstLookup)
{
    test::TempDir dir;
    std::string path = dir.write("q.cfg", "A=1\nB=2\n");
    StringLogger log;
    // The last argument is traced before each lookup, which gives four lines for four calls.
    const SettingsFile file(path, FileOwners(geteuid()), &log, "lookup\n");
    EXPECT_EQ(file.reads(), 0);
    EXPECT_EQ(file.value("A", kWhole), "1");
    // Rewritten after the first lookup; later answers still come from the first read, so B is 2,
    // not 4.
    dir.write("q.cfg", "A=3\nB=4\n");
    EXPECT_EQ(file.value("B", kWhole), "2");
    EXPECT_EQ(file.value("A", kWhole), "1");
    EXPECT_EQ(file.value("C", kWhole), std::nullopt);
    EXPECT_EQ(file.reads(), 1);
    EXPECT_EQ(log.text(), "lookup\nlookup\nlookup\nlookup\n");
    // The next job reads the new file.
    EXPECT_EQ(SettingsFile(path, FileOwners(geteuid())).value("A", kWhole), "3");
}

// A file over the limit is no file: no value for any key, one warning for the
// job, and not a byte of it read. At the limit it is read, once.
TEST(SettingsFile, AFileOverTheLimitIsNoFileWithOneWarning)
{
    test::TempDir dir;
    const struct {
        long long size;
        bool used;
    } cases[] = {{kSettingsFileLimit, true}, {kSettingsFileLimit + 1, false}, {1LL << 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string path = dir.write("q.cfg", "CustomJobName=Big\nB=2\n");
        test::makeSparse(path, static_cast<std::uint64_t>(c.size));
        StringLogger log;
        const SettingsFile file(path, FileOwners(geteuid()), &log);
        // Counts bytes read by this process, so the lookups' cost can be bounded below.
        const std::uint64_t before = test::bytesReadSoFar();
        auto used = [&](const char* value) { return c.used ? std::optional<std::string>(value) : std::nullopt; };
        EXPECT_EQ(file.value("CustomJobName", kWhole), used("Big"));
        EXPECT_EQ(file.value("B", kWhole), used("2"));
        EXPECT_EQ(file.value("Absent", kWhole), std::nullopt);
        EXPECT_EQ(file.value("CustomJobName", kWhole), used("Big"));
        const std::uint64_t read = test::bytesReadSoFar() - before;
        // A used file may cost its size plus one 4096-byte margin; an ignored one at most 4096, so
        // its content is never read.
        EXPECT_LE(read, c.used ? static_cast<std::uint64_t>(c.size) + 4096 : 4096);
        // The warning appears once per SettingsFile, however many keys are asked.
        EXPECT_EQ(log.text(), c.used ? "" : "WARNING: Ignoring settings file \"" + path + "\": larger than 16 MiB\n");
        EXPECT_LE(file.reads(), 1);
    }
}

TEST(OptionFile, AllValuesOfAKeyInFileOrder)
{
    test::TempDir dir;
    // Empty values count; a CR stays; a key inside a long line or with another
    // case is no line of the key; the last line may lack its newline.
    std::string path = dir.write("q.cfg", "CustomWatermarkStore=A=1 2\nOther=x\nCustomWatermarkStore=\n" +
                                              longLine('w', 9000) + "CustomWatermarkStore=no\n"
                                              "customwatermarkstore=no\nCustomWatermarkStore=B\r\n"
                                              "CustomWatermarkStore=C");
    // Of the key's lines, the long-line copy and the lower-case copy drop out; the empty value and
    // the CR stay, giving four values in file order.
    EXPECT_EQ(readOptionFileValues(path, "CustomWatermarkStore"),
              (std::vector<std::string>{"A=1 2", "", "B\r", "C"}));
    EXPECT_TRUE(readOptionFileValues(path, "Absent").empty());
    EXPECT_TRUE(readOptionFileValues(dir.str() + "/absent.cfg", "Other").empty());
    // A wanted key holding '=' matches no line, even though "Other=x=..." is not in the file.
    EXPECT_TRUE(readOptionFileValues(path, "Other=x").empty());
}

// The application's readers by path take regular files only: a FIFO would
// hold the open, a link to a device would be read without end.
TEST(OptionFile, ReadersByPathTakeRegularFilesOnly)
{
    test::TempDir dir;
    const std::string fifo = dir.str() + "/fifo.cfg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = dir.str() + "/zero.cfg";
    fs::create_symlink("/dev/zero", device);
    const std::string linked = dir.str() + "/linked.cfg";
    fs::create_symlink(dir.write("real.cfg", "A=1\n"), linked);
    for (const std::string& path : {fifo, device, dir.str()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(readOptionFileValue(path, "A"), std::nullopt);
        EXPECT_TRUE(readOptionFileValues(path, "A").empty());
    }
    EXPECT_EQ(readOptionFileValue(linked, "A"), "1");
}

struct PathCase {
    const char* name;
    std::string user;
    std::string queue;
    std::optional<std::string> expected;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

// The path is root/user/queue.cfg. A user or queue that is empty, ".", "..", or holds '/' or NUL
// is refused, while dots inside a name are fine. The length cases: "/root/u/" (8 bytes) plus 243 q
// plus ".cfg" (4) makes 255 bytes and fits; a 244th q makes 256 and is refused.
const PathCase kPathCases[] = {
    {"Plain", "alice", "Office", "/root/alice/Office.cfg"},
    {"EmptyUser", "", "Office", std::nullopt},
    {"DotUser", ".", "Office", std::nullopt},
    {"DotDotUser", "..", "Office", std::nullopt},
    {"SlashInUser", "../../etc", "Office", std::nullopt},
    {"SlashInQueue", "alice", "x/../../y", std::nullopt},
    {"DotDotQueue", "alice", "..", std::nullopt},
    {"EmptyQueue", "alice", "", std::nullopt},
    {"NulInUser", std::string("al\0ice", 6), "Office", std::nullopt},
    {"DotsInsideNameAreFine", "a.b", "Off..ice", "/root/a.b/Off..ice.cfg"},
    {"PathOf255BytesFits", "u", std::string(243, 'q'), "/root/u/" + std::string(243, 'q') + ".cfg"},
    {"PathOver255BytesRefused", "u", std::string(244, 'q'), std::nullopt},
};

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, StaysInsideTheDataRoot)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(settingsFilePath("/root", c.user, c.queue), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsPath, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BaseNameCase {
    const char* name;
    const char* ppd;
    std::optional<std::string> expected;
    friend void PrintTo(const BaseNameCase& c, std::ostream* os) { *os << c.name; }
};

// Each case logs the PPD line once when a path is given; a null PPD gives no name and no log.
// /tmp/x.y/Office.ppd gives x, and a trailing slash or a name that starts with a dot gives the
// empty string.
const BaseNameCase kBaseNameCases[] = {
    {"QueuePpd", "/etc/cups/ppd/Office.ppd", "Office"},
    {"NoDot", "/etc/cups/ppd/Office", "Office"},
    {"DotInDirectory", "/tmp/x.y/Office.ppd", "x"},
    {"RelativeName", "Office.ppd", "Office"},
    {"TrailingSlash", "/etc/cups/ppd/", ""},
    {"HiddenFile", "/etc/.hidden", ""},
    {"Unset", nullptr, std::nullopt},
};

class PpdBaseName : public ::testing::TestWithParam<BaseNameCase> {};

TEST_P(PpdBaseName, ScansToFirstDotOfLastComponent)
{
    const BaseNameCase& c = GetParam();
    StringLogger log;
    EXPECT_EQ(ppdBaseName(c.ppd, log), c.expected);
    EXPECT_EQ(log.text(), c.ppd ? "PPD: " + std::string(c.ppd) + "\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Table, PpdBaseName, ::testing::ValuesIn(kBaseNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PpdBaseName, NameHoldsAtMost255Bytes)
{
    StringLogger log;
    // A 400-byte name before .ppd is cut to its first 255 bytes.
    std::string ppd = "/" + std::string(400, 'n') + ".ppd";
    EXPECT_EQ(ppdBaseName(ppd.c_str(), log), std::string(255, 'n'));
}

} // namespace
} // namespace orv
