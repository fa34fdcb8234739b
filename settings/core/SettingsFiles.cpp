#include "settings/core/SettingsFiles.h"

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

void appendLine(QByteArray& text, const QString& key, const QString& value)
{
    text += key.toUtf8();
    text += '=';
    text += oneLine(value).toUtf8();
    text += '\n';
}

} // namespace

QString oneLine(const QString& value)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QString line = value;
    return line.replace(lineBreaks, QStringLiteral(" "));
}

bool isWritableKey(const QString& key)
{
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

bool optionFileExists(const UserDirectory& dir, const QString& queue)
{
    const QString path = dir.filePath(settingsFileName(queue));
    struct stat st {};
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
