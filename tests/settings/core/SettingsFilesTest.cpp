// Settings and profile files as the application writes and reads them, and
// as the filters' lookup reads them.

#include "common/OptionFile.h"
#include "settings/core/SettingsFiles.h"

#include "tests/settings/support/QtPrinters.h"
#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

namespace {

// What the filters find for a key in the file.
std::optional<std::string> filterLookup(const QString& path, const char* key)
{
    // QFile::encodeName gives the path in the local 8-bit encoding the application opens files
    // with, so the filters' reader opens the very same file; an empty optional means the filters
    // found no value.
    return orv::readOptionFileValue(QFile::encodeName(path).toStdString(), key);
}

// One case: a file's text, a key, and what the application's readers, the page cache and the
// filters must all answer for it.
struct ReadCase {
    const char* name;
    std::string content;
    const char* key;
    // A key written with nothing after '=' reads as null here too, as KeyAloneIsNoValue shows.
    QString value;        // readCfgValue (null: none)
    // Every value of the key in file order: empty when the key is absent, one null entry for
    // "Duplex=".
    QStringList values;   // readCfgValues
};

// 3000 bytes, used to hide a whole "Duplex=Tumble" inside one line, where only a line's start may
// answer a key.
const std::string kLong(3000, 'x');

// Keys match whole and with case; the value is everything after the first '=', further '=' signs
// and a trailing CR included.
const ReadCase kReads[] = {
    {"FirstLineAnswers", "OCCollate1=Custom1\nOCCollate1=JobStorage\n", "OCCollate1", QStringLiteral("Custom1"),
     {QStringLiteral("Custom1"), QStringLiteral("JobStorage")}},
    {"KeyAloneIsNoValue", "Duplex=\n", "Duplex", QString(), {QString()}},
    {"EqualsSignsStayInTheValue", "CustomWatermarkStore=Draft=1 2 3\n", "CustomWatermarkStore",
     QStringLiteral("Draft=1 2 3"), {QStringLiteral("Draft=1 2 3")}},
    {"KeyCaseMatters", "jobdate=true\n", "JobDate", QString(), {}},
    {"BackslashNStaysAsWritten", "[Profile]\n[Model]\nProfileDescription=one\\ntwo\n", "ProfileDescription",
     QStringLiteral("one\\ntwo"), {QStringLiteral("one\\ntwo")}},
    {"HeaderLinesAnswerNoKey", "[Profile]\n[Model]\n", "[Profile]", QString(), {}},
    // A CR before the newline is part of the value, as the filters read it.
    {"CrlfKeepsTheCr", "Duplex=None\r\nJobDate=true\r\n", "Duplex", QStringLiteral("None\r"),
     {QStringLiteral("None\r")}},
    // A long line is one line: no piece of it answers a key of its own.
    {"LongLineIsOneLine", "CustomJobName=" + kLong + "Duplex=Tumble\nDuplex=None\n", "Duplex", QStringLiteral("None"),
     {QStringLiteral("None")}},
    {"LongValueWhole", "CustomJobName=" + kLong + "\n", "CustomJobName", q(kLong), {q(kLong)}},
    {"LastLineWithoutNewline", "A=1\nB=2", "B", QStringLiteral("2"), {QStringLiteral("2")}},
    {"Utf8Value", "CustomJobName=Bericht für Jürgen\n", "CustomJobName", QStringLiteral("Bericht für Jürgen"),
     {QStringLiteral("Bericht für Jürgen")}},
};

// Each test gets a fresh temporary root and a UserDirectory for "alice" under it; the folder
// itself is made only by a write.
class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_NE(geteuid(), 0u) << "run through orv_account_runner";
    }
    orv::test::TempDir m_root{"orvroot"};
    UserDirectory m_dir{q(m_root.str()), QStringLiteral("alice")};
};

TEST_F(SettingsFilesTest, ReadsAgreeWithTheFiltersLookup)
{
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same read.cfg, so each reads only its own content.
        const QString path = q(m_root.write("read.cfg", c.content));
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(readCfgValue(path, key), c.value);
        // QString's == counts a null string equal to an empty one, so nullness, which tells an
        // absent key from an empty value, is checked on its own.
        EXPECT_EQ(readCfgValue(path, key).isNull(), c.value.isNull());
        EXPECT_EQ(readCfgValues(path, key), c.values);
        auto filters = filterLookup(path, c.key);
        // The filters' empty optional is mapped to a null QString to compare with the expected
        // value.
        EXPECT_EQ(filters ? q(*filters) : QString(), c.value);
        // The pages' reads, the file read once.
        SettingsFileCache cache;
        // A new cache per case: three lookups below (value twice, values once) must cost exactly
        // one read.
        EXPECT_EQ(cache.value(path, key), c.value);
        EXPECT_EQ(cache.value(path, key).isNull(), c.value.isNull());
        EXPECT_EQ(cache.values(path, key), c.values);
        EXPECT_EQ(cache.reads(), 1);
    }
    // A missing file and an empty path read as no value rather than failing.
    EXPECT_TRUE(readCfgValue(q(m_root.str() + "/absent.cfg"), QStringLiteral("A")).isNull());
    EXPECT_TRUE(readCfgValues(q(m_root.str() + "/absent.cfg"), QStringLiteral("A")).isEmpty());
    EXPECT_TRUE(readCfgValue(QString(), QStringLiteral("A")).isNull());
}

// A load reads its file once, however many keys it asks for; a changed or
// another file is read again; a file over the limit, or no regular file,
// reads as none.
TEST_F(SettingsFilesTest, CacheReadsEachFileOnce)
{
    SettingsFileCache cache;
    const QString first = q(m_root.write("first.cfg", "A=1\nB=2\n"));
    const QString second = q(m_root.write("second.cfg", "A=3\n"));
    // Odd i asks for "A" and gets "1", even i asks for "B" and gets "2"; all 100 lookups come from
    // one read.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(cache.value(first, i % 2 ? QStringLiteral("A") : QStringLiteral("B")), i % 2 ? "1" : "2");
    EXPECT_EQ(cache.reads(), 1);
    // Another path is another read.
    EXPECT_EQ(cache.value(second, QStringLiteral("A")), QStringLiteral("3"));
    EXPECT_EQ(cache.reads(), 2);
    // The rewritten file is noticed and read again, so the cache never serves the old "3".
    m_root.write("second.cfg", "A=45\n");
    EXPECT_EQ(cache.value(second, QStringLiteral("A")), QStringLiteral("45"));
    EXPECT_EQ(cache.reads(), 3);
    // forget() drops everything held, so even an unchanged file is read once more.
    cache.forget();
    EXPECT_EQ(cache.value(second, QStringLiteral("A")), QStringLiteral("45"));
    EXPECT_EQ(cache.reads(), 4);

    // 1 GiB, sparse: refused by its size, not read.
    const QString huge = q(m_root.write("huge.cfg", "A=1\n"));
    // truncate extends the file with no data written; the size check refuses it before any read,
    // so reads() stays at 4.
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 1LL << 30), 0);
    EXPECT_TRUE(cache.value(huge, QStringLiteral("A")).isNull());
    EXPECT_TRUE(cache.values(huge, QStringLiteral("A")).isEmpty());
    EXPECT_EQ(cache.reads(), 4);
    // At the limit it is read.
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), kSettingsFileLimit), 0);
    // The limit is inclusive: the file is "A=1\n" followed by zero bytes up to kSettingsFileLimit,
    // and it is read.
    EXPECT_EQ(cache.value(huge, QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(cache.reads(), 5);
    // A directory is no regular file and reads as none, as does a missing file.
    EXPECT_TRUE(cache.value(q(m_root.str()), QStringLiteral("A")).isNull());
    EXPECT_TRUE(cache.value(q(m_root.str() + "/absent.cfg"), QStringLiteral("A")).isNull());
}

TEST_F(SettingsFilesTest, LinesOfTheMapInAFixedOrder)
{
    SettingsMap map;
    map.replace(QStringLiteral("JobDate"), QStringLiteral("true"));
    // insert adds a second JobDate entry instead of overwriting "true".
    map.insert(QStringLiteral("JobDate"), QStringLiteral("false"));
    map.replace(QStringLiteral("Duplex"), QStringLiteral("None"));
    // replace overwrites only the entry added last ("false"), so JobDate holds "False" then
    // "true".
    map.replace(QStringLiteral("JobDate"), QStringLiteral("False"));
    map.insert(QStringLiteral("PageSize"), QStringLiteral("A4"));
    // Keys in the order they came, the entry of a key added last first.
    EXPECT_EQ(settingsFileText(map), QByteArray("JobDate=False\nJobDate=true\nDuplex=None\nPageSize=A4\n"));
    // value() answers with the key's entry added last.
    EXPECT_EQ(map.value(QStringLiteral("JobDate")), QStringLiteral("False"));
    // size() counts entries, not keys: two for JobDate plus Duplex and PageSize.
    EXPECT_EQ(map.size(), 4);

    // Maps are equal with the same entries per key, whatever the order of the keys.
    const SettingsMap other{{"PageSize", "A4"}, {"Duplex", "None"}, {"JobDate", "true"}, {"JobDate", "False"}};
    // Listed in insertion order, {true, False} leaves False as the entry added last, as in map;
    // the listing below makes true the last one, so those maps differ.
    EXPECT_TRUE(map == other);
    EXPECT_FALSE(map == (SettingsMap{{"PageSize", "A4"}, {"Duplex", "None"}, {"JobDate", "False"},
                                     {"JobDate", "true"}}));
    // remove drops every entry of the key.
    map.remove(QStringLiteral("JobDate"));
    EXPECT_EQ(settingsFileText(map), QByteArray("Duplex=None\nPageSize=A4\n"));
}

TEST_F(SettingsFilesTest, NoValueOrKeyCanAddALine)
{
    SettingsMap map;
    // The CR LF becomes one space, so the injected line stays part of CustomJobName's value.
    map.replace(QStringLiteral("CustomJobName"), QStringLiteral("Line one\r\nEMailNotification=evil@example.org"));
    // The run of two newlines collapses to a single space: "Draft=1 2 3".
    map.replace(QStringLiteral("CustomWatermarkStore"), QStringLiteral("Draft=1 2\n\n3"));
    // Keys holding a newline, '=', or CR, and the empty key, are left out of the text entirely.
    map.replace(QStringLiteral("Pins=On\nOmPageinsertNums"), QStringLiteral("1"));
    map.replace(QStringLiteral("Broken=Key"), QStringLiteral("x"));
    map.replace(QStringLiteral("Cr\rKey"), QStringLiteral("x"));
    map.replace(QString(), QStringLiteral("x"));
    map.replace(QStringLiteral("AccessCode"), QStringLiteral("1234"));
    const QByteArray text = settingsFileText(map);
    // Three lines remain: CustomJobName, CustomWatermarkStore and AccessCode.
    EXPECT_EQ(text.count('\n'), 3) << text.toStdString();
    EXPECT_TRUE(text.contains("CustomJobName=Line one EMailNotification=evil@example.org\n"));
    EXPECT_TRUE(text.contains("CustomWatermarkStore=Draft=1 2 3\n"));
    EXPECT_TRUE(text.contains("AccessCode=1234\n"));
    EXPECT_FALSE(text.contains('\r'));
}

// The application writes, the filters read: every value as the application
// meant it, the entry added last for a repeated key.
TEST_F(SettingsFilesTest, RoundTripThroughTheFiltersLookup)
{
    SettingsMap map;
    map.replace(QStringLiteral("CustomJobName"), QStringLiteral("Quartalsbericht für März"));
    map.replace(QStringLiteral("EMailNotification"), QStringLiteral("ops@example.org"));
    map.replace(QStringLiteral("JobDate"), QStringLiteral("true"));
    // The entry added last is written first, and the filters take a key's first line, so they see
    // "false".
    map.insert(QStringLiteral("JobDate"), QStringLiteral("false"));
    map.replace(QStringLiteral("CustomAccountIDStore"), QStringLiteral("1234=Sales = North"));
    // The newline in this value is written as a space.
    map.insert(QStringLiteral("CustomAccountIDStore"), QStringLiteral("5678=Pasted\ndescription"));
    map.replace(QStringLiteral("OmPageinsertNums"), QString(4000, QLatin1Char('7')));
    // An empty value still gets its "AccessCode=" line, which readCfgValues returns as one null
    // entry while the filters find no value.
    map.replace(QStringLiteral("AccessCode"), QString());

    // The queue's settings go to "<queue>.cfg" in the user directory.
    ASSERT_TRUE(writeOptionFile(m_dir, QStringLiteral("Office"), map).ok());
    const QString path = m_dir.filePath(QStringLiteral("Office.cfg"));
    EXPECT_TRUE(optionFileExists(m_dir, QStringLiteral("Office")));

    EXPECT_EQ(filterLookup(path, "CustomJobName"), "Quartalsbericht für März");
    EXPECT_EQ(filterLookup(path, "EMailNotification"), "ops@example.org");
    EXPECT_EQ(filterLookup(path, "JobDate"), "false");
    EXPECT_EQ(filterLookup(path, "CustomAccountIDStore"), "5678=Pasted description");
    EXPECT_EQ(filterLookup(path, "OmPageinsertNums"), std::string(4000, '7'));
    EXPECT_EQ(filterLookup(path, "AccessCode"), std::nullopt);
    EXPECT_EQ(readCfgValue(path, QStringLiteral("JobDate")), QStringLiteral("false"));
    // File order, which puts the entry added last first.
    EXPECT_EQ(readCfgValues(path, QStringLiteral("CustomAccountIDStore")),
              (QStringList{QStringLiteral("5678=Pasted description"), QStringLiteral("1234=Sales = North")}));
    EXPECT_EQ(readCfgValues(path, QStringLiteral("AccessCode")), QStringList{QString()});
}

TEST_F(SettingsFilesTest, ProfileFileHasItsHeaderLines)
{
    SettingsMap map;
    map.replace(QStringLiteral("Duplex"), QStringLiteral("DuplexTumble"));
    // The newline in the model name becomes a space; the description is taken as already escaped,
    // so "\\n" stays literal.
    EXPECT_EQ(profileFileText(QStringLiteral("Orvalin C5\n40"), QStringLiteral("Two-sided\\nfor the office"), map),
              QByteArray("[Profile]\n[Orvalin C5 40]\nProfileDescription=Two-sided\\nfor the office\n"
                         "Duplex=DuplexTumble\n"));

    // Here the description is raw text: its CR LF becomes a space, not the "\\n" escape.
    ASSERT_TRUE(writeProfileFile(m_dir, QStringLiteral("Booklets"), QStringLiteral("Orvalin C5"),
                                 QStringLiteral("Pasted\r\ntext"), map)
                    .ok());
    const QString path = m_dir.filePath(QStringLiteral("Booklets.cfg"));
    EXPECT_EQ(orv::test::readFile(QFile::encodeName(path).toStdString()),
              "[Profile]\n[Orvalin C5]\nProfileDescription=Pasted text\nDuplex=DuplexTumble\n");
    EXPECT_EQ(readCfgValue(path, QStringLiteral("ProfileDescription")), QStringLiteral("Pasted text"));
    // A name with a path part is refused with UnsafeFileName.
    EXPECT_EQ(writeProfileFile(m_dir, QStringLiteral("../x"), {}, {}, map).status,
              WriteResult::Status::UnsafeFileName);
}

TEST_F(SettingsFilesTest, SettingsFileOfAQueue)
{
    EXPECT_FALSE(optionFileExists(m_dir, QStringLiteral("Office")));
    // An empty map still writes a file, which then counts as existing.
    ASSERT_TRUE(writeOptionFile(m_dir, QStringLiteral("Office"), {}).ok());
    EXPECT_TRUE(optionFileExists(m_dir, QStringLiteral("Office")));
    EXPECT_EQ(orv::test::readFile(m_root.str() + "/alice/Office.cfg"), "");
    // A name with path parts is never looked up, even one that would lead back to the same file.
    EXPECT_FALSE(optionFileExists(m_dir, QStringLiteral("../alice/Office")));
    EXPECT_EQ(writeOptionFile(m_dir, QStringLiteral("a/b"), {}).status, WriteResult::Status::UnsafeFileName);
}

} // namespace
