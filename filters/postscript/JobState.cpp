#include "filters/postscript/JobState.h"

#include "common/Clock.h"
#include "common/Numbers.h"
#include "common/PathCheck.h"
#include "common/RawOptions.h"
#include "common/TextCut.h"
#include "filters/postscript/JobOptions.h"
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

} // namespace

std::string fieldText(std::string_view text)
{
    return utf8Cut(text, kMaxFieldBytes);
}

void setJobTitle(JobInfo& info, std::string_view text)
{
    info.title = fieldText(unescape(text));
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

JobState parseJobOptions(const JobOptions& options, const JobArguments& args)
{
    JobState s;

    // Pages per sheet.
    if (auto up = options.get("number-up")) {
        s.nup = parseDecimal(*up);
    } else if (auto rows = options.get(kMacRows)) {
        auto columns = options.get(kMacColumns);
        long long product = columns ? static_cast<long long>(parseDecimal(*rows)) * parseDecimal(*columns) : 1;
        s.nup = static_cast<int>(std::clamp<long long>(product, INT_MIN, INT_MAX));
    }

    setJobTitle(s.jobInfo, unescape(args.title));
    s.jobInfo.username = fieldText(unescape(args.user));
    s.jobInfo.rotation = optionNumber(options, "Rot", 0);
    s.jobInfo.accessCodeFlag = options.has("AccessCodeValue") ? 1 : 0;
    s.borderFlag = options.has("page-border") ? 1 : 0;

    if (auto duplex = options.get("Duplex")) {
        if (*duplex == "DuplexNoTumble") {
            s.duplexNum = 2;
            s.duplexFlag = 1;
        } else if (*duplex == "DuplexTumble") {
            s.duplexNum = 1;
            s.duplexFlag = 1;
        } else if (*duplex == "None") {
            s.duplexNum = 0;
            s.duplexFlag = 0;
        }
    }

    if (isTrue(options.get("Wren"))) {
        s.watermarkCode = "On";
        if (takeWatermarkMarker(args))
            s.watermarkCode = "Off";
    } else {
        s.watermarkCode = "Off";
    }
    s.watermarkCustomText.clear();

    s.adjustmentCode = isTrue(options.get("Cadj")) ? "On" : "Off";
    auto orientation = options.get(kMacOrientation);
    s.orientationFlag = orientation ? static_cast<int>(std::max<long long>(
                                          static_cast<long long>(parseDecimal(*orientation)) - 1, INT_MIN))
                                    : 0;

    s.covermodeButtonState = optionNumber(options, "OmCovermodeRadioButtonState", 0);
    s.covermodeCode = optionNumber(options, "OmCoverModeValue", 0);
    s.transparencyinterleavingCode = optionNumber(options, "OmIntLvValue", 0);

    s.pageinsertState = fieldText(options.get("Pins").value_or("Off"));
    s.inputSlot = fieldText(options.get("InputSlot").value_or(""));
    if (s.pageinsertState != "On") {
        s.pageinsertCode = -1;
        s.pageinsertValue.clear();
    } else {
        s.pageinsertCode = optionNumber(options, "OmPageinsertValue", s.pageinsertCode);
        if (auto nums = options.get("OmPageinsertNums"))
            s.pageinsertValue = fieldText(*nums);
    }

    // Several pages on a sheet leave no page of its own for covers and sheets.
    if (s.nup > 1) {
        s.pageinsertCode = -1;
        s.covermodeCode = 0;
        s.transparencyinterleavingCode = 0;
    }

    if (options.get("ColorModel") == std::optional<std::string_view>("CMYK") || s.adjustmentCode == "On") {
        s.colorMode = 1;
        s.brightnessValue = optionFloat(options, "Cabt");
        s.contrastValue = optionFloat(options, "Cact");
        s.hueMaster = optionNumber(options, "CaHueMaster", 0);
        s.hueRed = optionFloat(options, "CaHr");
        s.hueYellow = optionFloat(options, "CaHy");
        s.hueGreen = optionFloat(options, "CaHg");
        s.hueCyan = optionFloat(options, "CaHc");
        s.hueBlue = optionFloat(options, "CaHb");
        s.hueMagenta = optionFloat(options, "CaHm");
        s.saturationValue = optionFloat(options, "Cast");
        s.cyanRed = optionFloat(options, "CaCR");
        s.magentaGreen = optionFloat(options, "CaMG");
        s.yellowBlue = optionFloat(options, "CaYB");
    } else {
        s.colorMode = 0;
        s.brightnessMonoValue = truncated(optionFloat(options, "Cabt"));
        s.contrastMonoValue = truncated(optionFloat(options, "Cact"));
    }
    return s;
}

void applyOptionFileOverrides(JobState& s, const JobArguments& args, const UserSettings& settings)
{
    if (!settings.localUser())
        return;

    const std::string raw = rawCustomOptionValue(args.options, "Wtxt", 64).value_or("");
    if (isCustomWatermarkText(raw))
        s.watermarkCustomText = raw;
    if (auto v = settings.localValue("CustomWatermarkSet"))
        s.watermarkCustomText = fieldText(*v);
    if (auto v = settings.localValue("CustomJobName"))
        setJobTitle(s.jobInfo, *v);

    if (settings.localValue("AccessCode") || settings.localValue("CustomBox"))
        s.jobInfo.accessCodeFlag = 1;
    if (settings.localValue("CustomAccountID"))
        s.jobInfo.accountFlag = 1;

    if (auto v = settings.localValue("OmCovermodeRadioButtonState"))
        s.covermodeButtonState = parseDecimal(*v);
    if (auto v = settings.localValue("OmCoverModeValue"))
        s.covermodeCode = parseDecimal(*v);
    if (auto v = settings.localValue("OmIntLvValue"))
        s.transparencyinterleavingCode = parseDecimal(*v);
    if (auto v = settings.localValue("Pins"))
        s.pageinsertState = fieldText(*v);
    if (auto v = settings.localValue("OmPageinsertValue"))
        s.pageinsertCode = parseDecimal(*v);
    if (auto v = settings.localValue("OmPageinsertNums"))
        s.pageinsertValue = fieldText(*v);
}

std::string timestampedJobName(const JobState& state, const Clock& clock, std::size_t size)
{
    if (size < 16)
        return {};
    std::string name = utf8Cut(state.jobInfo.title, size - 15);
    name += ' ' + jobDateStamp(clock);
    return cutBytes(name, size - 1);
}

} // namespace orv::ps
