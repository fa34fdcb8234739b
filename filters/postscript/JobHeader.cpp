/*
 * Builds the PJL job-control text sent around a PostScript document, and rewrites the document's
 * header comments on their way to the output. buildJobHeader writes the opening job lines: job
 * name, comment, finish notice and colour levels. writeDocumentHeader then reads the spool line by
 * line up to "%%EndComments". It drops certain job-control lines and writes the block from
 * buildPostScriptHeaderBlock just before the first "%!PS-Adobe" line. A title or time stamp picked
 * up from header lines reaches that block only if those lines come before the PostScript line.
 * Every outside value goes through quotedLine, so it is cleaned before it sits between quotes.
 */
#include "filters/postscript/JobHeader.h"

#include "common/Cipher.h"
#include "common/PjlValue.h"
#include "common/TextCut.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/Spool.h"
#include "filters/postscript/TextHelpers.h"
#include "filters/postscript/UserSettings.h"

#include <charconv>
#include <cmath>

namespace orv::ps {

namespace {

// "%f": six decimals, the same in every locale.
std::string sixDecimals(double value)
{
    char buffer[512];
    // Fixed format with precision 6 turns 1.5 into "1.500000". On an error code the fixed fallback
    // is returned instead of a partial buffer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return "0.000000";
    return std::string(buffer, result.ptr);
}

// A PJL line carrying an outside value between double quotes.
std::string quotedLine(std::string_view prefix, std::string_view value)
{
    std::string line(prefix);
    line += '"';
    // Only the value is cleaned; the prefix is written as given, so callers pass fixed PJL
    // keywords there.
    line += cleanPjlValue(value);
    line += "\"\n";
    return line;
}

void addLevel(std::string& header, std::string_view name, double value)
{
    // Near-zero levels are left out so the device keeps its own setting. For example, 0.004 and
    // -0.003 write nothing and 0.005 itself is skipped, while 0.01 becomes "=0.010000".
    if (std::fabs(value) > 0.005) {
        header += "@PJL SET ";
        header += name;
        header += '=';
        header += sixDecimals(value);
        header += '\n';
    }
}

// The login value deciphered from its stored field; no value when absent or undecipherable.
std::optional<std::string> loginValue(const UserSettings& settings, std::string_view key)
{
    auto field = settings.localLoginField(key);
    if (!field)
        return std::nullopt;
    return decryptString(*field);
}

} // namespace

std::string buildJobHeader(const JobChoices& choices, const JobOptions& options, const UserSettings& settings)
{
    // The header opens with a newline and the universal exit sequence before the first @PJL
    // command; kJobTrailer closes the job this opens.
    std::string header = "\n";
    header += kUel;
    header += quotedLine("@PJL JOB NAME=", choices.title);
    header += "@PJL COMMENT Orvfilter 4\n";

    // The address the job carries, else the settings file's (local users).
    if (choices.ownFinishNotice)
        header += quotedLine("@PJL SET OJOBFINISHNOTICE=", *choices.ownFinishNotice);
    else if (auto mail = settings.localValueCut("EMailNotification"); mail && *mail != "off")
        header += quotedLine("@PJL SET OJOBFINISHNOTICE=", *mail);

    // An absent option compares unequal to "1". The RGB levels and the colour-adjustment lines are
    // never both written.
    if (options.get("CaColorSpace") == std::optional<std::string_view>("1")) {
        addLevel(header, "ORGBLEVELR", choices.cyanRed);
        addLevel(header, "ORGBLEVELG", choices.magentaGreen);
        addLevel(header, "ORGBLEVELB", choices.yellowBlue);
    } else if (choices.colorJob && choices.colorAdjustmentOn) {
        // A nonzero master hue is written as an integer, for example "@PJL SET OHUE=3", and then
        // the six single hues are skipped.
        if (choices.hueMaster != 0) {
            header += "@PJL SET OHUE=" + std::to_string(choices.hueMaster) + "\n";
        } else {
            addLevel(header, "OHUER", choices.hueRed);
            addLevel(header, "OHUEY", choices.hueYellow);
            addLevel(header, "OHUEG", choices.hueGreen);
            addLevel(header, "OHUEC", choices.hueCyan);
            addLevel(header, "OHUEB", choices.hueBlue);
            addLevel(header, "OHUEM", choices.hueMagenta);
        }
        // Saturation, lightness and contrast follow either hue form, each under the same 0.005
        // threshold.
        addLevel(header, "OSATURATION", choices.saturationValue);
        addLevel(header, "OLIGHTNESS", choices.brightnessValue);
        addLevel(header, "OCONTRAST", choices.contrastValue);
    }
    return header;
}

std::string deviceJobTitle(std::string_view title, bool timestampOn, const Clock& clock)
{
    // With a time stamp, size 80 keeps 65 bytes of the title, then a blank and the stamp, and cuts
    // the whole to 79 bytes. jobTitle then unescapes the result and cuts it to the field size.
    return jobTitle(timestampOn ? timestampedJobName(title, clock, 80) : utf8Cut(title, 79));
}

std::string buildPostScriptHeaderBlock(std::string_view title, std::string_view username,
                                       const UserSettings& settings)
{
    std::string block = quotedLine("@PJL SET JOBNAME=", title);
    block += quotedLine("@PJL SET USERNAME=", username);

    // A stored box holds the job in that box. The password line is written even when no password
    // is stored, with empty quotes.
    if (auto box = settings.localValueCut("CustomBox")) {
        block += "@PJL SET HOLD=OUSERBOX\n";
        block += quotedLine("@PJL SET OUSERBOXID=", *box);
        block += quotedLine("@PJL SET OUSERBOXPASSWORD=", settings.localValueCut("CustomBoxPassword").value_or(""));
    }
    if (auto login = loginValue(settings, "UserLoginName"))
        block += quotedLine("@PJL SET OLOGINID=", *login);
    if (auto password = loginValue(settings, "UserLoginPass"))
        block += quotedLine("@PJL SET OLOGINPWD=", *password);

    // The language switch is last, so the block must sit directly in front of the "%!PS-Adobe"
    // line.
    block += "@PJL ENTER LANGUAGE=POSTSCRIPT\n";
    return block;
}

void writeDocumentHeader(Spool& spool, std::ostream& out, const JobChoices& choices, const UserSettings& settings,
                         RunFlags& flags, const Clock& clock)
{
    std::string title = choices.title;
    // The time stamp starts from the JobDate option; a "timestamp" line can turn it on but never
    // off.
    bool jobNameLineSeen = false, timestampOn = choices.jobDateOn, readyMessageSeen = false, enterLanguageSeen = false;
    bool userNameLineSeen = false, psHeaderSeen = false, titleSeen = false, forSeen = false;

    std::string_view line;
    // An empty spool writes nothing at all.
    if (!spool.nextLine(line))
        return;
    // A first line starting with the exit sequence is dropped whole, together with anything after
    // the sequence on that line.
    if (startsWith(line, kUel) && !spool.nextLine(line))
        return;

    do {
        // Lines after "%%EndComments" stay in the spool for later phases.
        if (startsWith(line, "%%EndComments")) {
            put(out, line);
            return;
        }
        // Only the first matching line is dropped; a repeat falls through to be copied unchanged,
        // as in the branches below that use a seen flag.
        if (!jobNameLineSeen && startsWith(line, "@PJL JOB NAME")) {
            jobNameLineSeen = true;
        } else if (startsWith(line, "timestamp")) {
            std::size_t eq = line.find('=');
            if (eq != std::string_view::npos && line.substr(eq + 1) == "on\n")
                timestampOn = true;
        } else if (startsWith(line, "@PJL SET JOBNAME")) {
            std::size_t open = line.find('"');
            if (open != std::string_view::npos) {
                std::string_view rest = chompLine(line.substr(open + 1));
                title = jobTitle(rest.substr(0, rest.find('"')));
            }
        } else if (!readyMessageSeen && startsWith(line, "@PJL RDYMSG")) {
            readyMessageSeen = true;
        } else if (!enterLanguageSeen && startsWith(line, "@PJL ENTER LANGUAGE=POSTSCRIPT")) {
            enterLanguageSeen = true;
        } else if (!userNameLineSeen && startsWith(line, "@PJL SET USERNAME =")) {
            userNameLineSeen = true;
        } else if (!psHeaderSeen && startsWith(line, "%!PS-Adobe")) {
            // The device title is fixed here and reused by a later "%%Title:" line.
            title = deviceJobTitle(title, timestampOn, clock);
            put(out, buildPostScriptHeaderBlock(title, choices.username, settings));
            put(out, line);
            psHeaderSeen = true;
        } else if (!titleSeen && startsWith(line, "%%Title: ")) {
            put(out, "%%Title: " + cleanPjlValue(title) + "\n");
            titleSeen = true;
        } else if (!flags.creatorSeen && startsWith(line, "%%Creator: ")) {
            put(out, line);
            flags.creatorSeen = true;
        } else if (!forSeen && startsWith(line, "%%For: ")) {
            put(out, "%%For: " + cleanPjlValue(choices.username) + "\n");
            forSeen = true;
        } else {
            // Any other line is copied byte for byte.
            put(out, line);
        }
    } while (spool.nextLine(line));
}

} // namespace orv::ps
