#include "common/CollateRequest.h"
#include "filters/postscript/JobState.h"

#include "common/BooleanChoice.h"
#include "common/Clock.h"
#include "common/JobOwnSetting.h"
#include "common/Numbers.h"
#include "common/OptionText.h"
#include "common/PathCheck.h"
#include "common/TextCut.h"
#include "filters/postscript/JobOptions.h"
#include "filters/postscript/PsText.h"
#include "filters/postscript/TextHelpers.h"
#include "filters/postscript/UserSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::ps {

namespace {

constexpr std::string_view kMacRows = "com.apple.print.PrintSettings.PMLayoutRows..n.";
constexpr std::string_view kMacColumns = "com.apple.print.PrintSettings.PMLayoutColumns..n.";
constexpr std::string_view kMacOrientation =
    "com.apple.print.subTicket.page_format_ticket..d.com.apple.print.PageFormat.PMOrientation..n.";

int optionNumber(const JobOptions& options, std::string_view name, int fallback)
{
    auto v = options.get(name);
    return v ? parseDecimal(*v) : fallback;
}

double optionFloat(const JobOptions& options, std::string_view name)
{
    auto v = options.get(name);
    return v ? parseDouble(*v) : 0.0;
}

// Truncated toward zero and kept within int.
int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

bool isTrue(std::optional<std::string_view> v)
{
    return v && (*v == "True" || *v == "true");
}

bool isOn(std::optional<std::string_view> v)
{
    return v == std::optional<std::string_view>("On");
}

// The numbers as chosen (enumerations of int hold any of them).
PageInsertMode pageInsertMode(int number)
{
    return static_cast<PageInsertMode>(number);
}

InterleaveMode interleaveMode(int number)
{
    return static_cast<InterleaveMode>(number);
}

// The job's own Wtxt: a custom value ("Custom." and the text), or a text no
// choice has (the settings application's quoted form). An empty custom text
// is none: the PPD's default prints, not the custom choice's "Custom".
void watermarkFromJob(JobChoices& choices, std::string_view wtxt, const JobArguments& args)
{
    if (wtxt.starts_with('{') || sameOptionName(wtxt.substr(0, 7), "Custom.")) {
        if (auto text = carriedSetting(wtxt))
            choices.watermarkCustomText = utf8Cut(*text, kMaxWatermarkOptionBytes);
        else
            choices.watermarkDefaultCode = std::string(args.watermarkDefaultCode);
        return;
    }
    const std::string cut = utf8Cut(wtxt, kMaxWatermarkOptionBytes);
    if (isCustomWatermarkText(cut))
        choices.watermarkCustomText = cut;
}

} // namespace

std::string fieldText(std::string_view text)
{
    return utf8Cut(text, kMaxFieldBytes);
}

std::string jobTitle(std::string_view text)
{
    return fieldText(unescape(text));
}

std::optional<std::string> watermarkMarkerPath(const JobArguments& args)
{
    std::string name(args.jobId);
    name += '_';
    name += args.title;
    // The marker lies directly in its directory; a name that could lead
    // elsewhere means there is none.
    if (!isSafePathComponent(name))
        return std::nullopt;
    std::string path = args.markerDir + "/" + name;
    if (path.size() > 8191)
        return std::nullopt;
    return path;
}

bool takeWatermarkMarker(const JobArguments& args)
{
    auto path = watermarkMarkerPath(args);
    if (!path)
        return false;
    struct stat st {};
    if (::lstat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    ::unlink(path->c_str());
    return true;
}

JobChoices parseJobOptions(const JobOptions& options, const JobArguments& args, Logger& log)
{
    JobChoices choices;

    // Pages per sheet.
    if (auto up = options.get("number-up")) {
        choices.nup = parseDecimal(*up);
    } else if (auto rows = options.get(kMacRows)) {
        auto columns = options.get(kMacColumns);
        long long product = columns ? static_cast<long long>(parseDecimal(*rows)) * parseDecimal(*columns) : 1;
        choices.nup = static_cast<int>(std::clamp<long long>(product, INT_MIN, INT_MAX));
    }

    // A stored Coll comes with every job: the job's own request wins.
    choices.collateRequest = jobCollateRequest(options.get("collate"), options.get("multiple-document-handling"));

    choices.title = jobTitle(unescape(args.title));
    choices.username = fieldText(unescape(args.user));
    choices.rotation = optionNumber(options, "Rot", 0);
    choices.accessCodeFlag = options.has("AccessCodeValue");
    // The model's JobDate choice has no code of its own, so the option itself
    // asks for the dated job name, as a "timestamp=on" header line does.
    choices.jobDateOn = isTrue(options.get("JobDate"));
    choices.borderFlag = options.has("page-border");

    // The choice in any case, as pstops marked it: the setup's duplex
    // feature is written anew from this.
    if (auto duplex = options.get("Duplex")) {
        if (equalsIgnoringCase(*duplex, "duplexnotumble"))
            choices.duplexNum = DuplexMode::NoTumble;
        else if (equalsIgnoringCase(*duplex, "duplextumble"))
            choices.duplexNum = DuplexMode::Tumble;
        else if (equalsIgnoringCase(*duplex, "none"))
            choices.duplexNum = DuplexMode::OneSided;
    }

    // What the job itself carries (a print dialog's custom values): its
    // job name, notice address, account ID and watermark text win over the
    // settings file, for every user.
    const JobOptions own = JobOptions::parse(args.options);
    if (auto name = carriedJobName(own.get("JobName"), log)) {
        choices.title = fieldText(*name);
        choices.ownJobName = true;
    }
    choices.ownFinishNotice = carriedNoticeAddress(own.get("Email"), kMaxNoticeAddressBytes, log);
    choices.accountId = carriedAccountId(own.get("OmManagment"), log);
    if (auto wtxt = own.get("Wtxt"))
        watermarkFromJob(choices, *wtxt, args);

    // A marker file left for this job turns its watermark off once.
    choices.watermarkOn = isTrue(options.get("Wren")) && !takeWatermarkMarker(args);
    choices.colorAdjustmentOn = isTrue(options.get("Cadj"));
    auto orientation = options.get(kMacOrientation);
    choices.orientationFlag = orientation && parseDecimal(*orientation) != 1;

    choices.frontAndBackCovers = optionNumber(options, "OmCovermodeRadioButtonState", 0) == 2;
    choices.covermodeCode = optionNumber(options, "OmCoverModeValue", 0);
    choices.transparencyinterleavingCode = interleaveMode(optionNumber(options, "OmIntLvValue", 0));

    choices.pageinsertOn = isOn(options.get("Pins"));
    choices.inputSlot = fieldText(options.get("InputSlot").value_or(""));
    if (choices.pageinsertOn) {
        choices.pageinsertCode = pageInsertMode(optionNumber(options, "OmPageinsertValue", 0));
        if (auto nums = options.get("OmPageinsertNums"))
            choices.pageinsertValue = fieldText(*nums);
    }

    // Several pages on a sheet leave no page of its own for covers and sheets.
    if (choices.nup > 1) {
        choices.pageinsertCode = PageInsertMode::Off;
        choices.covermodeCode = 0;
        choices.transparencyinterleavingCode = InterleaveMode::Off;
    }

    choices.colorJob =
        options.get("ColorModel") == std::optional<std::string_view>("CMYK") || choices.colorAdjustmentOn;
    if (choices.colorJob) {
        choices.brightnessValue = optionFloat(options, "Cabt");
        choices.contrastValue = optionFloat(options, "Cact");
        choices.hueMaster = optionNumber(options, "CaHueMaster", 0);
        choices.hueRed = optionFloat(options, "CaHr");
        choices.hueYellow = optionFloat(options, "CaHy");
        choices.hueGreen = optionFloat(options, "CaHg");
        choices.hueCyan = optionFloat(options, "CaHc");
        choices.hueBlue = optionFloat(options, "CaHb");
        choices.hueMagenta = optionFloat(options, "CaHm");
        choices.saturationValue = optionFloat(options, "Cast");
        choices.cyanRed = optionFloat(options, "CaCR");
        choices.magentaGreen = optionFloat(options, "CaMG");
        choices.yellowBlue = optionFloat(options, "CaYB");
    } else {
        choices.brightnessMonoValue = truncated(optionFloat(options, "Cabt"));
        choices.contrastMonoValue = truncated(optionFloat(options, "Cact"));
    }
    return choices;
}

void applyOptionFileOverrides(JobChoices& choices, const UserSettings& settings)
{
    if (!settings.localUser())
        return;

    // The stored custom watermark wins over the job's Wtxt: the settings
    // application stores its texts whole, longer than an option keeps.
    if (auto v = settings.localValue("CustomWatermarkSet"))
        choices.watermarkCustomText = fieldText(*v);
    if (auto v = settings.localValue("CustomJobName"); v && !choices.ownJobName)
        choices.title = jobTitle(*v);

    if (settings.localValue("AccessCode") || settings.localValue("CustomBox"))
        choices.accessCodeFlag = true;
    if (auto v = settings.localValue("CustomAccountID")) {
        choices.accountFlag = true;
        // Only a number can stand in the setup's account feature.
        if (!choices.accountId && isDigits(*v))
            choices.accountId = *v;
    }

    if (auto v = settings.localValue("OmCovermodeRadioButtonState"))
        choices.frontAndBackCovers = parseDecimal(*v) == 2;
    if (auto v = settings.localValue("OmCoverModeValue"))
        choices.covermodeCode = parseDecimal(*v);
    if (auto v = settings.localValue("OmIntLvValue"))
        choices.transparencyinterleavingCode = interleaveMode(parseDecimal(*v));
    if (auto v = settings.localValue("Pins"))
        choices.pageinsertOn = isOn(*v);
    if (auto v = settings.localValue("OmPageinsertValue"))
        choices.pageinsertCode = pageInsertMode(parseDecimal(*v));
    if (auto v = settings.localValue("OmPageinsertNums"))
        choices.pageinsertValue = fieldText(*v);
}

int coverModeFor(const JobChoices& choices, const DocumentFacts& document)
{
    int covers = choices.covermodeCode;
    if (document.pageCount != 1)
        return covers;
    // One page goes on one side of one cover.
    if ((covers & kFrontPrinted) && (covers & kBackPrinted))
        covers &= ~kBackPrinted;
    else if ((covers & kFrontPrinted) == kFrontPrinted)
        covers &= ~kFrontInside;
    else if ((covers & kBackPrinted) == kBackPrinted)
        covers &= ~kBackOutside;
    return covers;
}

std::string timestampedJobName(std::string_view title, const Clock& clock, std::size_t size)
{
    if (size < 16)
        return {};
    std::string name = utf8Cut(title, size - 15);
    name += ' ' + jobDateStamp(clock);
    return cutBytes(name, size - 1);
}

} // namespace orv::ps
