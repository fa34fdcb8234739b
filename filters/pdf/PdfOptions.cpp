/*
 * Translates PPD and CUPS option values into the numeric codes of a PdfJob, and turns codes back
 * into PJL names for the header. applyPdfOption matches a keyword in any case against its dispatch
 * table and hands the choice to one parser, which mostly looks it up in a choice table.
 * applyPpdDefaults sends every PPD default through that same path first. parseOptionString then
 * applies the job's options text on top, and handles collation, colour requests, job name, notice
 * address and account ID itself. The paper, media and tray tables serve both directions, so a row
 * added there is both parsed and named.
 */
#include "filters/pdf/PdfOptions.h"

#include "common/BooleanChoice.h"
#include "common/CollateRequest.h"
#include "common/JobOwnSetting.h"
#include "common/OptionText.h"
#include "common/TextCut.h"
#include "filters/pdf/PjlHeader.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace orv::pdf {

namespace {

struct Choice {
    std::string_view choice;
    int code;
};

// Sets field to the code listed for choice; unlisted choices change nothing.
template <typename Entry, std::size_t N>
void applyTable(int& field, std::string_view choice, const std::array<Entry, N>& table)
{
    // The match is exact and case-sensitive, so "cmyk" finds no row in the colour table and leaves
    // mono as it was.
    for (const Entry& entry : table) {
        if (entry.choice == choice) {
            field = entry.code;
            return;
        }
    }
}

// A choice, its code and the name the PJL header gives it.
struct NamedChoice {
    std::string_view choice;
    int code;
    std::string_view pjl;
};

// The PJL name of code, or fallback when the table does not list it.
template <std::size_t N>
std::string_view pjlName(const std::array<NamedChoice, N>& table, int code, std::string_view fallback)
{
    // Searches by code, the reverse of applyTable. Example: code 22 has no row in kPaperTable, so
    // the fallback is returned.
    for (const NamedChoice& entry : table)
        if (entry.code == code)
            return entry.pjl;
    return fallback;
}

// Choice names are the PPD's PageSize values and pjl names are what writePaper emits. Code 0 (no
// PageSize matched) and the unlisted 22 both come out as STATEMENT through the fallback.
constexpr std::array<NamedChoice, 26> kPaperTable{{
    {"P12X18", 1, "P12X18"},      {"P16K", 2, "ROC16K"},          {"OficioMX", 3, "FF8.5X13.5"},
    {"P8K", 4, "ROC8K"},          {"A3", 5, "A3"},                {"A4", 6, "A4"},
    {"A5", 7, "A5"},              {"A6", 8, "A6"},                {"B4", 9, "B4"},
    {"B5", 10, "B5"},             {"ISOB5", 11, "ISOB5"},         {"B6", 12, "B6"},
    {"EnvC4", 13, "C4"},          {"Env10", 14, "COM10"},         {"EnvPersonal", 15, "COM6"},
    {"Env9", 16, "COM9"},         {"EnvC5", 17, "C5"},            {"EnvDL", 18, "DL"},
    {"EnvMonarch", 19, "MONARCH"}, {"Executive", 20, "EXECUTIVE"}, {"Folio", 21, "FOLIO"},
    {"Tabloid", 23, "LEDGER"},    {"Legal", 24, "LEGAL"},         {"Letter", 25, "LETTER"},
    {"OficioII", 26, "OFICIOII"}, {"Statement", 27, "STATEMENT"},
}};

// PrnDef maps to 0 with no PJL name. writeMediaType writes only codes 1 to 25, so the printer
// default sends no MEDIATYPE line.
constexpr std::array<NamedChoice, 26> kMediaTable{{
    {"PrnDef", 0, ""},
    {"Plain", 1, "PLAIN"},
    {"Transparency", 2, "TRANSPARENCY"},
    {"Labels", 3, "LABELS"},
    {"Letterhead", 4, "LETTERHEAD"},
    {"Bond", 5, "BOND"},
    {"Color", 6, "COLOR"},
    {"Preprinted", 7, "PREPRINTED"},
    {"Prepunched", 8, "PREPUNCHED"},
    {"Recycled", 9, "RECYCLED"},
    {"Cardstock", 10, "CARDSTOCK"},
    {"Vellum", 11, "VELLUM"},
    {"Envelope", 12, "ENVELOPE"},
    {"Rough", 13, "ROUGH"},
    {"Thick", 14, "THICK"},
    {"CoatedPaper", 15, "COATED"},
    {"Highqlty", 16, "FINE"},
    {"User1", 17, "CUSTOM1"},
    {"User2", 18, "CUSTOM2"},
    {"User3", 19, "CUSTOM3"},
    {"User4", 20, "CUSTOM4"},
    {"User5", 21, "CUSTOM5"},
    {"User6", 22, "CUSTOM6"},
    {"User7", 23, "CUSTOM7"},
    {"User8", 24, "CUSTOM8"},
    {"Auto", 25, "Auto"},
}};

// A traySelectCode of 0, from no InputSlot or an unlisted slot, is written as INTRAY3 by the
// fallback in pjlTrayName.
constexpr std::array<NamedChoice, 5> kTrayTable{{
    {"TX410A", 1, "INTRAY2"},
    {"TX410B", 2, "INTRAY3"},
    {"TX410E", 3, "INTRAY5"},
    {"TX410F", 4, "INTRAY6"},
    {"MF1", 5, "INTRAY1"},
}};

// Shared by the bifold and trifold sheet counts. Each code equals the digit in its choice name,
// and None gives 0, which writeBookletFold treats as no count line.
constexpr std::array<Choice, 6> kSheetsTable{{
    {"None", 0}, {"FLD1", 1}, {"FLD2", 2}, {"FLD3", 3}, {"FLD4", 4}, {"FLD5", 5},
}};

} // namespace

bool stringsEqual(std::string_view a, std::string_view b)
{
    // Exact, case-sensitive comparison, unlike sameOptionName, which is used for keywords.
    return a == b;
}

void parseManagementCode(PdfJob& job, std::string_view choice)
{
    // "Default" is no account; "Custom." and "MG" are no part of one.
    const std::string code = carriedSetting(choice).value_or("");
    std::string_view id = code;
    // Example: a carried "MG0042" is stored as "0042". A value without the prefix is stored
    // unchanged, and no carried value empties the field.
    if (id.starts_with("MG"))
        id.remove_prefix(2);
    setField(job.managementCode, id);
}

void parseNumberUp(PdfJob& job, std::string_view choice)
{
    // Anything other than "2" or "4", including empty or "6", means one page per sheet.
    if (choice == "2")
        job.numberUp = 2;
    else if (choice == "4")
        job.numberUp = 4;
    else
        job.numberUp = 1;
}

void parseDuplex(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 3> table{{{"None", 0}, {"DuplexTumble", 1}, {"DuplexNoTumble", 2}}};
    applyTable(job.duplexCode, choice, table);
}

void parseJobDate(PdfJob& job, std::string_view choice)
{
    // Only these four spellings are known; "TRUE" or "yes" leave jobDate at its default of 1.
    static constexpr std::array<Choice, 4> table{{{"false", 0}, {"False", 0}, {"true", 1}, {"True", 1}}};
    applyTable(job.jobDate, choice, table);
}

void parseJobName(PdfJob& job, std::string_view choice)
{
    // "off", and an empty custom name, leave the title.
    if (auto name = carriedSetting(choice)) {
        setField(job.jobName, *name);
        job.customJobName = 1;
    } else {
        job.customJobName = 0;
    }
}

void parseEmail(PdfJob& job, std::string_view choice)
{
    // Like parseJobName, this is reached only for a PPD default. No carried value empties the
    // address, and writeFinishNotice then writes no notice line.
    setField(job.emailNotification, carriedSetting(choice).value_or(""));
}

void parseJobStorage(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 6> table{{
        {"PrnDef", 0}, {"On", 1}, {"None", 2}, {"QuickCopy", 3}, {"ProofHold", 4}, {"JobStorage", 5},
    }};
    // Codes 0 and 1 write no hold lines in the header; codes 6 and 7 come only from the settings
    // file.
    applyTable(job.holdCode, choice, table);
}

void parseSeparation(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 2> table{{{"None", 0}, {"Jog", 1}}};
    applyTable(job.jobOffset, choice, table);
}

void parseBifoldSheets(PdfJob& job, std::string_view choice)
{
    applyTable(job.bifoldSheets, choice, kSheetsTable);
}

void parseTrifoldSheets(PdfJob& job, std::string_view choice)
{
    applyTable(job.trifoldSheets, choice, kSheetsTable);
}

void parseFoldDirection(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 3> table{{{"Off", 0}, {"RIGHTL", 1}, {"LEFTR", 2}}};
    applyTable(job.foldDirectionCode, choice, table);
}

void parseFoldSide(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 3> table{{{"None", 0}, {"FPInside", 1}, {"FPOutside", 2}}};
    applyTable(job.foldSideCode, choice, table);
}

void parseFoldType(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 3> table{{{"None", 0}, {"Bifold", 1}, {"Trifold", 2}}};
    applyTable(job.foldCode, choice, table);
}

void parseBooklet(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 3> table{{{"None", 0}, {"Left", 1}, {"Right", 2}}};
    applyTable(job.bookletCode, choice, table);
}

void parsePunch(PdfJob& job, std::string_view choice)
{
    // Both two-hole variants share code 1, so the header cannot tell them apart.
    static constexpr std::array<Choice, 4> table{{{"None", 0}, {"2HolePDF", 1}, {"2HolePDFEUR", 1}, {"3HolePDF", 2}}};
    applyTable(job.punchCode, choice, table);
}

void parseStaple(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 4> table{{{"None", 0}, {"Front", 1}, {"Center", 2}, {"Rear", 3}}};
    applyTable(job.stapleCode, choice, table);
}

void parseMediaType(PdfJob& job, std::string_view choice)
{
    applyTable(job.mediaTypeCode, choice, kMediaTable);
}

void parseInputSlot(PdfJob& job, std::string_view choice)
{
    applyTable(job.traySelectCode, choice, kTrayTable);
}

void parsePageSize(PdfJob& job, std::string_view choice)
{
    applyTable(job.paperCode, choice, kPaperTable);
}

void parseColorModel(PdfJob& job, std::string_view choice)
{
    static constexpr std::array<Choice, 2> table{{{"CMYK", 0}, {"Gray", 1}}};
    // The codes go straight into mono: CMYK clears it and Gray sets it, and the header's colour
    // line and the usage report follow that value.
    applyTable(job.mono, choice, table);
}

void parseCollate(PdfJob& job, std::string_view choice)
{
    // Print dialogs and lp spell the value as they like: "False", "false", "FALSE".
    if (auto collated = booleanChoice(choice))
        job.copiesNotCollated = *collated ? 0 : 1;
}

void applyPdfOption(PdfJob& job, std::string_view keyword, std::string_view choice)
{
    using Parser = void (*)(PdfJob&, std::string_view);
    static constexpr std::array<std::pair<std::string_view, Parser>, 21> dispatch{{
        {"Coll", parseCollate},
        {"ColorModel", parseColorModel},
        {"PageSize", parsePageSize},
        {"InputSlot", parseInputSlot},
        {"MediaType", parseMediaType},
        {"Stpl", parseStaple},
        {"Pnch", parsePunch},
        {"OCBooklet", parseBooklet},
        {"FldA", parseFoldType},
        {"FldB", parseFoldSide},
        {"FldC", parseFoldDirection},
        {"FldD", parseTrifoldSheets},
        {"BFpS", parseBifoldSheets},
        {"Sep", parseSeparation},
        {"OCCollate1", parseJobStorage},
        {"JobName", parseJobName},
        {"Email", parseEmail},
        {"JobDate", parseJobDate},
        {"Duplex", parseDuplex},
        {"OmManagment", parseManagementCode},
        {"number-up", parseNumberUp},
    }};
    // Keywords in any case, as libcups finds options.
    if (sameOptionName(keyword, "Resolution")) {
        // Only the exact choice "300dpi" gives 300; every other choice, "300DPI" included, selects
        // 600.
        job.resolution300 = stringsEqual(choice, "300dpi") ? 1 : 0;
        return;
    }
    // Keywords not in the table, including PPD options this filter does not use, are ignored with
    // no log.
    for (const auto& [name, parser] : dispatch) {
        if (sameOptionName(keyword, name)) {
            parser(job, choice);
            return;
        }
    }
}

void parseOptionString(PdfJob& job, std::string_view options, Logger& log)
{
    // The job's own collation request ("nocollate" as the scheduler passes
    // collate=false, or a print dialog's document handling) wins over Coll,
    // which may be a stored default, wherever each stands.
    std::optional<std::string> standardCollate, documentHandling;
    // The scheduler turns print-color-mode=monochrome into ColorModel=Gray
    // but adds nothing for colour, so on a model whose default is Gray a job
    // asking for colour would print grey. As the scheduler does, the
    // standard request counts where the job names no ColorModel of its own.
    std::optional<std::string> colourRequest;
    bool colourModelGiven = false;

    // The options as libcups reads them, names in any case: a name once, with
    // its last value. Each sets fields of its own, so their order is no matter.
    for (const auto& [keyword, value] : parseOptionText(options)) {
        // These three are only recorded here and applied after the loop, so the standard collate
        // request overrides Coll wherever each stands in the text.
        if (sameOptionName(keyword, "print-color-mode")) {
            colourRequest = value;
        } else if (sameOptionName(keyword, "collate")) {
            standardCollate = value;
        } else if (sameOptionName(keyword, "multiple-document-handling")) {
            documentHandling = value;
        } else if (sameOptionName(keyword, "JobName")) {
            // A name, address or account the job carries wins over the
            // settings file; "off" or "Default" leaves it to the file.
            if (auto name = carriedJobName(value, log)) {
                setField(job.jobName, *name);
                job.customJobName = 1;
                job.ownJobName = true;
            } else if (namesNoSetting(value)) {
                job.customJobName = 0;
            }
        } else if (sameOptionName(keyword, "Email")) {
            if (auto address = carriedNoticeAddress(value, kNoticeAddressMaxBytes, log)) {
                setField(job.emailNotification, *address);
                job.ownEmailNotification = true;
            } else if (namesNoSetting(value)) {
                job.emailNotification.clear();
            }
        } else if (sameOptionName(keyword, "OmManagment")) {
            if (auto id = carriedAccountId(value, log)) {
                setField(job.managementCode, *id);
                job.ownManagementCode = true;
            } else if (namesNoSetting(value)) {
                job.managementCode.clear();
            }
        } else {
            // The ColorModel check uses the full keyword, while applyPdfOption gets keyword and
            // value cut to kOptionTextMaxBytes.
            colourModelGiven = colourModelGiven || sameOptionName(keyword, "ColorModel");
            applyPdfOption(job, cutBytes(keyword, kOptionTextMaxBytes), cutBytes(value, kOptionTextMaxBytes));
        }
    }
    // Example: Coll=True followed by collate=false sets copiesNotCollated to 0 inside the loop,
    // and then to 1 here from the standard request.
    if (auto collated = jobCollateRequest(standardCollate, documentHandling))
        job.copiesNotCollated = *collated ? 0 : 1;
    // Colour is granted only when the PPD offered a CMYK ColorModel. On a model without one,
    // "color" leaves mono at 1, and other values change nothing.
    if (colourRequest && !colourModelGiven) {
        if (*colourRequest == "monochrome")
            job.mono = 1;
        else if (*colourRequest == "color" && job.offersColour)
            job.mono = 0;
    }
}

void applyPpdDefaults(PdfJob& job, const ppd_file_t* ppd)
{
    // With no PPD, the job keeps its built-in defaults and offersColour stays false.
    if (!ppd)
        return;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& option = group.options[o];
            // Defaults go through the same dispatch as options, so a PPD default for JobName,
            // Email or OmManagment reaches parseJobName, parseEmail or parseManagementCode.
            applyPdfOption(job, option.keyword, option.defchoice);
            // This match is exact, unlike the any-case match in applyPdfOption. One CMYK choice
            // anywhere in ColorModel sets offersColour, and nothing later clears it.
            if (stringsEqual(option.keyword, "ColorModel"))
                for (int c = 0; c < option.num_choices; ++c)
                    job.offersColour = job.offersColour || stringsEqual(option.choices[c].choice, "CMYK");
        }
    }
}

std::string_view pjlPaperName(int paperCode)
{
    return pjlName(kPaperTable, paperCode, "STATEMENT");
}

std::string_view pjlMediaTypeName(int mediaTypeCode)
{
    // Code 0 (the printer's default) is listed with no name.
    return pjlName(kMediaTable, mediaTypeCode, {});
}

std::string_view pjlTrayName(int traySelectCode)
{
    return pjlName(kTrayTable, traySelectCode, "INTRAY3");
}

} // namespace orv::pdf
