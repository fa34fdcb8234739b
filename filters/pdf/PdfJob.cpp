/*
 * Assembles the job record in layers, each later step overwriting what an earlier one set: PPD
 * defaults, then the filter's arguments, then the options text, then the user's settings file.
 * Each settings loader reads its own keys, and a loader skips a field the options text marked as
 * the job's own. applyPdftopdfLayout is a separate step: given the PDF's first bytes, it can
 * replace copies and number-up afterwards.
 */
#include "filters/pdf/PdfJob.h"

#include "common/Cipher.h"
#include "common/Numbers.h"
#include "common/OptionFile.h"
#include "common/TextCut.h"
#include "filters/pdf/PdfOptions.h"

#include <algorithm>

namespace orv::pdf {

void setField(std::string& field, std::string_view value)
{
    field = cutBytes(value, kFieldMaxBytes);
}

PdfJob newPdfJob(std::string_view title, std::string_view user, int copies, std::string_view options,
                 ppd_file_t* ppd, const SettingsFile& settings, Logger& log)
{
    PdfJob job; // zero and empty, mono and jobDate 1
    // Defaults come first so arguments and options override them. applyPpdDefaults also sets
    // offersColour, which parseOptionString needs before it can honour a colour request.
    if (ppd)
        applyPpdDefaults(job, ppd);
    setField(job.title, title);
    setField(job.user, user);
    if (ppd && ppd->modelname)
        setField(job.modelName, ppd->modelname);
    job.copies = copies;
    parseOptionString(job, options, log);
    loadOptionFile(job, settings);
    return job;
}

void applyPdftopdfLayout(PdfJob& job, std::string_view head)
{
    constexpr std::string_view kCopies = "%%PDFTOPDFNumCopies : ";
    // Only the comment lines that open the file count, not text further in.
    while (head.starts_with('%')) {
        // Example: "%PDF-1.7\r\n%%PDFTOPDFNumCopies : 3\n" skips the first line, then sets copies
        // 3 and numberUp 1. A line with no line ending is still checked, and then the scan ends.
        const std::size_t end = head.find_first_of("\r\n");
        const std::string_view line = head.substr(0, end);
        if (line.starts_with(kCopies)) {
            const std::string_view count = line.substr(kCopies.size());
            // A count that is empty or has any non-digit is ignored, but the scan still stops at
            // the first copies line.
            if (!count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos) {
                job.copies = parseDecimal(count);
                job.numberUp = 1;
            }
            return;
        }
        if (end == std::string_view::npos)
            return;
        head.remove_prefix(end);
        // Skips the whole run of CR and LF bytes, blank lines included. Clamping npos to the size
        // empties the view when only line endings remain, which ends the loop.
        head.remove_prefix(std::min(head.find_first_not_of("\r\n"), head.size()));
    }
}

void loadOptionFile(PdfJob& job, const SettingsFile& settings)
{
    // The settings file is read last, so its values win over options and PPD
    // defaults; a job name, notice or account ID the job carries stays.
    loadJobStorageSettings(job, settings);
    loadLoginCredentials(job, settings);
    loadCustomAccountID(job, settings);
    loadEMailNotification(job, settings);
    loadCustomJobName(job, settings);
}

void loadJobStorageSettings(PdfJob& job, const SettingsFile& settings)
{
    // Only Custom1 and Custom2 change the hold code, to 6 and 7; any other stored value keeps what
    // the PPD or options chose.
    if (auto mode = settings.value("OCCollate1", kFieldMaxBytes)) {
        if (*mode == "Custom1")
            job.holdCode = 6;
        else if (*mode == "Custom2")
            job.holdCode = 7;
    }
    if (auto code = settings.value("AccessCode", kFieldMaxBytes))
        setField(job.accessCode, *code);
    if (auto box = settings.value("CustomBox", kFieldMaxBytes))
        job.userBoxNumber = parseDecimal(*box);
    // The access code keeps its earlier value when its key is absent, but the box password is
    // cleared.
    if (auto password = settings.value("CustomBoxPassword", kFieldMaxBytes))
        setField(job.userBoxPassword, *password);
    else
        job.userBoxPassword.clear();
}

void loadLoginCredentials(PdfJob& job, const SettingsFile& settings)
{
    // An absent or undecipherable field leaves the login empty: no login lines.
    auto decipher = [&](std::string_view key, std::string& field) {
        field.clear();
        if (auto stored = settings.value(key, kLoginFieldReadLimit)) {
            if (auto plain = decryptString(*stored))
                setField(field, *plain);
        }
    };
    decipher("UserLoginName", job.loginName);
    decipher("UserLoginPass", job.loginPassword);
}

void loadCustomAccountID(PdfJob& job, const SettingsFile& settings)
{
    // Only parseOptionString sets ownManagementCode, when the options text carried an ID, so a PPD
    // default account can still be replaced by the file.
    if (job.ownManagementCode)
        return;
    if (auto id = settings.value("CustomAccountID", kFieldMaxBytes))
        setField(job.managementCode, *id);
}

void loadEMailNotification(PdfJob& job, const SettingsFile& settings)
{
    if (job.ownEmailNotification)
        return;
    if (auto address = settings.value("EMailNotification", kFieldMaxBytes))
        setField(job.emailNotification, *address);
}

void loadCustomJobName(PdfJob& job, const SettingsFile& settings)
{
    if (job.ownJobName)
        return;
    if (auto name = settings.value("CustomJobName", kFieldMaxBytes)) {
        setField(job.jobName, *name);
        // Marks the name as custom, so the header's job-name line uses jobName instead of the
        // title.
        job.customJobName = 1;
    }
}

} // namespace orv::pdf
