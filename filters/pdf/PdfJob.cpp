#include "filters/pdf/PdfJob.h"

#include "common/Cipher.h"
#include "common/Numbers.h"
#include "common/OptionFile.h"
#include "common/TextCut.h"
#include "filters/pdf/PdfOptions.h"

namespace orv::pdf {

void setField(std::string& field, std::string_view value)
{
    field = cutBytes(value, kFieldMaxBytes);
}

PdfJob newPdfJob(std::string_view title, std::string_view user, int copies, std::string_view options,
                 ppd_file_t* ppd, const std::optional<std::string>& settingsPath)
{
    PdfJob job; // zero and empty, mono and jobDate 1
    if (ppd)
        applyPpdDefaults(job, ppd);
    setField(job.title, title);
    setField(job.user, user);
    if (ppd && ppd->modelname)
        setField(job.modelName, ppd->modelname);
    job.copies = copies;
    parseOptionString(job, options);
    loadOptionFile(job, settingsPath);
    return job;
}

void loadOptionFile(PdfJob& job, const std::optional<std::string>& path)
{
    // The settings file is read last, so its values win over options and PPD defaults.
    loadJobStorageSettings(job, path);
    loadLoginCredentials(job, path);
    loadCustomAccountID(job, path);
    loadEMailNotification(job, path);
    loadCustomJobName(job, path);
}

void loadJobStorageSettings(PdfJob& job, const std::optional<std::string>& path)
{
    if (auto mode = readOptionFileValue(path, "OCCollate1")) {
        if (*mode == "Custom1")
            job.holdCode = 6;
        else if (*mode == "Custom2")
            job.holdCode = 7;
    }
    if (auto code = readOptionFileValue(path, "AccessCode"))
        setField(job.accessCode, *code);
    if (auto box = readOptionFileValue(path, "CustomBox"))
        job.userBoxNumber = parseDecimal(*box);
    if (auto password = readOptionFileValue(path, "CustomBoxPassword"))
        setField(job.userBoxPassword, *password);
    else
        job.userBoxPassword.clear();
}

void loadLoginCredentials(PdfJob& job, const std::optional<std::string>& path)
{
    // An absent or undecipherable field leaves the login empty: no login lines.
    auto decipher = [&](std::string_view key, std::string& field) {
        field.clear();
        if (auto stored = readOptionFileValue(path, key)) {
            if (auto plain = decryptString(*stored))
                setField(field, *plain);
        }
    };
    decipher("UserLoginName", job.loginName);
    decipher("UserLoginPass", job.loginPassword);
}

void loadCustomAccountID(PdfJob& job, const std::optional<std::string>& path)
{
    if (auto id = readOptionFileValue(path, "CustomAccountID"))
        setField(job.managementCode, *id);
}

void loadEMailNotification(PdfJob& job, const std::optional<std::string>& path)
{
    if (auto address = readOptionFileValue(path, "EMailNotification"))
        setField(job.emailNotification, *address);
}

void loadCustomJobName(PdfJob& job, const std::optional<std::string>& path)
{
    if (auto name = readOptionFileValue(path, "CustomJobName")) {
        setField(job.jobName, *name);
        job.customJobName = 1;
    }
}

} // namespace orv::pdf
