#pragma once

// Job storage on the job page: the modes the page adds to the PPD's storage
// choices, the inputs each mode asks for, and the checks of those inputs.

#include <QString>

// The page's names of the storage modes, matched with the PPD's choice texts.
QString proofAndHoldText();
QString jobStorageModeText();
QString privatePrintText();
QString customBoxText();

// What a storage mode asks for: the access code, or the box number and password.
struct StorageInputs
{
    bool code = false;
    bool box = false;
};

// The inputs of the mode; storageText is the text of the PPD's "JobStorage"
// choice, empty when it has none.
StorageInputs storageInputs(const QString& mode, const QString& storageText);

// A mode written as extra settings instead of the PPD's storage choice.
bool isExtraStorageMode(const QString& mode);

// The device the PPD's Option18 names offers the mode (the PPD must also announce it).
bool deviceOffersPrivatePrint(const QString& device);
bool deviceOffersCustomBox(const QString& device);

// Why the switched-on mode's inputs cannot be used; empty when they can.
QString jobStorageProblem(const QString& mode, const QString& storageText, const QString& code,
                          const QString& boxNumber, const QString& boxPassword);

// The switched-on mode lacks an input it cannot go without.
bool jobStorageInputMissing(const QString& mode, const QString& code, const QString& boxNumber);
