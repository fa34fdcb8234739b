/*
 * Writes the per-user consent file and reads it back, resolving its path through the user
 * directory and its value through the common library's telemetry reader.
 */
#include "settings/core/ConsentFile.h"

#include "common/Consent.h"
#include "common/FdStream.h"

#include <QFile>

#include <sys/stat.h>

namespace {

const QString kConsentFileName = QStringLiteral("Settings");

} // namespace

QByteArray consentFileText(bool consent)
{
    return consent ? QByteArrayLiteral("Telemetry=True\n") : QByteArrayLiteral("Telemetry=False\n");
}

WriteResult writeConsentFile(const UserDirectory& dir, bool consent)
{
    return dir.writeFile(kConsentFileName, consentFileText(consent));
}

bool consentFileExists(const UserDirectory& dir)
{
    const QString path = dir.filePath(kConsentFileName);
    struct stat st {};
    // An empty path counts as no file; otherwise any entry that stat reaches counts, whatever its
    // type.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

std::optional<bool> consentPreset(const UserDirectory& dir)
{
    if (!dir.prepare().ok())
        return std::nullopt;
    const QString path = dir.filePath(kConsentFileName);
    // The file must read as a regular file before the common reader is asked, so an absent or
    // unreadable file gives no preset.
    if (path.isEmpty() || !orv::readRegularFileBytes(QFile::encodeName(path).toStdString()))
        return std::nullopt;
    return orv::isTelemetryEnabled(QFile::encodeName(dir.dataRoot()).toStdString(),
                                   QFile::encodeName(dir.userName()).toStdString());
}
