/*
 * Names the storage modes in the page's language and tells, for a chosen mode, which inputs it
 * needs, whether the device offers it and whether its inputs pass. Every check compares the mode
 * with these translated names.
 */
#include "settings/pages/job/JobStorage.h"

#include "settings/pages/job/JobHeaderFields.h"

#include <QCoreApplication>

// The texts keep the page's translation context.
QString proofAndHoldText()
{
    return QCoreApplication::translate("JobTab", "Proof and hold");
}

QString jobStorageModeText()
{
    return QCoreApplication::translate("JobTab", "Job storage");
}

QString privatePrintText()
{
    return QCoreApplication::translate("JobTab", "Private print");
}

QString customBoxText()
{
    return QCoreApplication::translate("JobTab", "Custom box");
}

StorageInputs storageInputs(const QString& mode, const QString& storageText)
{
    StorageInputs inputs;
    // The access code is asked for by the PPD's job storage choice (only when the PPD has one) and
    // by private print; the comparison here is exact.
    inputs.code = (!storageText.isEmpty() && mode == storageText) || mode == privatePrintText();
    inputs.box = mode == customBoxText();
    return inputs;
}

bool isExtraStorageMode(const QString& mode)
{
    // Proof and hold is not one of the extra modes.
    return mode.compare(jobStorageModeText(), Qt::CaseInsensitive) == 0 ||
           mode.compare(privatePrintText(), Qt::CaseInsensitive) == 0 ||
           mode.compare(customBoxText(), Qt::CaseInsensitive) == 0;
}

bool deviceOffersPrivatePrint(const QString& device)
{
    // Any device but "None" offers private print, while only the two drive types offer a custom
    // box.
    return device != QLatin1String("None");
}

bool deviceOffersCustomBox(const QString& device)
{
    return device == QLatin1String("SSDrive") || device == QLatin1String("HardDisk");
}

QString jobStorageProblem(const QString& mode, const QString& storageText, const QString& code,
                          const QString& boxNumber, const QString& boxPassword)
{
    const qsizetype codeLength = code.size();
    const QString codeMessage = QCoreApplication::translate("JobTab", "Access code must be 4 numbers in length.");
    // Job storage accepts no code at all or one of 4 or more characters, and refuses 1 to 3;
    // private print needs exactly 4.
    if (!storageText.isEmpty() && mode.compare(storageText, Qt::CaseInsensitive) == 0) {
        if (codeLength > 0 && codeLength < 4)
            return codeMessage;
    } else if (mode.compare(privatePrintText(), Qt::CaseInsensitive) == 0) {
        if (codeLength != 4)
            return codeMessage;
    } else if (mode.compare(customBoxText(), Qt::CaseInsensitive) == 0) {
        // toInt gives 0 for an empty or non-numeric text, so such text falls under the range
        // message; "1000" passes and "1001" does not.
        const int number = boxNumber.toInt();
        if (number < 1 || number > 1000)
            return QCoreApplication::translate("JobTab", "Box number must be a value between 1 and 1000.");
        // The filters drop these from the job header: the job would be
        // stored under a password the user never typed.
        if (hasRefusedCharacter(boxPassword))
            return storedValueMessage(boxPassword);
    }
    return QString();
}

bool jobStorageInputMissing(const QString& mode, const QString& code, const QString& boxNumber)
{
    // The job storage code is optional, so only custom box and private print can lack an input.
    return (mode == customBoxText() && boxNumber.isEmpty()) || (mode == privatePrintText() && code.size() != 4);
}
