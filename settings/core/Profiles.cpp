#include "settings/core/Profiles.h"

#include "common/FdStream.h"
#include "common/PathCheck.h"
#include "settings/core/Parallel.h"
#include "settings/core/PrinterList.h"
#include "settings/core/SettingsFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString kCfgSuffix = QStringLiteral(".cfg");
const QByteArray kProfileMark = QByteArrayLiteral("[Profile]");
const QByteArray kDescriptionKey = QByteArrayLiteral("ProfileDescription=");

// The "*.cfg" files of the directory by name with letter case ignored; none
// when the directory is not our own.
QStringList cfgFiles(const UserDirectory& dir)
{
    if (dir.status() != UserDirStatus::Usable)
        return {};
    return QDir(dir.path()).entryList({QStringLiteral("*.cfg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// A profile's "[Profile]" line is its first; the files are told apart by
// this much of their start, however large they are.
constexpr qint64 kProfileHead = 4096;

QList<QByteArray> splitLines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// The file's lines; none from a file over the settings file limit (read as
// one that cannot be opened).
QList<QByteArray> fileLines(const QString& path, bool* opened = nullptr)
{
    QFile file(path);
    const bool ok = !path.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= kSettingsFileLimit;
    if (opened)
        *opened = ok;
    if (!ok)
        return {};
    return splitLines(file.read(kSettingsFileLimit));
}

// The whole lines within the file's first kProfileHead bytes.
QList<QByteArray> headLines(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray head = file.read(kProfileHead);
    // A line cut at the end of the head is not whole.
    if (head.size() == kProfileHead && !file.atEnd() && !head.endsWith('\n'))
        head.truncate(head.lastIndexOf('\n') + 1);
    return splitLines(head);
}

// A regular file, not a link, of at most kMaxModelPpdBytes.
bool isBoundedPpdFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.isSymLink() && file.size() <= kMaxModelPpdBytes;
}

// The text between the quotes of a PPD's "*ModelName:" line; empty when none
// (or the file is no bounded PPD file, or grew past the bound meanwhile).
QString ppdModelName(const QString& path)
{
    if (!isBoundedPpdFile(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(kMaxModelPpdBytes);
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("*ModelName:"))
            continue;
        const qsizetype open = line.indexOf('"');
        const qsizetype close = line.lastIndexOf('"');
        return close > open ? QString::fromLatin1(line.mid(open + 1, close - open - 1)) : QString();
    }
    return {};
}

} // namespace

QString profileFileName(const QString& name)
{
    return name + kCfgSuffix;
}

bool isReservedProfileName(const QString& name)
{
    static const QStringList reserved = {
        QStringLiteral("Factory Default"),       QStringLiteral("Paramètres du fabricant"),
        QStringLiteral("Werkseinstellung"),      QStringLiteral("Impostazioni fabbrica"),
        QStringLiteral("Valor predeterminado de fábrica"), QStringLiteral("Padrão de fábrica")};
    return reserved.contains(name, Qt::CaseInsensitive);
}

bool profileInputAcceptable(const QString& name, const QString& description, const QStringList& queueNames)
{
    static const QRegularExpression forbidden(QStringLiteral("[/\"`]"));
    return !name.isEmpty() && !isReservedProfileName(name) && !queueNames.contains(name, Qt::CaseInsensitive) &&
           !name.startsWith(QLatin1Char('.')) && !name.contains(forbidden) && description.size() <= 1024 &&
           name.toUtf8().size() <= 251;
}

bool isProfileFile(const QString& path)
{
    for (const QByteArray& line : headLines(path)) {
        if (line == kProfileMark)
            return true;
        const QList<QByteArray> parts = line.split('=');
        if (parts.size() == 2 && parts.front() == kProfileMark)
            return true;
    }
    return false;
}

QStringList listProfiles(const UserDirectory& dir)
{
    const QStringList files = cfgFiles(dir);
    // Each file's head tells a profile; a folder of many files is read by a
    // few threads at once, the names kept in the folder's order.
    std::vector<char> profile(static_cast<std::size_t>(files.size()), 0);
    constexpr qsizetype kReadThreads = 4;
    constexpr qsizetype kFilesPerThread = 64;
    const auto threads = static_cast<std::size_t>(std::min(kReadThreads, files.size() / kFilesPerThread + 1));
    forEachIndexOnThreads(profile.size(), threads, [&](std::size_t i) {
        profile[i] = isProfileFile(dir.filePath(files[static_cast<qsizetype>(i)]));
    });

    QStringList names;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Only the suffix goes: a profile may be called "a.cfg".
        if (profile[static_cast<std::size_t>(i)])
            names.append(files[i].chopped(kCfgSuffix.size()));
    }
    return names;
}

QSet<QString> cfgNames(const UserDirectory& dir)
{
    QSet<QString> names;
    if (dir.status() != UserDirStatus::Usable)
        return names;
    QDirIterator files(dir.path(), {QStringLiteral("*.cfg")}, QDir::Files);
    while (files.hasNext())
        names.insert(files.next().section(QLatin1Char('/'), -1).chopped(kCfgSuffix.size()));
    return names;
}

int countProfiles(const UserDirectory& dir)
{
    if (dir.status() != UserDirStatus::Usable)
        return 0;
    int count = 0;
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files)) {
        QFile profile(dir.filePath(file));
        if (profile.open(QIODevice::ReadOnly) && profile.read(kProfileHead).contains(kProfileMark))
            ++count;
    }
    return count;
}

QString descriptionToLine(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QString descriptionFromLine(const QString& line)
{
    QString text = line;
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QByteArray replaceProfileDescription(const QByteArray& text, const QString& descriptionLine)
{
    QByteArray result;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The split leaves an empty piece after the last newline.
        if (i == lines.size() - 1 && lines[i].isEmpty())
            break;
        if (lines[i].startsWith(kDescriptionKey))
            result += kDescriptionKey + descriptionLine.toUtf8();
        else
            result += lines[i];
        result += '\n';
    }
    return result;
}

WriteResult editProfileFile(const UserDirectory& dir, const QString& formerName, const QString& newName,
                            const QString& description)
{
    const QString formerPath = dir.filePath(profileFileName(formerName));
    QFile former(formerPath);
    if (formerPath.isEmpty() || !former.open(QIODevice::ReadOnly))
        return {WriteResult::Status::CannotWrite, formerPath, former.errorString()};
    if (former.size() > kSettingsFileLimit)
        return {WriteResult::Status::CannotWrite, formerPath, QStringLiteral("File too large")};
    const QByteArray text = former.readAll();
    former.close();

    const WriteResult written =
        dir.writeFile(profileFileName(newName), replaceProfileDescription(text, descriptionToLine(description)));
    // The former file goes only once the new one is in place.
    if (written.ok() && newName != formerName)
        QFile::remove(formerPath);
    return written;
}

ProfileContents readProfileContents(const QString& path)
{
    static const QRegularExpression modelLine(QStringLiteral("^\\[(Orvalin|JX|Dalmorin).*\\]$"));
    ProfileContents contents;
    for (const QByteArray& bytes : fileLines(path)) {
        const QString line = QString::fromUtf8(bytes);
        if (modelLine.match(line).hasMatch() && !line.contains(QLatin1String("Profile")))
            contents.modelLine = line;
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at <= 0)
            continue;
        const QString key = line.left(at);
        const QString value = line.mid(at + 1);
        // A value may be empty only on a line with a single "=".
        if (value.isEmpty() && line.count(QLatin1Char('=')) != 1)
            continue;
        contents.entries.append({key, value});
    }
    // A later line of a key replaces the earlier one: only each key's last
    // entry stays, at its place. One pass from the end, so a file of many
    // keys costs no more than its length.
    QSet<QString> seen;
    QList<QPair<QString, QString>> kept;
    for (auto it = contents.entries.crbegin(); it != contents.entries.crend(); ++it) {
        if (!seen.contains(it->first)) {
            seen.insert(it->first);
            kept.append(*it);
        }
    }
    std::reverse(kept.begin(), kept.end());
    contents.entries = std::move(kept);
    return contents;
}

QString storedProfileDescription(const QString& path)
{
    for (const auto& [key, value] : readProfileContents(path).entries) {
        if (key == QLatin1String("ProfileDescription"))
            return value;
    }
    return {};
}

QString modelPpdFile(const QString& ppdFolder, const QString& modelLine)
{
    QString model = modelLine;
    model.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QString name = model;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.remove(QStringLiteral("_OPDL"));
    name.replace(QStringLiteral("B/W"), QStringLiteral("Monochrome"));
    name.replace(QStringLiteral("JX-MEVO"), QStringLiteral("JX"));
    name += QStringLiteral(".ppd");
    // The line is outside text: it names a file of the folder or nothing.
    if (orv::isSafePathComponent(name.toStdString()) && isBoundedPpdFile(ppdFolder + QLatin1Char('/') + name))
        return ppdFolder + QLatin1Char('/') + name;
    if (model.isEmpty())
        return {};
    for (const QString& file : QDir(ppdFolder).entryList({QStringLiteral("*.ppd")}, QDir::Files, QDir::Name)) {
        const QString path = ppdFolder + QLatin1Char('/') + file;
        if (ppdModelName(path) == model)
            return path;
    }
    return {};
}

bool isTrustedModelFolder(const QString& path)
{
    const orv::UniqueFd folder(open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    return folder && fstat(folder.get(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0 &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QStringList installedQueueNames()
{
    const QSet<QString> destinations = cupsDestinationNames();
    QStringList names(destinations.cbegin(), destinations.cend());
    const char* serverRoot = std::getenv("CUPS_SERVERROOT");
    const QString folder = QFile::decodeName(serverRoot && *serverRoot ? serverRoot : "/etc/cups") +
                           QStringLiteral("/ppd");
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
        names.append(entry.section(QLatin1Char('.'), 0, 0));
    return names;
}
