#pragma once

// The job name on the job page: the name a load shows, whether a stored job
// of the same name is replaced, and the check of a custom name.

#include <QString>

// The name mode list's items.
inline constexpr int kApplicationJobName = 0;
inline constexpr int kCustomJobName = 1;

struct JobNameChoice
{
    bool custom = false;
    QString name;
};

// From the stored CustomJobName and JobDate (null when not stored) and the
// default keyword of the PPD's JobName ("Custom.<name>", "off" or empty).
JobNameChoice loadedJobName(const QString& storedName, const QString& storedJobDate, const QString& ppdDefault);

// The stored JobDate, else the default keyword of the PPD's JobDate (empty
// without the option): "false" replaces an existing file.
bool replacesExistingJob(const QString& storedJobDate, const QString& ppdDefault);

QString jobNameMessage();
// The custom mode without a name (spaces alone are none).
bool customJobNameMissing(int mode, const QString& name);
