// Other applications' print settings in a home of the test's own: the files
// the synchroniser must change, and decoys it must leave alone (a symbolic
// link out of the home, a directory with a known name, backup copies, ".tmp"
// paths, names that only end like a known one); a walk that stalls; another
// file system inside the home; the home itself.

#include "settings/core/AppPrintSettingsSync.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using orv::test::TempDir;

namespace {

// Two true values: Collate under PrintDialog and Warning under Print. Only Collate's may become
// false.
const std::string kRegistry =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Print/PrintDialog\"><prop oor:name=\"Collate\" "
    "oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Print\"><prop oor:name=\"Warning\" "
    "oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "</oor:items>\n";

std::string read(const fs::path& path)
{
    return orv::test::readFile(path.string());
}

// lstat reads a link's own mode, not its target's, and only the permission bits are kept. A failed
// lstat leaves st zeroed, so the result is 0.
mode_t modeOf(const fs::path& path)
{
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Letter goes in first, so a sync that read the older value would write a Letter setup and fail
// the A4 checks.
SettingsMap pageSize(const QString& size)
{
    SettingsMap options;
    options.insert(QStringLiteral("PageSize"), QStringLiteral("Letter"));
    options.insert(QStringLiteral("PageSize"), size); // added last: the one that counts
    return options;
}

// The entries in name order, so a test knows the order of the walk; a
// directory can be made to stall and another to lie on another file system.
class OrderedLister final : public DirectoryLister {
public:
    // A listing of the directory named stallAt blocks until release(). The real listing is then
    // sorted by name, so the walk order is fixed, and the entry named otherFileSystem gets its
    // device id raised by one. The flag set before return tells release() whether this call
    // followed a stall.
    std::optional<std::vector<DirectoryEntry>> list(const std::string& directory) override
    {
        const std::string name = fs::path(directory).filename().string();
        if (name == stallAt) {
            std::unique_lock lock(m_mutex);
            m_stalled = true;
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_released; });
        }
        auto entries = m_system.list(directory);
        if (entries) {
            std::sort(entries->begin(), entries->end(), [](auto& a, auto& b) { return a.name < b.name; });
            for (DirectoryEntry& entry : *entries) {
                if (entry.name == otherFileSystem)
                    entry.device += 1;
            }
        }
        std::lock_guard lock(m_mutex);
        m_returnedAfterStall = m_stalled;
        m_changed.notify_all();
        return entries;
    }
    // Lets a stalled listing go on and waits until it has returned.
    void release()
    {
        std::unique_lock lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
        if (m_stalled)
            m_changed.wait(lock, [&] { return m_returnedAfterStall; });
    }

    // Name of the directory whose listing blocks.
    std::string stallAt;
    // Name of the entry shown on a different device.
    std::string otherFileSystem;

private:
    SystemDirectoryLister m_system;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // These three flags are read and written only under m_mutex and are signalled through
    // m_changed.
    bool m_stalled = false;
    bool m_released = false;
    bool m_returnedAfterStall = false;
};

class AppPrintSettings : public ::testing::Test {
protected:
    // Sets the given mode after writing, so tests can check that a rewrite keeps it.
    fs::path write(const std::string& relative, const std::string& content, mode_t mode = 0644)
    {
        const fs::path path = m_home.write(relative, content);
        chmod(path.c_str(), mode);
        return path;
    }
    // Strips the home prefix so expectations don't depend on the temporary path; each found path
    // must start with the home.
    std::set<std::string> foundBelowHome(const AppPrintSettingsSync& sync) const
    {
        std::set<std::string> paths;
        for (const FoundAppFile& file : sync.found())
            paths.insert(file.path.substr(home().size()));
        return paths;
    }
    std::string home() const { return m_home.str(); }

    // A separate folder outside the home, so links that leave the home have real targets whose
    // content can be checked.
    TempDir m_home{"orv home"}; // a blank in the path, like any other
    TempDir m_outside{"orvoutside"};
};

TEST_F(AppPrintSettings, KnownFilesChangedDecoysLeftAlone)
{
    const fs::path pageSetup = write(".config/gedit/gedit-page-setup", "[Page Setup]\nPPDName=Letter\n", 0600);
    const fs::path secondSetup = write(".local/share/gedit/gedit-page-setup", "old\n");
    const fs::path registry = write(".config/libreoffice/4/user/registrymodifications.xcu", kRegistry, 0604);
    // Print-settings files the sync deletes.
    const std::vector<fs::path> removed = {
        write(".config/gedit/gedit-print-settings", "x"),
        write(".config/evince/print-settings", "x"),
        write(".config/eog/eog-print-settings.ini", "x"),
    };
    // Backups, ".tmp" names and ".tmp" folders, and names that only contain or end like a known
    // one: all must survive untouched.
    const std::vector<fs::path> decoys = {
        write(".config/gedit/gedit-page-setup~", "backup"),
        write(".config/gedit/gedit-page-setup.bak", "backup"),
        write(".config/gedit/gedit-print-settings.tmp", "temporary"),
        write(".tmp/gedit-print-settings", "temporary"),
        write("cache.tmp/evince/print-settings", "temporary"),
        write("old-gedit-page-setup", "similar"),
        write(".config/xeog-print-settings.ini", "similar"),
        write("notes-on-gedit-page-setup.txt", "similar"),
        write(".config/myevince/print-settings", "similar"),
    };
    // A link out of the home, a link named like a known file, a directory named like one.
    const fs::path outsideFile = m_outside.write("gedit-print-settings", "outside");
    // Links out of the home: a linked folder, and a link named like a known file. The sync must
    // follow neither.
    const fs::path victim = m_outside.write("victim", "outside");
    fs::create_directory_symlink(m_outside.path(), m_home.path() / ".config/linked");
    fs::create_directories(m_home.path() / ".config/gedit2");
    fs::create_symlink(victim, m_home.path() / ".config/gedit2/gedit-print-settings");
    // A directory named like a known file must not be removed.
    fs::create_directories(m_home.path() / ".config/dir/gedit-print-settings");

    AppPrintSettingsSync sync(pageSize(QStringLiteral("A4")), home());
    // Scan, then apply: apply works only on what the scan found, here six files.
    ASSERT_TRUE(sync.scanHomeDirectory());
    EXPECT_EQ(foundBelowHome(sync),
              (std::set<std::string>{"/.config/gedit/gedit-page-setup", "/.local/share/gedit/gedit-page-setup",
                                     "/.config/libreoffice/4/user/registrymodifications.xcu",
                                     "/.config/gedit/gedit-print-settings", "/.config/evince/print-settings",
                                     "/.config/eog/eog-print-settings.ini"}));
    ASSERT_TRUE(sync.applyToFoundFiles());

    // The expected page setup is the table's text for A4, and the rewrite keeps the 0600 and 0604
    // modes.
    const std::string a4 = buildPageSetupTable().value(QStringLiteral("A4")).toStdString();
    EXPECT_EQ(read(pageSetup), a4);
    EXPECT_EQ(read(secondSetup), a4);
    EXPECT_EQ(modeOf(pageSetup), 0600u);
    std::string collateOff = kRegistry;
    // Replaces the first "<value>true" (11 characters) with "<value>false". Collate's comes first
    // in kRegistry, so Warning's stays true.
    collateOff.replace(collateOff.find("<value>true"), 11, "<value>false");
    EXPECT_EQ(read(registry), collateOff);
    EXPECT_EQ(modeOf(registry), 0604u);
    for (const fs::path& path : removed)
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    for (const fs::path& path : decoys)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(read(m_home.path() / ".config/gedit/gedit-page-setup~"), "backup");
    EXPECT_EQ(read(outsideFile), "outside");
    EXPECT_EQ(read(victim), "outside");
    EXPECT_TRUE(fs::is_symlink(m_home.path() / ".config/gedit2/gedit-print-settings"));
    EXPECT_TRUE(fs::is_directory(m_home.path() / ".config/dir/gedit-print-settings"));
    // No temporary file is left beside the rewritten ones.
    for (const fs::path& dir : {registry.parent_path(), pageSetup.parent_path()}) {
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    }
}

TEST_F(AppPrintSettings, PageSetupStaysForASizeTheTableLacks)
{
    const fs::path pageSetup = write(".config/gedit/gedit-page-setup", "mine\n");
    // A size the table lacks, "a4" in the wrong case, and no options at all: each leaves the page
    // setup as it was, with a fresh sync for each.
    for (const SettingsMap& options : {pageSize(QStringLiteral("Custom.100x150mm")), pageSize(QStringLiteral("a4")),
                                       SettingsMap{}}) {
        AppPrintSettingsSync sync(options, home());
        ASSERT_TRUE(sync.scanHomeDirectory());
        ASSERT_TRUE(sync.applyToFoundFiles());
        EXPECT_EQ(read(pageSetup), "mine\n");
    }
}

// A directory that does not answer: the walk is given up at its limit and
// what it found before is still adjusted.
TEST_F(AppPrintSettings, StalledWalkKeepsWhatItFound)
{
    // The sorted walk visits "a", then "m_stuck", then "z", so a stall at m_stuck leaves z
    // unvisited.
    const fs::path before = write("a/gedit-print-settings", "x");
    write("m_stuck/file", "x");
    const fs::path after = write("z/gedit-print-settings", "x");
    auto lister = std::make_shared<OrderedLister>();
    lister->stallAt = "m_stuck";

    // The scan must report false when the walk is given up.
    AppPrintSettingsSync sync(pageSize(QStringLiteral("A4")), home(),
                              {std::chrono::milliseconds(1000), std::chrono::milliseconds(5000)}, lister);
    EXPECT_FALSE(sync.scanHomeDirectory());
    EXPECT_EQ(foundBelowHome(sync), std::set<std::string>{"/a/gedit-print-settings"});
    // Apply still acts on what was found. release comes afterwards so the blocked listing returns
    // before the folders are removed.
    EXPECT_TRUE(sync.applyToFoundFiles());
    lister->release();
    EXPECT_FALSE(fs::exists(before));
    EXPECT_TRUE(fs::exists(after));
}

// mnt's entry shows a raised device id and is skipped, while the same file below a folder on the
// home's device is found.
TEST_F(AppPrintSettings, AnotherFileSystemInsideTheHomeIsNotEntered)
{
    write("mnt/evince/print-settings", "x");
    write("print-settings-dir/evince/print-settings", "x");
    auto lister = std::make_shared<OrderedLister>();
    lister->otherFileSystem = "mnt";
    AppPrintSettingsSync sync(SettingsMap{}, home(), {}, lister);
    ASSERT_TRUE(sync.scanHomeDirectory());
    EXPECT_EQ(foundBelowHome(sync), std::set<std::string>{"/print-settings-dir/evince/print-settings"});
}

TEST(MatchKnownFile, WholeComponentsAndNoTemporaryPaths)
{
    // Matches go by whole path components: a known name may include its parent
    // ("evince/print-settings"), so "/print-settings" alone or "/myevince/..." does not match. A
    // component that ends with ".tmp" or starts with ".tmp" rules out the path.
    const std::pair<const char*, const char*> cases[] = {
        {"/gedit-page-setup", "gedit-page-setup"},
        {"/.config/gedit/gedit-print-settings", "gedit-print-settings"},
        {"/.config/evince/print-settings", "evince/print-settings"},
        {"/a/eog-print-settings.ini", "eog-print-settings.ini"},
        {"/.config/libreoffice/4/user/registrymodifications.xcu", "user/registrymodifications.xcu"},
        {"/old-gedit-page-setup", nullptr},
        {"/xeog-print-settings.ini", nullptr},
        {"/myevince/print-settings", nullptr},
        {"/print-settings", nullptr},
        {"/auser/registrymodifications.xcu", nullptr},
        {"/.config/gedit/gedit-page-setup.tmp", nullptr},
        {"/x.tmp/gedit-page-setup", nullptr},
        {"/.tmpfiles/evince/print-settings", nullptr},
    };
    for (const auto& [path, known] : cases) {
        SCOPED_TRACE(path);
        const KnownAppFile* match = matchKnownFile(path);
        EXPECT_EQ(std::string(match ? match->name : ""), std::string(known ? known : ""));
    }
}

TEST(CollateSwitchedOff, EveryTrueOnCollateLinesOnly)
{
    // Every lowercase "true" on a line naming Collate flips, even outside a value tag. "True" is
    // kept, lines without name="Collate" are kept, and empty input stays empty.
    EXPECT_EQ(collateSwitchedOff("<prop oor:name=\"Collate\"><value>true</value> true</prop>\n"),
              "<prop oor:name=\"Collate\"><value>false</value> false</prop>\n");
    EXPECT_EQ(collateSwitchedOff("<prop oor:name=\"Other\"><value>true</value></prop>"),
              "<prop oor:name=\"Other\"><value>true</value></prop>");
    EXPECT_EQ(collateSwitchedOff("a name=\"Collate\" True\nb true\nname=\"Collate\" true"),
              "a name=\"Collate\" True\nb true\nname=\"Collate\" false");
    EXPECT_EQ(collateSwitchedOff(""), "");
}

// Rewriting keeps mode 0664. A link is refused without changing its target, a directory is refused
// for both calls, and removing a missing file fails.
TEST(FileOperations, RegularFilesOnlyKeepingTheirMode)
{
    TempDir dir("orvfiles");
    const std::string file = dir.write("f", "old");
    chmod(file.c_str(), 0664);
    ASSERT_TRUE(replaceFileContent(file, "new"));
    EXPECT_EQ(orv::test::readFile(file), "new");
    EXPECT_EQ(modeOf(file), 0664u);

    const std::string target = dir.write("target", "kept");
    const fs::path link = dir.path() / "link";
    fs::create_symlink(target, link);
    EXPECT_FALSE(replaceFileContent(link.string(), "new"));
    EXPECT_FALSE(removeRegularFile(link.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(orv::test::readFile(target), "kept");

    fs::create_directories(dir.path() / "sub");
    EXPECT_FALSE(removeRegularFile((dir.path() / "sub").string()));
    EXPECT_FALSE(replaceFileContent((dir.path() / "sub").string(), "new"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "sub"));
    EXPECT_FALSE(removeRegularFile((dir.path() / "missing").string()));
    EXPECT_TRUE(removeRegularFile(file));
    EXPECT_FALSE(fs::exists(file));
}

// HOME first, then the password database; none (and nothing done) when
// neither names a directory.
TEST(ResolveHomeDirectory, HomeThenPasswordDatabase)
{
    // HOME is saved here and restored at the end, since it is process-wide.
    const QByteArray saved = qgetenv("HOME");
    TempDir home("orv home");
    qputenv("HOME", QByteArray::fromStdString(home.str()));
    // The result is the canonical path, so it is compared with canonical(home).
    EXPECT_EQ(resolveHomeDirectory(), fs::canonical(home.path()).string());

    // The database's home is expected only if the account has one that is a directory; otherwise
    // the expectation is nullopt.
    const passwd* account = getpwuid(getuid());
    std::optional<std::string> databaseHome;
    if (account && account->pw_dir && fs::is_directory(account->pw_dir))
        databaseHome = fs::canonical(account->pw_dir).string();
    // An empty HOME and an unset HOME both fall back to the password database.
    for (const char* value : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        if (value)
            qputenv("HOME", value);
        else
            qunsetenv("HOME");
        EXPECT_EQ(resolveHomeDirectory(), databaseHome);
    }

    // A HOME that is no directory gives no home at all; the database is not consulted.
    qputenv("HOME", "/nonexistent/orv-home");
    EXPECT_EQ(resolveHomeDirectory(), std::nullopt);
    // Runs the sync while no home resolves.
    syncApplicationPageSetups(pageSize(QStringLiteral("A4")), {});
    qputenv("HOME", saved);
}

} // namespace
