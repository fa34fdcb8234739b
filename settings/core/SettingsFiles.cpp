/*
 * Builds and reads the per-user settings and profile files as "key=value" lines. Writers turn a
 * SettingsMap into text, flattening line breaks in values and dropping keys that could not be
 * found again, and hand it to UserDirectory::writeFile. Readers either ask the option-file library
 * on each call or go through SettingsFileCache, which reads a file once and indexes each key's
 * first line. The cache's index holds views into its own copy of the bytes, so that copy must stay
 * unchanged for as long as the index is kept.
 */
#include "settings/core/SettingsFiles.h"

#include "common/FdStream.h"
#include "common/OptionFile.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

std::string keyBytes(const QString& key)
{
    return key.toUtf8().toStdString();
}

QString settingsFileName(const QString& queue)
{
    return queue + QStringLiteral(".cfg");
}

// Each "\n"-ended line of the text (the last one may lack it), without its "\n".
template <typename Visit>
void forEachLine(QByteArrayView text, Visit visit)
{
    // An empty text visits no line, and a text ending in "\n" gives no empty last line, because
    // start then equals the size. For example, "a=1\nb" visits "a=1" and then "b".
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        visit(text.sliced(start, end - start));
        start = end + 1;
    }
}

void appendLine(QByteArray& text, const QString& key, const QString& value)
{
    text += key.toUtf8();
    text += '=';
    // Only the value is flattened here. settingsFileText passes only keys that isWritableKey
    // accepts, and profileFileText passes a fixed key.
    text += oneLine(value).toUtf8();
    text += '\n';
}

} // namespace

QString oneLine(const QString& value)
{
    // The "+" turns a CR LF pair into a single blank, so "a\r\nb" becomes "a b".
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QString line = value;
    return line.replace(lineBreaks, QStringLiteral(" "));
}

bool isWritableKey(const QString& key)
{
    // A key holding "=" would be split at its first "=" when read back, so its line would answer a
    // different key.
    return !key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.contains(QLatin1Char('\r')) &&
           !key.contains(QLatin1Char('\n'));
}

QByteArray settingsFileText(const SettingsMap& map)
{
    QByteArray text;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (isWritableKey(it.key()))
            appendLine(text, it.key(), it.value());
    }
    return text;
}

QByteArray profileFileText(const QString& modelName, const QString& description, const SettingsMap& map)
{
    QByteArray text = "[Profile]\n[";
    // The model name is flattened so it stays on the second header line.
    text += oneLine(modelName).toUtf8();
    text += "]\n";
    appendLine(text, QStringLiteral("ProfileDescription"), description);
    text += settingsFileText(map);
    return text;
}

QString readCfgValue(const QString& path, const QString& key)
{
    if (path.isEmpty())
        return {};
    auto value = orv::readOptionFileValue(pathBytes(path), keyBytes(key));
    return value ? QString::fromStdString(*value) : QString();
}

QStringList readCfgValues(const QString& path, const QString& key)
{
    QStringList values;
    if (path.isEmpty())
        return values;
    for (const std::string& value : orv::readOptionFileValues(pathBytes(path), keyBytes(key)))
        values.append(QString::fromStdString(value));
    return values;
}

void SettingsFileCache::refresh(const QString& path)
{
    // A missing path or a failed stat leaves the default identity with exists false. Two such
    // misses compare equal, so a file that stays missing is not looked for again.
    Identity identity;
    struct stat st {};
    if (!path.isEmpty() && ::stat(pathBytes(path).c_str(), &st) == 0)
        identity = {true,
                    static_cast<unsigned long long>(st.st_dev),
                    static_cast<unsigned long long>(st.st_ino),
                    static_cast<long long>(st.st_size),
                    static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                    static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
    // The file is reread only for another path, a changed identity, or after forget() has cleared
    // m_loaded. Times are kept in nanoseconds: 5 s and 7 ns gives 5000000007.
    if (m_loaded && path == m_path && identity == m_identity)
        return;
    m_loaded = true;
    m_path = path;
    m_identity = identity;
    // The old results are cleared before any early return, so a missing, oversized or unreadable
    // file answers every key as absent.
    m_first.clear();
    m_text.clear();
    if (!identity.exists || identity.size > kSettingsFileLimit)
        return;
    // The count goes up before the open, so a file that then fails to open still counts as one
    // read.
    ++m_reads;
    orv::UniqueFd file(orv::openRegularFile(pathBytes(path)));
    if (!file)
        return;
    // Read by the filters' rule: a file grown over the limit meanwhile, or a
    // read error, gives no value, as the filters give none.
    orv::SettingsFileText read = orv::readSettingsFileText(file.get());
    if (read.status != orv::SettingsFileText::Status::Read)
        return;
    m_text = std::move(read.text);
    // The keys and values in m_first are views into m_text. m_text is replaced only by a later
    // refresh, which clears m_first first.
    forEachLine(QByteArrayView(m_text.data(), qsizetype(m_text.size())), [this](QByteArrayView line) {
        if (const qsizetype equals = line.indexOf('='); equals >= 0) {
            const QByteArrayView key = line.first(equals);
            // The first line of a key wins: "a=1\na=2" keeps "1". Lines without "=" are skipped.
            if (!m_first.contains(key))
                m_first.insert(key, line.sliced(equals + 1));
        }
    });
}

QString SettingsFileCache::value(const QString& path, const QString& key)
{
    if (path.isEmpty())
        return {};
    refresh(path);
    const QByteArray wanted = key.toUtf8();
    const auto found = m_first.constFind(QByteArrayView(wanted));
    // An empty value counts as none, as readCfgValue has it.
    if (found == m_first.cend() || found->isEmpty())
        return {};
    return QString::fromUtf8(*found);
}

QStringList SettingsFileCache::values(const QString& path, const QString& key)
{
    QStringList values;
    if (path.isEmpty())
        return values;
    refresh(path);
    const QByteArray wanted = key.toUtf8();
    // If the key is absent, the scan is skipped. Any key that was not indexed has no line in the
    // file.
    if (!m_first.contains(QByteArrayView(wanted)))
        return values;
    forEachLine(QByteArrayView(m_text.data(), qsizetype(m_text.size())), [&](QByteArrayView line) {
        // The "=" must come right after the key, so for key "a" the line "ab=1" does not match.
        // "a=" does match and gives an empty value, kept in file order.
        if (line.size() > wanted.size() && line.startsWith(wanted) && line[wanted.size()] == '=')
            values.append(QString::fromUtf8(line.sliced(wanted.size() + 1)));
    });
    return values;
}

bool optionFileExists(const UserDirectory& dir, const QString& queue)
{
    const QString path = dir.filePath(settingsFileName(queue));
    struct stat st {};
    // Any entry that stat finds counts here, not only a regular file.
    return !path.isEmpty() && ::stat(pathBytes(path).c_str(), &st) == 0;
}

WriteResult writeOptionFile(const UserDirectory& dir, const QString& queue, const SettingsMap& map)
{
    return dir.writeFile(settingsFileName(queue), settingsFileText(map));
}

WriteResult writeProfileFile(const UserDirectory& dir, const QString& profileName, const QString& modelName,
                             const QString& description, const SettingsMap& map)
{
    return dir.writeFile(settingsFileName(profileName), profileFileText(modelName, description, map));
}
