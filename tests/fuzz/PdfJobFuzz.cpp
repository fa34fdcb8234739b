// The PDF filter's job record and header from arbitrary title, user, options
// text, PPD defaults and settings file.
//
// Input fields, "\n"-separated: title, user, options text, PPD defaults as
// "keyword=choice" pieces separated by blanks, then the settings file.

#include "common/Clock.h"
#include "common/Logger.h"
#include "common/OptionFile.h"
#include "common/Ppd.h"
#include "filters/pdf/PdfJob.h"
#include "filters/pdf/PjlHeader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

namespace orv::fuzz {

namespace {

// PPD main and option keywords are printable without blanks, colons or slashes.
std::string ppdWord(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c > 0x20 && c < 0x7F && c != ':' && c != '/' && c != '"')
            out += c;
    return out.substr(0, 40);
}

std::string makePpd(std::string_view defaults)
{
    std::string ppd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                      "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"FUZZ.PPD\"\n"
                      "*Manufacturer: \"Orvalin\"\n*Product: \"(Fuzz)\"\n*ModelName: \"Orvalin Fuzz\"\n"
                      "*ShortNickName: \"Fuzz\"\n*NickName: \"Fuzz\"\n*PSVersion: \"(3010.000) 0\"\n"
                      "*OpenGroup: General/General\n";
    std::size_t pos = 0;
    while (pos < defaults.size()) {
        std::size_t end = defaults.find(' ', pos);
        if (end == std::string_view::npos)
            end = defaults.size();
        std::string_view piece = defaults.substr(pos, end - pos);
        pos = end + 1;
        std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string kw = ppdWord(piece.substr(0, eq));
        std::string choice = ppdWord(piece.substr(eq + 1));
        if (kw.empty() || choice.empty())
            continue;
        ppd += "*OpenUI *" + kw + ": PickOne\n*Default" + kw + ": " + choice + "\n*" + kw + " " + choice +
               ": \"\"\n*CloseUI: *" + kw + "\n";
    }
    ppd += "*CloseGroup: General\n";
    return ppd;
}

} // namespace

int fuzzPdfJob(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    std::string_view title = input.line();
    std::string_view user = input.line();
    std::string_view options = input.line();
    std::string_view defaults = input.line();
    std::string_view settings = input.rest();

    MemFile ppdFile(makePpd(defaults));
    PpdHandle ppd = openPpdWithDefaults(ppdFile.path().c_str());
    DiskFile settingsFile(settings);
    StringLogger settingsLog;
    StringLogger optionLog;
    pdf::PdfJob job = pdf::newPdfJob(title, user, 1, options, ppd.get(),
                                     SettingsFile(settingsFile.path(), FileOwners(geteuid()), &settingsLog), optionLog);
    require(settingsLog.text().empty());
    // What the job's options leave out is said in warnings alone.
    for (std::string_view said = optionLog.text(); !said.empty();) {
        require(said.starts_with("WARNING: "));
        const std::size_t end = said.find('\n');
        require(end != std::string_view::npos);
        said.remove_prefix(end + 1);
    }
    require(job.title.size() <= pdf::kFieldMaxBytes && job.jobName.size() <= pdf::kFieldMaxBytes);

    FixedClock clock(fixedFuzzTime());
    StringLogger log;
    std::string header = pdf::buildPjlHeader(job, clock, log);
    require(header.size() < pdf::kHeaderMaxBytes);
    require(onlyPjlLines(header, "\033%-12345X"));

    // The log copy never carries the secret values: their lines read empty.
    StringLogger echo;
    pdf::echoToLog(header, echo);
    std::string_view copy = echo.text();
    while (!copy.empty()) {
        std::size_t nl = copy.find('\n');
        std::string_view line = copy.substr(0, nl);
        for (std::string_view secret : {"@PJL SET OLOGINPWD=", "@PJL SET HOLDKEY=", "@PJL SET OUSERBOXPASSWORD="})
            if (line.starts_with(secret))
                require(line.substr(secret.size()) == "\"\"");
        copy = nl == std::string_view::npos ? std::string_view() : copy.substr(nl + 1);
    }
    return 0;
}

} // namespace orv::fuzz
