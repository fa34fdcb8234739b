// Profile files: the names a profile may take, which files are listed and
// counted, the edit that renames a profile without ever losing it, and the
// model PPD a profile's model line may name.

#include "settings/core/Profiles.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct NameCase {
    const char* name;
    QString profile;
    QString description;
    bool accepted;
};

const QStringList kQueues = {QStringLiteral("Office"), QStringLiteral("Lab-2")};

const NameCase kNames[] = {
    {"Plain", QStringLiteral("Weekly report"), QStringLiteral("two\nlines"), true},
    {"Empty", QString(), QString(), false},
    {"FactoryDefaultAnyCase", QStringLiteral("factory default"), QString(), false},
    {"GermanRowZero", QStringLiteral("werkseinstellung"), QString(), false},
    {"PortugueseRowZero", QStringLiteral("PADRÃO DE FÁBRICA"), QString(), false},
    {"FrenchRowZero", QStringLiteral("Paramètres du fabricant"), QString(), false},
    {"QueueAnyCase", QStringLiteral("office"), QString(), false},
    {"QueueWithinName", QStringLiteral("Office copy"), QString(), true},
    {"Hidden", QStringLiteral(".hidden"), QString(), false},
    {"Slash", QStringLiteral("/x"), QString(), false},
    {"DotDotSlash", QStringLiteral("a/../../b"), QString(), false},
    {"DoubleQuote", QStringLiteral("a\"b"), QString(), false},
    {"Backquote", QStringLiteral("a`b"), QString(), false},
    {"Name251Bytes", QString(125, QChar(0xe9)) + QStringLiteral("x"), QString(), true},
    {"Name252Bytes", QString(126, QChar(0xe9)), QString(), false},
    {"Description1024", QStringLiteral("n"), QString(1024, QLatin1Char('d')), true},
    {"Description1025", QStringLiteral("n"), QString(1025, QLatin1Char('d')), false},
};

class ProfileNames : public testing::TestWithParam<NameCase> {};

TEST_P(ProfileNames, OkFollowsTheRules)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(profileInputAcceptable(c.profile, c.description, kQueues), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileNames, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProfileDir {
    orv::test::TempDir root{"orvroot"};
    UserDirectory dir{q(root.str()), QStringLiteral("alice")};
    std::string write(const std::string& file, const std::string& text) const
    {
        return root.write("alice/" + file, text);
    }
    std::string path(const std::string& file) const { return root.str() + "/alice/" + file; }
};

TEST(ProfileList, ProfilesOnlyByNameIgnoringCase)
{
    ProfileDir d;
    d.write("zeta.cfg", "[Profile]\n[Orvalin Cirra P4550]\nProfileDescription=\n");
    d.write("Alpha.cfg", "[Profile]\n[Orvalin Cirra P4550]\n");
    d.write("beta.cfg", "x=1\n[Profile]=old form\n");
    d.write("a.cfg.cfg", "[Profile]\n");
    d.write("Office.cfg", "Duplex=None\n");                       // a queue's settings file
    d.write(".hidden.cfg", "[Profile]\n");                        // hidden
    d.write("mention.cfg", "Note=see [Profile] elsewhere\n");      // not a line of its own
    d.write("other.txt", "[Profile]\n");                          // not a .cfg file
    EXPECT_EQ(listProfiles(d.dir), (QStringList{QStringLiteral("a.cfg"), QStringLiteral("Alpha"),
                                                QStringLiteral("beta"), QStringLiteral("zeta")}));
    // The limit counts every file that mentions the header, hidden ones aside.
    EXPECT_EQ(countProfiles(d.dir), 6);
}

// Files are told apart by their first 4 KiB: a profile's header line is its
// first, so a large file costs no more than a small one. The details of a
// file over the settings file limit read as none.
TEST(ProfileList, OnlyTheStartOfAFileCounts)
{
    ProfileDir d;
    d.write("huge.cfg", "[Profile]\n[Orvalin Cirra P4550]\nDuplex=None\n");
    fs::resize_file(d.path("huge.cfg"), 1ULL << 30); // sparse
    d.write("late.cfg", std::string(4096, 'x') + "\n[Profile]\n");
    d.write("cut.cfg", std::string(4090, 'x') + "\n[Profile]\n"); // the line runs past 4 KiB
    d.write("edge.cfg", std::string(4085, 'x') + "\n[Profile]\n"); // ends at 4096 bytes
    d.write("queue.cfg", std::string(8u << 20, 'x') + "\n");
    EXPECT_EQ(listProfiles(d.dir), (QStringList{QStringLiteral("edge"), QStringLiteral("huge")}));
    EXPECT_EQ(countProfiles(d.dir), 2);
    EXPECT_TRUE(readProfileContents(q(d.path("huge.cfg"))).entries.isEmpty());
}

// A folder of many files is read by several threads: the list keeps the
// folder's order and each file's own verdict.
TEST(ProfileList, ManyFilesKeepTheirOrder)
{
    ProfileDir d;
    QStringList expected;
    for (int i = 0; i < 600; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%03d", i);
        const bool profile = i % 3 != 1;
        d.write(std::string(name) + ".cfg", profile ? "[Profile]\n" : "Duplex=None\n");
        if (profile)
            expected.append(QString::fromLatin1(name));
    }
    EXPECT_EQ(listProfiles(d.dir), expected);
}

TEST(ProfileList, DirectoryNotOurOwnListsNothing)
{
    orv::test::TempDir root("orvroot");
    root.write("elsewhere/p.cfg", "[Profile]\n");
    fs::create_directory_symlink(root.path() / "elsewhere", root.path() / "alice");
    const UserDirectory dir(q(root.str()), QStringLiteral("alice"));
    EXPECT_TRUE(listProfiles(dir).isEmpty());
    EXPECT_EQ(countProfiles(dir), 0);
}

TEST(ProfileDescription, OnlyTheDescriptionLineIsReplaced)
{
    const QByteArray text = "[Profile]\n[Orvalin Cirra P4550]\nProfileDescription=old\\nline\n"
                            "Note=ProfileDescription=kept\nXProfileDescription=kept\nDuplex=None\n";
    EXPECT_EQ(replaceProfileDescription(text, QStringLiteral("new\\nline")),
              QByteArray("[Profile]\n[Orvalin Cirra P4550]\nProfileDescription=new\\nline\n"
                         "Note=ProfileDescription=kept\nXProfileDescription=kept\nDuplex=None\n"));
    // A file without a description line gets none.
    EXPECT_EQ(replaceProfileDescription("[Profile]\nDuplex=None\n", QStringLiteral("x")),
              QByteArray("[Profile]\nDuplex=None\n"));
    EXPECT_EQ(descriptionToLine(QStringLiteral("one\r\ntwo\nthree")), QStringLiteral("one\\ntwo\\nthree"));
    EXPECT_EQ(descriptionFromLine(QStringLiteral("one\\ntwo")), QStringLiteral("one\ntwo"));
}

TEST(ProfileEdit, RenameMovesTheWholeProfile)
{
    ProfileDir d;
    d.write("old.cfg", "[Profile]\n[Orvalin Cirra P4550]\nProfileDescription=a\nDuplex=DuplexNoTumble\n");
    const WriteResult result = editProfileFile(d.dir, QStringLiteral("old"), QStringLiteral("new"),
                                               QStringLiteral("first\nsecond"));
    ASSERT_TRUE(result.ok()) << result.reason.toStdString();
    EXPECT_FALSE(fs::exists(d.path("old.cfg")));
    EXPECT_EQ(contentOf(d.path("new.cfg")),
              "[Profile]\n[Orvalin Cirra P4550]\nProfileDescription=first\\nsecond\nDuplex=DuplexNoTumble\n");
    // Keeping the name changes the description only.
    ASSERT_TRUE(editProfileFile(d.dir, QStringLiteral("new"), QStringLiteral("new"), QStringLiteral("b")).ok());
    EXPECT_EQ(contentOf(d.path("new.cfg")),
              "[Profile]\n[Orvalin Cirra P4550]\nProfileDescription=b\nDuplex=DuplexNoTumble\n");
}

TEST(ProfileEdit, FailedRenameKeepsTheProfile)
{
    ProfileDir d;
    const std::string text = "[Profile]\n[Orvalin Cirra P4550]\nProfileDescription=a\n";
    d.write("keep.cfg", text);
    // A name that forms no path of the directory, and a directory that takes no new file.
    EXPECT_FALSE(editProfileFile(d.dir, QStringLiteral("keep"), QStringLiteral("../escape"), QString()).ok());
    EXPECT_FALSE(fs::exists(d.root.path() / "escape.cfg"));
    fs::permissions(d.root.path() / "alice", fs::perms(0550));
    EXPECT_FALSE(editProfileFile(d.dir, QStringLiteral("keep"), QStringLiteral("other"), QString()).ok());
    fs::permissions(d.root.path() / "alice", fs::perms(0750));
    EXPECT_EQ(contentOf(d.path("keep.cfg")), text);
    EXPECT_FALSE(fs::exists(d.path("other.cfg")));
    // A former profile that is gone writes nothing.
    EXPECT_FALSE(editProfileFile(d.dir, QStringLiteral("gone"), QStringLiteral("fresh"), QString()).ok());
    EXPECT_FALSE(fs::exists(d.path("fresh.cfg")));
}

TEST(ProfileContents, ModelLineAndEntries)
{
    ProfileDir d;
    const std::string path = d.write("p.cfg", "[Profile]\n[Orvalin Cirra C5260 Generic]\nProfileDescription=x\\ny\n"
                                              "Duplex=None\nDuplex=DuplexTumble\nEmpty=\nTwo==\nWtxt=a=b\n=novalue\n");
    const ProfileContents contents = readProfileContents(q(path));
    EXPECT_EQ(contents.modelLine, QStringLiteral("[Orvalin Cirra C5260 Generic]"));
    using Entry = QPair<QString, QString>;
    EXPECT_EQ(contents.entries,
              (QList<Entry>{{QStringLiteral("ProfileDescription"), QStringLiteral("x\\ny")},
                            {QStringLiteral("Duplex"), QStringLiteral("DuplexTumble")},
                            {QStringLiteral("Empty"), QString()},
                            {QStringLiteral("Two"), QStringLiteral("=")},
                            {QStringLiteral("Wtxt"), QStringLiteral("a=b")}}));
    EXPECT_EQ(storedProfileDescription(q(path)), QStringLiteral("x\\ny"));
    EXPECT_TRUE(readProfileContents(q(d.path("missing.cfg"))).entries.isEmpty());
}

// A hostile profile of 300000 keys, each twice: read in one pass (a lookup
// of every earlier entry per line would not end in any patience), each key
// once with its last value, at its last line's place.
TEST(ProfileContents, ManyKeysReadInOnePass)
{
    ProfileDir d;
    std::string text = "[Profile]\n[Orvalin X1]\n";
    constexpr int kKeys = 300000;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kKeys; ++i)
            text += "k" + std::to_string(i) + "=" + std::to_string(round) + "\n";
    }
    const ProfileContents contents = readProfileContents(q(d.write("many.cfg", text)));
    ASSERT_EQ(contents.entries.size(), kKeys);
    EXPECT_EQ(contents.entries.front(), (QPair<QString, QString>{QStringLiteral("k0"), QStringLiteral("1")}));
    EXPECT_EQ(contents.entries.back(),
              (QPair<QString, QString>{QStringLiteral("k299999"), QStringLiteral("1")}));
}

// The model folder counts only as a real directory of the superuser's that no
// one else may write: not one an account made (the data root lets every
// account make "ppd4"), nor a link to the real one.
TEST(ProfileModelPpd, TrustedFolderOnlyTheSuperusersOwn)
{
    orv::test::TempDir root("orvroot");
    root.write("ppd4/Orvalin_X1.ppd", "*PPD-Adobe: \"4.3\"\n*ModelName: \"Orvalin X1\"\n");
    const std::string built = ORV_TEST_MODEL_PPDS;
    std::filesystem::create_directory_symlink(built, root.path() / "linked");
    EXPECT_FALSE(isTrustedModelFolder(q(root.str() + "/ppd4")));
    EXPECT_FALSE(isTrustedModelFolder(q(root.str() + "/linked")));
    EXPECT_FALSE(isTrustedModelFolder(q(root.str() + "/missing")));
    EXPECT_FALSE(isTrustedModelFolder(QStringLiteral("/tmp")));
    // The build's model PPDs, built by the superuser like the installed folder.
    struct stat info {};
    ASSERT_EQ(stat(built.c_str(), &info), 0);
    if (info.st_uid != 0)
        GTEST_SKIP() << "the build tree is not the superuser's";
    EXPECT_TRUE(isTrustedModelFolder(q(built)));
}

// A PPD over the size limit is never read, by the named file or by the
// ModelName walk: a sparse file of 3 GB costs nothing to make.
TEST(ProfileModelPpd, FilesOverTheLimitAreRefusedBySize)
{
    orv::test::TempDir root("orvroot");
    const std::string ppd4 = root.str() + "/ppd4";
    const std::string head = "*PPD-Adobe: \"4.3\"\n*ModelName: \"Orvalin X1\"\n";
    for (const char* name : {"Orvalin_X1.ppd", "other.ppd"}) {
        const std::string path = root.write(std::string("ppd4/") + name, head);
        ASSERT_EQ(truncate(path.c_str(), 3LL << 30), 0);
    }
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[Orvalin X1]")), QString());
    // At the limit a file still counts.
    const std::string small = root.write("ppd4/Orvalin_X2.ppd", "*PPD-Adobe: \"4.3\"\n*ModelName: \"Orvalin X2\"\n");
    ASSERT_EQ(truncate(small.c_str(), kMaxModelPpdBytes), 0);
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[Orvalin X2]")), q(small));
    ASSERT_EQ(truncate(small.c_str(), kMaxModelPpdBytes + 1), 0);
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[Orvalin X2]")), QString());
}

TEST(ProfileModelPpd, NamedFileOrModelNameNeverAPathOutside)
{
    orv::test::TempDir root("orvroot");
    const std::string ppd4 = root.str() + "/ppd4";
    root.write("ppd4/Orvalin_X1.ppd", "*PPD-Adobe: \"4.3\"\n*ModelName: \"Orvalin X1\"\n");
    root.write("ppd4/jxmevo-lumo-m3040.ppd", "*PPD-Adobe: \"4.3\"\n*ModelName: \"JX/MEVO Lumo M3040\"\n");
    root.write("Orvalin_.._secret.ppd", "*PPD-Adobe: \"4.3\"\n*ModelName: \"Orvalin .. secret\"\n");
    root.write("outside.ppd", "*PPD-Adobe: \"4.3\"\n*ModelName: \"Orvalin/../../outside\"\n");
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[Orvalin X1 OPDL]")), q(ppd4 + "/Orvalin_X1.ppd"));
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[JX/MEVO Lumo M3040]")), q(ppd4 + "/jxmevo-lumo-m3040.ppd"));
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[Orvalin/../../outside]")), QString());
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[Orvalin/../Orvalin_.._secret]")), QString());
    EXPECT_EQ(modelPpdFile(q(ppd4), QStringLiteral("[Orvalin Z9]")), QString());
}

} // namespace
