/*
 * Maps the executable's file name to one of four editions, and each edition to its icon, consent,
 * logo and manufacturer-tag choices. Callers turn a path into a name with appNameFromPath, pass
 * that to editionForName, and ask the other functions with the result.
 */
#include "settings/core/Edition.h"

#include "common/TextCut.h"

#include <QFileInfo>

Edition editionForName(const QString& appName)
{
    if (appName == QLatin1String("orvdialog4"))
        return Edition::Maker;
    if (appName == QLatin1String("jx_mevo_dialog4"))
        return Edition::FirstPartner;
    if (appName == QLatin1String("dalmorin_dialog4"))
        return Edition::SecondPartner;
    return Edition::Other;
}

QString appNameFromPath(const QString& executablePath)
{
    QByteArray name = QFileInfo(executablePath).fileName().toUtf8();
    // The UTF-8 bytes are held in a local, so the string_view given to utf8Cut stays valid until
    // the cut string is returned.
    return QString::fromStdString(orv::utf8Cut(std::string_view(name.constData(), name.size()), 255));
}

QString editionIconPath(Edition edition)
{
    switch (edition) {
    case Edition::Maker:
        return QStringLiteral(":/icons/appicon.svg");
    case Edition::FirstPartner:
        return QStringLiteral(":/icons/appicon_jx.svg");
    case Edition::SecondPartner:
        return QStringLiteral(":/icons/appicon_dalmorin.svg");
    // Other breaks out of the switch to the empty result, so any other file name gets no icon.
    case Edition::Other:
        break;
    }
    return {};
}

bool editionAsksConsent(Edition edition)
{
    return edition == Edition::Maker || edition == Edition::FirstPartner;
}

bool editionShowsLogo(Edition edition)
{
    return edition == Edition::Maker;
}

QString editionManufacturerTag(Edition edition)
{
    switch (edition) {
    case Edition::Maker:
        return QStringLiteral("MFG:Orva");
    case Edition::FirstPartner:
        return QStringLiteral("MFG:MEVO");
    case Edition::SecondPartner:
        return QStringLiteral("MFG:DALMORIN");
    // An empty tag means that no queue is listed for an edition of another name.
    case Edition::Other:
        break;
    }
    return {};
}
