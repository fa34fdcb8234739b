#pragma once

#include "filters/pdf/PdfJob.h"

#include <cups/ppd.h>

#include <string_view>

namespace orv {
class Logger;
}

namespace orv::pdf {

// Keywords and choices from the options text are cut to this many bytes (a
// job name, notice address or account ID has its own rules).
inline constexpr std::size_t kOptionTextMaxBytes = 63;

// Turns one PPD option keyword (in any case) and choice into the job's codes.
void applyPdfOption(PdfJob& job, std::string_view keyword, std::string_view choice);

// Reads the CUPS options text as libcups does (cupsParseOptions: names in any
// case, the last value of a repeated name) and applies each option; the job's
// standard collate option wins over Coll, and its print-color-mode counts
// where it names no ColorModel. The job name, notice address and account ID
// the job carries are marked as its own; one the header cannot carry is left
// out with a warning on the log.
void parseOptionString(PdfJob& job, std::string_view options, Logger& log);

// Applies the default choice of every option of every top-level group, in file order.
void applyPpdDefaults(PdfJob& job, const ppd_file_t* ppd);

bool stringsEqual(std::string_view a, std::string_view b);

void parseManagementCode(PdfJob& job, std::string_view choice);
void parseNumberUp(PdfJob& job, std::string_view choice);
void parseDuplex(PdfJob& job, std::string_view choice);
void parseJobDate(PdfJob& job, std::string_view choice);
void parseJobName(PdfJob& job, std::string_view choice);
void parseEmail(PdfJob& job, std::string_view choice);
void parseJobStorage(PdfJob& job, std::string_view choice);
void parseSeparation(PdfJob& job, std::string_view choice);
void parseBifoldSheets(PdfJob& job, std::string_view choice);
void parseTrifoldSheets(PdfJob& job, std::string_view choice);
void parseFoldDirection(PdfJob& job, std::string_view choice);
void parseFoldSide(PdfJob& job, std::string_view choice);
void parseFoldType(PdfJob& job, std::string_view choice);
void parseBooklet(PdfJob& job, std::string_view choice);
void parsePunch(PdfJob& job, std::string_view choice);
void parseStaple(PdfJob& job, std::string_view choice);
void parseMediaType(PdfJob& job, std::string_view choice);
void parseInputSlot(PdfJob& job, std::string_view choice);
void parsePageSize(PdfJob& job, std::string_view choice);
void parseColorModel(PdfJob& job, std::string_view choice);
void parseCollate(PdfJob& job, std::string_view choice);

// PJL texts of the codes: paper ("STATEMENT" for 0 and unlisted codes), media
// type (none for 0 and unlisted codes) and tray ("INTRAY3" for 0 and unlisted).
std::string_view pjlPaperName(int paperCode);
std::string_view pjlMediaTypeName(int mediaTypeCode);
std::string_view pjlTrayName(int traySelectCode);

} // namespace orv::pdf
