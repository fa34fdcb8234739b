// The per-user directory and its safe writer. These tests run as an ordinary
// account (the application refuses the superuser, and root passes every
// permission check).

#include "settings/core/UserDirectory.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Status = WriteResult::Status;

struct stat statOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The names in a directory, for leftovers of a write.
std::vector<std::string> entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class UserDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(geteuid(), 0u) << "run through orv_account_runner: root passes every permission check";
    }
    orv::test::TempDir m_root{"orvroot"};
};

TEST_F(UserDirectoryTest, UserNameFollowsTheFiltersPathRule)
{
    for (const char* name : {"", ".", "..", "a/b", "../x"}) {
        SCOPED_TRACE(name);
        UserDirectory dir(q(m_root.str()), QString::fromLatin1(name));
        EXPECT_FALSE(dir.hasSafeName());
        EXPECT_EQ(dir.status(), UserDirStatus::UnsafeName);
        EXPECT_TRUE(dir.path().isEmpty());
        EXPECT_TRUE(dir.filePath(QStringLiteral("Settings")).isEmpty());
        WriteResult r = dir.writeFile(QStringLiteral("Settings"), "x\n");
        EXPECT_EQ(r.status, Status::UnsafeName);
        EXPECT_TRUE(r.isDirectoryProblem());
    }
    EXPECT_TRUE(entries(m_root.str()).empty());

    UserDirectory alice(q(m_root.str() + "/"), QStringLiteral("alice"));
    EXPECT_EQ(alice.path(), q(m_root.str() + "/alice/"));
    EXPECT_EQ(alice.filePath(QStringLiteral("Office.cfg")), q(m_root.str() + "/alice/Office.cfg"));
    // Paths are held to the filters' 255 bytes, and file names to one component.
    EXPECT_TRUE(alice.filePath(QString(300, QLatin1Char('q'))).isEmpty());
    EXPECT_TRUE(alice.filePath(QStringLiteral("../bob/Office.cfg")).isEmpty());
    EXPECT_EQ(alice.writeFile(QStringLiteral("a/b.cfg"), "x\n").status, Status::UnsafeFileName);
}

TEST_F(UserDirectoryTest, FirstWriteMakesTheDirectoryWithTheRootsGroup)
{
    UserDirectory dir(q(m_root.str()), QStringLiteral("alice"));
    EXPECT_EQ(dir.status(), UserDirStatus::Missing);
    // A missing directory still names its files: reads find nothing, a write makes it.
    EXPECT_EQ(dir.filePath(QStringLiteral("Settings")), q(m_root.str() + "/alice/Settings"));

    // A restrictive mask must not keep the filters out.
    mode_t mask = umask(077);
    WriteResult r = dir.writeFile(QStringLiteral("Office.cfg"), "Duplex=None\n");
    umask(mask);
    ASSERT_TRUE(r.ok()) << r.reason.toStdString();
    EXPECT_EQ(r.path, q(m_root.str() + "/alice/Office.cfg"));
    EXPECT_EQ(dir.status(), UserDirStatus::Usable);
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/alice/Office.cfg"), "Duplex=None\n");

    struct stat root = statOf(m_root.str());
    struct stat made = statOf(m_root.str() + "/alice");
    EXPECT_EQ(made.st_mode & 07777, 0750u);
    EXPECT_EQ(made.st_gid, root.st_gid);
    struct stat file = statOf(m_root.str() + "/alice/Office.cfg");
    EXPECT_EQ(file.st_mode & 07777, 0640u);
    EXPECT_EQ(file.st_gid, root.st_gid);
}

// The installed data root is sticky and setgid with group lp; the runner
// makes one like it. What the application writes there keeps the root's group,
// so the filters (run as lp) can read it, and others cannot.
TEST_F(UserDirectoryTest, InstalledDataRootPassesItsGroupOn)
{
    const char* installedLike = std::getenv("ORV_TEST_APP_DATA_ROOT");
    if (!installedLike)
        GTEST_SKIP() << "run through orv_account_runner";
    struct stat root = statOf(installedLike);
    ASSERT_EQ(root.st_mode & 07777, 03777u);
    UserDirectory dir(QString::fromLocal8Bit(installedLike), QStringLiteral("alice"));
    ASSERT_TRUE(dir.writeFile(QStringLiteral("Settings"), "Telemetry=True\n").ok());
    const std::string made = std::string(installedLike) + "/alice";
    EXPECT_EQ(statOf(made).st_mode & 07777, 02750u);
    EXPECT_EQ(statOf(made).st_gid, root.st_gid);
    EXPECT_EQ(statOf(made + "/Settings").st_mode & 07777, 0640u);
    EXPECT_EQ(statOf(made + "/Settings").st_gid, root.st_gid);
    fs::remove_all(made);
}

TEST_F(UserDirectoryTest, OnlyARealDirectoryOfOurOwnIsUsed)
{
    // A link to a directory of our own, placed where the directory should be.
    fs::create_directory(m_root.path() / "elsewhere");
    orv::test::writeFile(m_root.str() + "/elsewhere/Settings", "Telemetry=True\n");
    fs::create_directory_symlink(m_root.path() / "elsewhere", m_root.path() / "linked");
    // A file in its place.
    orv::test::writeFile(m_root.str() + "/plain", "x");

    for (const char* name : {"linked", "plain"}) {
        SCOPED_TRACE(name);
        UserDirectory dir(q(m_root.str()), QString::fromLatin1(name));
        EXPECT_EQ(dir.status(), UserDirStatus::NotOwnDirectory);
        EXPECT_TRUE(dir.filePath(QStringLiteral("Settings")).isEmpty());
        WriteResult r = dir.writeFile(QStringLiteral("Settings"), "Telemetry=False\n");
        EXPECT_EQ(r.status, Status::NotOwnDirectory);
        EXPECT_TRUE(r.isDirectoryProblem());
    }
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/elsewhere/Settings"), "Telemetry=True\n");
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/plain"), "x");
}

TEST_F(UserDirectoryTest, AnotherAccountsDirectoryIsRefused)
{
    // "/usr" stands for a directory another account made in the data root.
    UserDirectory dir(QStringLiteral("/"), QStringLiteral("usr"));
    EXPECT_EQ(dir.status(), UserDirStatus::NotOwnDirectory);
    EXPECT_TRUE(dir.filePath(QStringLiteral("Office.cfg")).isEmpty());
    WriteResult r = dir.prepare();
    EXPECT_EQ(r.status, Status::OtherAccountsDirectory);
    EXPECT_TRUE(r.isDirectoryProblem());
    EXPECT_EQ(r.path, QStringLiteral("/usr/"));
    EXPECT_EQ(r.reason, QStringLiteral("root"));
}

// A folder of the user's name that another account made first in the data
// root (the account runner makes one as "nobody"): refused, and the message
// names the folder and its owner, so an administrator can remove it.
TEST_F(UserDirectoryTest, SquattedFolderIsToldWithItsOwner)
{
    const char* squatted = std::getenv("ORV_TEST_SQUATTED_FOLDER");
    const char* owner = std::getenv("ORV_TEST_SQUATTED_OWNER");
    if (!squatted || !owner)
        GTEST_SKIP() << "no squatted folder (the account runner makes one when started as root)";
    const fs::path folder(squatted);
    UserDirectory dir(q(folder.parent_path().string()), q(folder.filename().string()));
    EXPECT_EQ(dir.status(), UserDirStatus::NotOwnDirectory);
    const WriteResult r = dir.writeFile(QStringLiteral("Office.cfg"), "Duplex=None\n");
    EXPECT_EQ(r.status, Status::OtherAccountsDirectory);
    EXPECT_EQ(describeWriteFailure(r),
              QStringLiteral("the folder %1/ belongs to the account \"%2\", which made it before you could; only an "
                             "administrator can remove it")
                  .arg(q(folder.string()), QString::fromLocal8Bit(owner)));
    EXPECT_FALSE(fs::exists(folder / "Office.cfg"));
}

TEST_F(UserDirectoryTest, DirectoryThatCannotBeMadeIsReported)
{
    // Only this one level is made: a missing data root stays missing.
    UserDirectory noRoot(q(m_root.str() + "/missing"), QStringLiteral("alice"));
    WriteResult r = noRoot.writeFile(QStringLiteral("Settings"), "x\n");
    EXPECT_EQ(r.status, Status::CannotCreateDirectory);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_FALSE(fs::exists(m_root.path() / "missing"));

    fs::permissions(m_root.path(), fs::perms(0555));
    UserDirectory locked(q(m_root.str()), QStringLiteral("alice"));
    EXPECT_EQ(locked.writeFile(QStringLiteral("Settings"), "x\n").status, Status::CannotCreateDirectory);
    fs::permissions(m_root.path(), fs::perms(0755));
}

TEST_F(UserDirectoryTest, FailedWriteKeepsTheOldFileWhole)
{
    UserDirectory dir(q(m_root.str()), QStringLiteral("alice"));
    ASSERT_TRUE(dir.writeFile(QStringLiteral("Office.cfg"), "CustomJobName=old\n").ok());
    // No temporary file can be made beside it now.
    fs::permissions(m_root.path() / "alice", fs::perms(0550));
    WriteResult r = dir.writeFile(QStringLiteral("Office.cfg"), "CustomJobName=new\n");
    fs::permissions(m_root.path() / "alice", fs::perms(0750));
    EXPECT_EQ(r.status, Status::CannotWrite);
    EXPECT_FALSE(r.isDirectoryProblem());
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/alice/Office.cfg"), "CustomJobName=old\n");
    EXPECT_EQ(entries(m_root.str() + "/alice"), std::vector<std::string>{"Office.cfg"});

    // A rewrite replaces the file whole and leaves nothing beside it.
    ASSERT_TRUE(dir.writeFile(QStringLiteral("Office.cfg"), "A=1\n").ok());
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/alice/Office.cfg"), "A=1\n");
    EXPECT_EQ(entries(m_root.str() + "/alice"), std::vector<std::string>{"Office.cfg"});
}

// A link where the file belongs is replaced by the file; what it points at
// (here a file outside the directory) is never written through it.
TEST_F(UserDirectoryTest, LinkInAFilesPlaceIsReplacedNotWrittenThrough)
{
    UserDirectory dir(q(m_root.str()), QStringLiteral("alice"));
    ASSERT_TRUE(dir.prepare().ok());
    const std::string outside = m_root.write("outside", "kept\n");
    fs::create_symlink(outside, m_root.path() / "alice/Office.cfg");
    ASSERT_TRUE(dir.writeFile(QStringLiteral("Office.cfg"), "A=1\n").ok());
    EXPECT_TRUE(S_ISREG(statOf(m_root.str() + "/alice/Office.cfg").st_mode));
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/alice/Office.cfg"), "A=1\n");
    EXPECT_EQ(orv::test::readFile(outside), "kept\n");
}

} // namespace
