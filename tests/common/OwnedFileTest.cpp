// Which of a user's files the filters read: fixtures of special files, links
// and files or directories of other accounts.

#include "common/Consent.h"
#include "common/Logger.h"
#include "common/OptionFile.h"
#include "common/OwnedFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

namespace fs = std::filesystem;

// Byte limit passed to every value() call; every value read in this file is far shorter, so the
// limit never cuts one.
constexpr std::size_t kLimit = 1023;
// Ids of two accounts that need not exist: root may give files to any id.
constexpr uid_t kAlice = 61001;
// Stands for the other account; 61002 is the id the expected warnings quote as "user id 61002".
constexpr uid_t kMallory = 61002;

// A user directory under a temporary data root.
struct UserDir {
    // Each UserDir makes a fresh temporary root, so no case of a loop or table sees another case's
    // files. root is declared before dir because dir is computed from it.
    test::TempDir root{"orvowned"};
    fs::path dir = root.path() / "alice";
    UserDir() { fs::create_directories(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }
};

// lchown changes a symbolic link itself rather than its target, and owner is used for both user
// and group. An ASSERT inside a void helper returns only from the helper, so the calling test goes
// on after the failure is recorded.
void giveTo(const fs::path& path, uid_t owner)
{
    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0) << path;
}

// Each special file or link must be refused before any read, because a FIFO nobody writes or
// /dev/zero would block or never end. The expected log holds exactly one warning per file, even
// though two keys are looked up.
TEST(OwnedFile, SpecialFilesAndLinksGiveNoValueAtOnceWithOneWarning)
{
    UserDir u;
    // Trusts the effective user, so the files the test itself creates count as the user's own and
    // only their type decides.
    const FileOwners owner(geteuid());
    // A FIFO nobody writes would block an open for reading forever; /dev/zero never ends.
    ASSERT_EQ(::mkfifo(u.file("Fifo.cfg").c_str(), 0644), 0);
    // A link to a device is refused as a link: the reason expected for Zero.cfg is "it is a
    // symbolic link", not the file type of its target.
    fs::create_symlink("/dev/zero", u.dir / "Zero.cfg");
    fs::create_directory(u.dir / "Dir.cfg");
    test::writeFile(u.file("Real.cfg"), "A=1\n");
    // Link.cfg points at a readable regular file, so its refusal shows that links are refused
    // whatever they point to.
    fs::create_symlink(u.file("Real.cfg"), u.dir / "Link.cfg");

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"Fifo.cfg", "it is not a regular file"},
        {"Zero.cfg", "it is a symbolic link"},
        {"Dir.cfg", "it is not a regular file"},
        {"Link.cfg", "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StringLogger log;
        const SettingsFile settings(u.file(c.file), owner, &log);
        EXPECT_EQ(settings.value("A", kLimit), std::nullopt);
        EXPECT_EQ(settings.value("B", kLimit), std::nullopt);
        EXPECT_EQ(log.text(),
                  "WARNING: Cannot read settings file \"" + u.file(c.file) + "\": " + c.reason + "\n");
    }
    // Reading the link's target directly, with no logger, gives its value, so the refusals above
    // come from the file type and not from the content.
    EXPECT_EQ(SettingsFile(u.file("Real.cfg"), owner).value("A", kLimit), "1");
}

TEST(OwnedFile, ConsentFileThatIsNoRegularFileIsNoConsent)
{
    // Files made here belong to the effective user. As the message says, the consent reader trusts
    // root's files for a user without an account, so only a root run makes the regular-file
    // control case pass.
    if (geteuid() != 0)
        GTEST_SKIP() << "the consent reader takes root's files for a user without an account; run as root";
    for (bool fifo : {true, false}) {
        UserDir u;
        if (fifo)
            ASSERT_EQ(::mkfifo(u.file("Settings").c_str(), 0644), 0);
        else
            fs::create_symlink("/dev/zero", u.dir / "Settings");
        StringLogger log;
        // A FIFO or a link to /dev/zero counts as no consent (false) instead of blocking, and
        // leaves one warning naming the consent file.
        EXPECT_FALSE(readTelemetryConsent(u.root.str(), "alice", &log));
        EXPECT_EQ(log.text(), "WARNING: Cannot read consent file \"" + u.file("Settings") + "\": " +
                                  (fifo ? "it is not a regular file" : "it is a symbolic link") + "\n");
    }
    UserDir u;
    // Control case: the same path as a regular file containing Telemetry=True gives consent and an
    // empty log.
    test::writeFile(u.file("Settings"), "Telemetry=True\n");
    StringLogger log;
    EXPECT_TRUE(readTelemetryConsent(u.root.str(), "alice", &log));
    EXPECT_EQ(log.text(), "");
}

// One row of the ownership table: the job user's account, the owners of the directory and the
// file, and whether the value must be read.
struct OwnerCase {
    const char* name;
    std::optional<uid_t> account; // the job user's account; none: no local account
    uid_t dirOwner;
    uid_t fileOwner;
    bool read;
    const char* reason; // the warning's reason when not read; "{dir}" stands for the directory
    // Lets gtest print only the case name when it shows a parameter, instead of the struct's raw
    // bytes.
    friend void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }
};

// Per these rows, a value is read only when both the file and its directory belong to the account
// or to root; with no account, only root's are read. The reason says "it" for a foreign file and
// "{dir}" for a foreign directory. For example, AnotherAccountsDirectory has its directory owned
// by kMallory, so the warning reads "<directory path> is owned by another account (user id
// 61002)".
const OwnerCase kOwnerCases[] = {
    {"UsersOwn", kAlice, kAlice, kAlice, true, ""},
    {"RootsFileInUsersDirectory", kAlice, kAlice, 0, true, ""},
    {"UsersFileInRootsDirectory", kAlice, 0, kAlice, true, ""},
    {"RootsOwnForAUserWithoutAccount", std::nullopt, 0, 0, true, ""},
    {"AnotherAccountsFile", kAlice, kAlice, kMallory, false, "it is owned by another account (user id 61002)"},
    {"AnotherAccountsDirectory", kAlice, kMallory, kAlice, false,
     "{dir} is owned by another account (user id 61002)"},
    {"NoAccountTakesNoUserFile", std::nullopt, 0, kAlice, false, "it is owned by another account (user id 61001)"},
    {"NoAccountTakesNoUserDirectory", std::nullopt, kAlice, 0, false,
     "{dir} is owned by another account (user id 61001)"},
};

class OwnedSettings : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(OwnedSettings, AreReadOnlyFromTheUsersOrRootsFilesAndDirectories)
{
    // lchown to other ids needs root, so the whole table is skipped otherwise.
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other accounts needs root";
    const OwnerCase& c = GetParam();
    UserDir u;
    const std::string path = u.file("Office.cfg");
    test::writeFile(path, "AccessCode=4711\n");
    // Ownership is set after writing, because writeFile creates the file as the effective user.
    giveTo(path, c.fileOwner);
    giveTo(u.dir, c.dirOwner);

    StringLogger log;
    // std::nullopt as the account is the case of a job user without a local account.
    auto value = SettingsFile(path, FileOwners(c.account), &log).value("AccessCode", kLimit);
    if (c.read) {
        EXPECT_EQ(value, "4711");
        EXPECT_EQ(log.text(), "");
    } else {
        EXPECT_EQ(value, std::nullopt);
        std::string reason = c.reason;
        // The directory path is known only at run time, so the "{dir}" placeholder, five
        // characters, is replaced by u.dir before comparing.
        if (reason.starts_with("{dir}"))
            reason.replace(0, 5, u.dir.string());
        EXPECT_EQ(log.text(), "WARNING: Cannot read settings file \"" + path + "\": " + reason + "\n");
    }
}

// Names each instance after its row, so a failure reads as
// Table/OwnedSettings.AreReadOnlyFromTheUsersOrRootsFilesAndDirectories/AnotherAccountsFile.
INSTANTIATE_TEST_SUITE_P(Table, OwnedSettings, ::testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// kMallory's directory holds a file link to kAlice's settings, and "eve" is a directory link to
// kAlice's directory. Reading through either as kMallory must give nothing, while kAlice reading
// her own path gets the value.
TEST(OwnedFile, LinkToAnotherAccountsFileOrDirectoryIsNotFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other accounts needs root";
    // Mallory's own directory, pointing at Alice's settings in two ways.
    test::TempDir root("orvowned");
    fs::create_directories(root.path() / "alice");
    const std::string alices = root.write("alice/Office.cfg", "AccessCode=4711\n");
    giveTo(root.path() / "alice", kAlice);
    giveTo(alices, kAlice);
    fs::create_directories(root.path() / "mallory");
    fs::create_symlink(alices, root.path() / "mallory" / "Office.cfg");
    giveTo(root.path() / "mallory", kMallory);
    // Unlike the file link, this link is a directory inside the path and is left owned by the
    // runner, so it is the linked path component that must stop the read.
    fs::create_directory_symlink(root.path() / "alice", root.path() / "eve");

    const FileOwners mallory(kMallory);
    EXPECT_EQ(SettingsFile(root.str() + "/mallory/Office.cfg", mallory).value("AccessCode", kLimit), std::nullopt);
    EXPECT_EQ(SettingsFile(root.str() + "/eve/Office.cfg", mallory).value("AccessCode", kLimit), std::nullopt);
    // Control: the same file reached directly, trusting kAlice, is read, so the two refusals come
    // from the links.
    EXPECT_EQ(SettingsFile(root.str() + "/alice/Office.cfg", FileOwners(kAlice)).value("AccessCode", kLimit),
              "4711");
}

// ownedDirectoryProblem gives std::nullopt for an acceptable directory, or else a message that
// starts with the path and names the problem.
TEST(OwnedFile, WriterChecksTheUserDirectoryIsARealDirectoryOfItsOwn)
{
    test::TempDir root("orvowned");
    const FileOwners me(geteuid());
    fs::create_directories(root.path() / "alice");
    fs::create_directory_symlink(root.path() / "alice", root.path() / "link");
    test::writeFile(root.str() + "/file", "");

    EXPECT_EQ(ownedDirectoryProblem(root.str() + "/alice", me), std::nullopt);
    // A trailing slash is accepted on a real directory. It does not hide a link: "/link/" still
    // reports "/link is a symbolic link", with the message naming the path without the slash.
    EXPECT_EQ(ownedDirectoryProblem(root.str() + "/alice/", me), std::nullopt);
    EXPECT_EQ(ownedDirectoryProblem(root.str() + "/link", me), root.str() + "/link is a symbolic link");
    EXPECT_EQ(ownedDirectoryProblem(root.str() + "/link/", me), root.str() + "/link is a symbolic link");
    EXPECT_EQ(ownedDirectoryProblem(root.str() + "/file", me), root.str() + "/file is not a directory");
    EXPECT_EQ(ownedDirectoryProblem(root.str() + "/none", me), root.str() + "/none does not exist");
    // Only root can give the directory to kMallory. The check trusting kAlice then reports the
    // foreign owner's id, 61002.
    if (geteuid() == 0) {
        giveTo(root.path() / "alice", kMallory);
        EXPECT_EQ(ownedDirectoryProblem(root.str() + "/alice", FileOwners(kAlice)),
                  root.str() + "/alice is owned by another account (user id 61002)");
    }
}

TEST(OwnedFile, LocalAccountsAreFoundByName)
{
    EXPECT_EQ(localAccountId("root"), uid_t(0));
    // An empty name is not found, and neither is the 6-byte view "root\0x", which would match root
    // if it were cut at its NUL as a C string.
    EXPECT_EQ(localAccountId(""), std::nullopt);
    EXPECT_EQ(localAccountId(std::string_view("root\0x", 6)), std::nullopt);
    EXPECT_EQ(localAccountId("no-such-account-orv"), std::nullopt);
    // For a name with no local account, FileOwners::ofUser trusts root's id 0 and not kAlice's.
    EXPECT_TRUE(FileOwners::ofUser("no-such-account-orv").trusts(0));
    EXPECT_FALSE(FileOwners::ofUser("no-such-account-orv").trusts(kAlice));
}

} // namespace
} // namespace orv
