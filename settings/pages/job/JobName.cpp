/*
 * Chooses the name a load shows and reads whether an existing job is replaced; both prefer the
 * stored value over the PPD default.
 */
#include "settings/pages/job/JobName.h"

#include <QCoreApplication>

JobNameChoice loadedJobName(const QString& storedName, const QString& storedJobDate, const QString& ppdDefault)
{
    // A stored name wins, even an empty one.
    if (!storedName.isNull())
        return {true, storedName};
    if (!ppdDefault.isEmpty() && ppdDefault != QLatin1String("off") && storedJobDate.isNull())
        return {true, ppdDefault.mid(QStringLiteral("Custom.").size())};
    return {};
}

bool replacesExistingJob(const QString& storedJobDate, const QString& ppdDefault)
{
    if (!storedJobDate.isNull())
        return storedJobDate == QLatin1String("false");
    return ppdDefault == QLatin1String("false");
}

// The page's text, kept in its translation context.
QString jobNameMessage()
{
    return QCoreApplication::translate("JobTab",
                                       "The custom job name field requires a name within a 64 character limit.");
}

bool customJobNameMissing(int mode, const QString& name)
{
    // Only the custom mode can miss a name; a name of only spaces counts as missing.
    return mode == kCustomJobName && name.trimmed().isEmpty();
}
