#include "filters/postscript/FirstPass.h"

#include "common/Numbers.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/PsText.h"
#include "filters/postscript/Spool.h"
#include "filters/postscript/TextHelpers.h"

namespace orv::ps {

namespace {

constexpr std::size_t kMaxWord = 255;

// CUPS's pstops writes this into the setup of a number-up job, keeping the
// real operator as CUPSsetpagedevice, so the document cannot change the sheet.
constexpr std::string_view kPageDeviceLock = "userdict/setpagedevice{pop}bind put";

} // namespace

bool parseFeatureLine(std::string_view line, std::string& keyword, std::string& choice)
{
    line = line.substr(0, 1023);
    std::size_t star = line.find('*');
    if (star == std::string_view::npos)
        return false;
    std::string_view rest = line.substr(star + 1);
    // Words are separated by blanks; the line's terminator ends the last one.
    auto nextWord = [&rest]() {
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        std::size_t end = rest.find(' ');
        std::string_view word = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        return word;
    };
    std::string_view key = nextWord();
    std::string_view value = chompLine(nextWord());
    if (key.empty() || value.empty())
        return false;
    keyword.assign(key.substr(0, kMaxWord));
    choice.assign(value.substr(0, kMaxWord));
    return true;
}

bool startsAsPostScript(Spool& spool)
{
    std::string_view line;
    while (spool.nextLine(line)) {
        if (line.starts_with("%!PS-Adobe"))
            return true;
        if (line.starts_with("%%"))
            return false;
    }
    return false;
}

DocumentFacts scanSpool(Spool& spool, JobOptions& options)
{
    DocumentFacts result;
    std::string_view line;
    // Only lines that begin with "%" (or "u", the page-device lock) can be
    // what this pass looks for; the others are stepped over unseen.
    while (spool.skipToLineStartingWith("%") && spool.nextLine(line))
        if (line == "%%BeginSetup\n")
            break;

    std::string keyword, choice;
    while (spool.skipToLineStartingWith("%u") && spool.nextLine(line)) {
        if (line == "%%EOF\n")
            break;
        if (startsWith(line, "%%BeginFeature:")) {
            if (parseFeatureLine(line, keyword, choice))
                options.addIfAbsent(keyword, choice);
        } else if (startsWith(line, "%%Pages:")) {
            // Up to five bytes from the tenth, read as a number.
            result.pageCount = line.size() > 9 ? parseDecimal(line.substr(9, 5)) : 0;
        } else if (chompLine(line) == kPageDeviceLock) {
            result.pageDeviceLocked = true;
        }
    }
    return result;
}

} // namespace orv::ps
