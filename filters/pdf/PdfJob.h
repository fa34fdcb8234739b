#pragma once

#include "common/OptionFile.h"

#include <cups/ppd.h>

#include <optional>
#include <string>

namespace orv {
class Logger;
}

namespace orv::pdf {

// Text fields hold at most this many bytes; longer texts are cut.
inline constexpr std::size_t kFieldMaxBytes = 1023;

// Everything the PDF filter knows about one job.
struct PdfJob {
    std::string title;
    std::string user;
    std::string modelName;
    std::string jobName;
    int copies = 0;
    int copiesNotCollated = 0;
    int resolution300 = 0;
    int mono = 1;
    bool offersColour = false; // the PPD's ColorModel has a colour choice
    int paperCode = 0;
    int mediaTypeCode = 0;
    int stapleCode = 0;
    int punchCode = 0;
    int bookletCode = 0;
    int foldCode = 0;
    int foldSideCode = 0;
    int foldDirectionCode = 0;
    int trifoldSheets = 0;
    int bifoldSheets = 0;
    int jobOffset = 0;
    int jobDate = 1;
    int customJobName = 0;
    int duplexCode = 0;
    int traySelectCode = 0;
    int holdCode = 0;
    int numberUp = 0;
    std::string managementCode;
    std::string accessCode;
    std::string emailNotification;
    std::string loginName;
    std::string loginPassword;
    int userBoxNumber = 0;
    std::string userBoxPassword;
    // The job's own options carried these, so the settings file leaves them.
    bool ownJobName = false;
    bool ownEmailNotification = false;
    bool ownManagementCode = false;
};

// Sets a text field, cut to kFieldMaxBytes.
void setField(std::string& field, std::string_view value);

// Builds the job record: PPD defaults, then the arguments, then the options
// text, then the user's settings file (no path: no lookups) where the job's
// own options left the job name, notice or account ID open. An option value
// the header cannot carry is said on the log.
PdfJob newPdfJob(std::string_view title, std::string_view user, int copies, std::string_view options,
                 ppd_file_t* ppd, const SettingsFile& settings, Logger& log);

// A PDF that pdftopdf made (the model PPDs route every job through it) has its
// pages laid out already, number-up included, and names in its leading
// comment lines the copies it left to the device ("%%PDFTOPDFNumCopies : n";
// one when it made collated copies itself). For such a PDF, given its first
// bytes, the job asks the device for one page per sheet and those copies, so
// neither is done twice. Any other PDF leaves the job as it is.
void applyPdftopdfLayout(PdfJob& job, std::string_view head);

// Runs the five settings loaders in order on the settings file.
void loadOptionFile(PdfJob& job, const SettingsFile& settings);

void loadJobStorageSettings(PdfJob& job, const SettingsFile& settings);
void loadLoginCredentials(PdfJob& job, const SettingsFile& settings);
void loadCustomAccountID(PdfJob& job, const SettingsFile& settings);
void loadEMailNotification(PdfJob& job, const SettingsFile& settings);
void loadCustomJobName(PdfJob& job, const SettingsFile& settings);

} // namespace orv::pdf
