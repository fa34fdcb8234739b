/*
 * Turns a PdfJob into the PJL header sent before the PDF, and also produces the masked log echo
 * and the usage report from the same job. buildPjlHeader opens with the PJL universal exit and
 * @PJL JOB, runs a fixed list of writers, and closes with the switch to PDF; the writers' order is
 * the order of the lines. Every writer appends through HeaderBuilder, which passes each piece to
 * appendHeader so the whole header stays below kHeaderMaxBytes. Text values from the job or user
 * pass through boundedLine, which cleans them and cuts each line to its limit.
 */
#include "filters/pdf/PjlHeader.h"

#include "common/Clock.h"
#include "common/Logger.h"
#include "common/PjlValue.h"
#include "common/TextCut.h"
#include "common/UsageReport.h"
#include "filters/pdf/PdfOptions.h"

#include <array>

namespace orv::pdf {

namespace {

// The header being built and what every line needs.
struct HeaderBuilder {
    std::string text;
    Logger& log;
    std::string date; // local time of the job-name line, taken once

    // The result of appendHeader is dropped, so an oversized piece is simply left out while later,
    // shorter pieces may still fit. A multi-line piece, such as a hold or fold block, goes in
    // whole or not at all.
    void append(std::string_view line) { appendHeader(text.size(), text, line, log); }
};

using Writer = void (*)(const PdfJob&, HeaderBuilder&);

// prefix + value + suffix with the value cleaned of anything that could end a
// PJL value or start a new line, and cut so the whole line fits its limit.
std::string boundedLine(std::string_view prefix, std::string_view value, std::string_view suffix,
                        std::size_t limit = kLineMaxBytes)
{
    std::string clean = cleanPjlValue(value);
    // Example: for quotedLine("USERNAME", ...) the prefix is 19 bytes and the suffix 2, so the
    // value gets kLineMaxBytes minus 21 bytes. If prefix and suffix alone reach the limit, room is
    // 0 and the line has no value.
    std::size_t room = limit > prefix.size() + suffix.size() ? limit - prefix.size() - suffix.size() : 0;
    std::string line(prefix);
    line += utf8Cut(clean, room);
    line += suffix;
    return line;
}

std::string quotedLine(std::string_view variable, std::string_view value)
{
    return boundedLine("@PJL SET " + std::string(variable) + "=\"", value, "\"\n");
}

void writeJobName(const PdfJob& job, HeaderBuilder& h)
{
    // The title is used unless options, a PPD default or the settings file set a custom name;
    // cutJobName is told whether a date follows.
    const std::string& name = job.customJobName ? job.jobName : job.title;
    std::string line;
    if (job.jobDate)
        line = "@PJL JOB NAME=\"" + cutJobName(name, true) + " " + h.date + "\"\n";
    else
        line = "@PJL JOB NAME=\"" + cutJobName(name, false) + "\"\n";
    h.append(line);
}

void writeUserName(const PdfJob& job, HeaderBuilder& h)
{
    h.append(quotedLine("USERNAME", job.user));
}

void putCopyCount(const PdfJob& job, HeaderBuilder& h)
{
    // Collated copies are written as QTY and uncollated ones as COPIES. The count may be the one
    // applyPdftopdfLayout took from pdftopdf's comment.
    std::string line = (job.copiesNotCollated ? "@PJL SET COPIES=" : "@PJL SET QTY=") + std::to_string(job.copies) + "\n";
    h.append(line);
}

void writeResolution(const PdfJob& job, HeaderBuilder& h)
{
    h.append(job.resolution300 ? "@PJL SET RESOLUTION=300\n" : "@PJL SET RESOLUTION=600\n");
}

void writeColorMode(const PdfJob& job, HeaderBuilder& h)
{
    h.append(job.mono ? "@PJL SET OCOLORMODE=MONO\n" : "@PJL SET OCOLORMODE=COLOR\n");
}

void writePaper(const PdfJob& job, HeaderBuilder& h)
{
    h.append("@PJL SET PAPER=" + std::string(pjlPaperName(job.paperCode)) + "\n");
}

void writeMediaType(const PdfJob& job, HeaderBuilder& h)
{
    // Code 0, the printer default, and any out-of-range code write no MEDIATYPE line.
    if (job.mediaTypeCode < 1 || job.mediaTypeCode > 25)
        return;
    h.append("@PJL SET MEDIATYPE=" + std::string(pjlMediaTypeName(job.mediaTypeCode)) + "\n");
}

void writeDuplex(const PdfJob& job, HeaderBuilder& h)
{
    // Code 1 is DuplexTumble with short-edge binding and 2 is DuplexNoTumble with long-edge
    // binding; other codes write nothing.
    switch (job.duplexCode) {
    case 0:
        h.append("@PJL SET DUPLEX=OFF\n");
        break;
    case 1:
        h.append("@PJL SET DUPLEX=ON\n@PJL SET BINDING=SHORTEDGE\n");
        break;
    case 2:
        h.append("@PJL SET DUPLEX=ON\n@PJL SET BINDING=LONGEDGE\n");
        break;
    default:
        break;
    }
}

void writeTraySelect(const PdfJob& job, HeaderBuilder& h)
{
    h.append("@PJL SET OINTRAYSELECT=" + std::string(pjlTrayName(job.traySelectCode)) + "\n");
}

void writeHold(const PdfJob& job, HeaderBuilder& h)
{
    std::string lines;
    // Codes 0 and 1 reach the default and write nothing. Codes 5 and 6 carry the access code as
    // HOLDKEY, and 7 carries the box number and password.
    switch (job.holdCode) {
    case 2:
        lines = "@PJL SET HOLD=OFF\n";
        break;
    case 3:
        lines = "@PJL SET HOLD=ON\n";
        break;
    case 4:
        lines = "@PJL SET HOLD=PROOF\n";
        break;
    case 5:
        lines = "@PJL SET HOLD=STORE\n@PJL SET HOLDTYPE=PRIVATE\n" + quotedLine("HOLDKEY", job.accessCode);
        break;
    case 6:
        lines = "@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n" + quotedLine("HOLDKEY", job.accessCode);
        break;
    case 7:
        lines = "@PJL SET HOLD=OUSERBOX\n@PJL SET OUSERBOXID=\"" + std::to_string(job.userBoxNumber) + "\"\n" +
                quotedLine("OUSERBOXPASSWORD", job.userBoxPassword);
        break;
    default:
        return;
    }
    h.append(lines);
}

void writeLogin(const PdfJob& job, HeaderBuilder& h)
{
    // When a name is present, the password line is written even if the password is empty.
    if (job.loginName.empty())
        return;
    h.append(quotedLine("OLOGINID", job.loginName));
    h.append(quotedLine("OLOGINPWD", job.loginPassword));
}

bool hasManagementCode(const PdfJob& job)
{
    // "Default" counts as no code, both here and in the usage report.
    return !job.managementCode.empty() && job.managementCode != "Default";
}

void writeManagerCode(const PdfJob& job, HeaderBuilder& h)
{
    if (!hasManagementCode(job))
        return;
    // Unquoted, unlike the other text values, but still cleaned and cut by boundedLine.
    h.append(boundedLine("@PJL SET OJOBMANAGERCODE=", job.managementCode, "\n"));
}

void writeFinishNotice(const PdfJob& job, HeaderBuilder& h)
{
    if (job.emailNotification.empty() || job.emailNotification == "off")
        return;
    h.append(quotedLine("OJOBFINISHNOTICE", job.emailNotification));
}

void writeBooklet(const PdfJob& job, HeaderBuilder& h)
{
    if (job.bookletCode == 1)
        h.append("@PJL SET OBOOKLET=LEFTBIND\n");
    else if (job.bookletCode == 2)
        h.append("@PJL SET OBOOKLET=RIGHTBIND\n");
}

void writeBookletFold(const PdfJob& job, HeaderBuilder& h)
{
    std::string block;
    // Sheet counts of 0 (None) add no count line. Side and direction apply only to the trifold.
    if (job.foldCode == 1) {
        block = "@PJL SET OBOOKLETFOLD=TWO\n";
        if (job.bifoldSheets != 0)
            block += "@PJL SET OBOOKLETCOUNT=" + std::to_string(job.bifoldSheets) + "\n";
    } else if (job.foldCode == 2) {
        block = "@PJL SET OBOOKLETFOLD=THREE-SCROLL\n";
        if (job.trifoldSheets != 0)
            block += "@PJL SET OBOOKLETCOUNT=" + std::to_string(job.trifoldSheets) + "\n";
        if (job.foldSideCode == 1)
            block += "@PJL SET OBOOKLETTWOSIDES=INSIDE\n";
        else if (job.foldSideCode == 2)
            block += "@PJL SET OBOOKLETTWOSIDES=OUTSIDE\n";
        // Direction 2 (LEFTR) writes RIGHTUP, 1 (RIGHTL) writes LEFTUP, and 0 writes nothing.
        if (job.foldDirectionCode == 2)
            block += "@PJL SET OBOOKLETRIGHTANDLEFT=RIGHTUP\n";
        else if (job.foldDirectionCode == 1)
            block += "@PJL SET OBOOKLETRIGHTANDLEFT=LEFTUP\n";
    } else {
        return;
    }
    h.append(block);
}

void writePunch(const PdfJob& job, HeaderBuilder& h)
{
    if (job.punchCode == 1)
        h.append("@PJL SET FINISH=OPUNCH\n@PJL SET OPUNCHOPTION=SUB1\n@PJL SET OPUNCHPOSITION=FRONT\n");
    else if (job.punchCode == 2)
        h.append("@PJL SET FINISH=OPUNCH\n@PJL SET OPUNCHOPTION=MAIN\n@PJL SET OPUNCHPOSITION=FRONT\n");
}

void writeStaple(const PdfJob& job, HeaderBuilder& h)
{
    static constexpr std::array<std::string_view, 4> options{
        "", "@PJL SET STAPLEOPTION=ONEOPPOSED\n", "@PJL SET STAPLEOPTION=TWO\n", "@PJL SET STAPLEOPTION=ONE\n"};
    // The range check keeps the index inside the four-entry table: 1 Front gives ONEOPPOSED, 2
    // Center gives TWO, and 3 Rear gives ONE.
    if (job.stapleCode < 1 || job.stapleCode > 3)
        return;
    h.append("@PJL SET FINISH=STAPLE\n" + std::string(options[job.stapleCode]));
}

void writeJobOffset(const PdfJob& job, HeaderBuilder& h)
{
    h.append(job.jobOffset == 1 ? "@PJL SET JOBOFFSET=ON\n" : "@PJL SET JOBOFFSET=OFF\n");
}

void writeMultiPage(const PdfJob& job, HeaderBuilder& h)
{
    // numberUp 0, left when no number-up option was seen, also yields ONE.
    std::string_view value = job.numberUp == 4 ? "FOUR" : job.numberUp == 2 ? "TWO" : "ONE";
    h.append("@PJL SET LPARM:PDF OMULTIPAGE=" + std::string(value) + "\n");
}

// Variables whose values never reach the log.
constexpr std::array<std::string_view, 3> kSecretLines{
    "@PJL SET OLOGINPWD=",
    "@PJL SET HOLDKEY=",
    "@PJL SET OUSERBOXPASSWORD=",
};

} // namespace

std::size_t appendHeader(std::size_t used, std::string& header, std::string_view text, Logger& log)
{
    // The test is >=, so the header never reaches kHeaderMaxBytes; a refused piece is logged and
    // adds 0 bytes.
    if (used + text.size() >= kHeaderMaxBytes) {
        log.write("Header too long\n");
        return 0;
    }
    header.append(text);
    return text.size();
}

std::string buildPjlHeader(const PdfJob& job, const Clock& clock, Logger& log)
{
    // The order here is the order of lines in the header, so moving a writer moves its line.
    static constexpr std::array<Writer, 19> writers{
        writeJobName,    writeUserName,     putCopyCount,     writeResolution, writeColorMode,
        writePaper,      writeMediaType,    writeDuplex,      writeTraySelect, writeHold,
        writeLogin,      writeManagerCode,  writeFinishNotice, writeBooklet,   writeBookletFold,
        writePunch,      writeStaple,       writeJobOffset,   writeMultiPage,
    };
    HeaderBuilder h{std::string(), log, jobDateStamp(clock)};
    h.text.reserve(1024);
    h.append("\033%-12345X@PJL\n@PJL JOB\n");
    for (Writer write : writers)
        write(job, h);
    h.append("@PJL ENTER LANGUAGE=PDF\n");
    return h.text;
}

void echoToLog(std::string_view header, Logger& log)
{
    std::string copy;
    copy.reserve(header.size() + 1);
    std::size_t pos = 0;
    while (pos < header.size()) {
        std::size_t end = header.find('\n', pos);
        end = end == std::string_view::npos ? header.size() : end + 1;
        std::string_view line = header.substr(pos, end - pos);
        bool secret = false;
        // Example: "@PJL SET HOLDKEY=\"1234\"\n" is logged as "@PJL SET HOLDKEY=\"\"\n". The
        // newline is kept only if the line had one.
        for (std::string_view prefix : kSecretLines) {
            if (line.starts_with(prefix)) {
                copy += prefix;
                copy += "\"\"";
                if (line.ends_with('\n'))
                    copy += '\n';
                secret = true;
                break;
            }
        }
        if (!secret)
            copy += line;
        pos = end;
    }
    // One extra newline ends the log entry after the header's own last line.
    copy += '\n';
    log.write(copy);
}

UsageReport makeUsageReport(const PdfJob& job, std::string_view user)
{
    UsageReport report;
    report.userName = std::string(user);
    report.printerModel = job.modelName;
    // The report numbers duplex the other way round: tumble (code 1) becomes 2, no-tumble (2)
    // becomes 1, and anything else 0.
    report.duplexMode = job.duplexCode == 1 ? 2 : job.duplexCode == 2 ? 1 : 0;
    // colorMode carries mono unchanged: 1 for monochrome, 0 for colour.
    report.colorMode = job.mono;
    report.tonerSave = 0;
    report.pdl = 2;
    // Staple, punch, accounting and login become 0 or 1 flags. Accounting uses the same "Default"
    // rule as the header.
    report.staple = job.stapleCode != 0 ? 1 : 0;
    report.punch = job.punchCode != 0 ? 1 : 0;
    report.jobAccounting = hasManagementCode(job) ? 1 : 0;
    report.userLogin = job.loginName.empty() ? 0 : 1;
    return report;
}

} // namespace orv::pdf
