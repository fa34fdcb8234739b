#include "filters/raster/JobHeader.h"

#include "common/BooleanChoice.h"
#include "common/Cipher.h"
#include "common/Clock.h"
#include "common/JobOwnSetting.h"
#include "common/Logger.h"
#include "common/Numbers.h"
#include "common/PjlValue.h"
#include "common/TextCut.h"
#include "common/TextSearch.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace orv::raster {

namespace {

// printf-style formatting appended to text; "%s" ends a value at its first NUL.
template <typename... Args>
void appendf(std::string& text, const char* fmt, Args... args)
{
    char small[512];
    int n = std::snprintf(small, sizeof small, fmt, args...);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        text.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt, args...);
    text.append(big.data(), static_cast<std::size_t>(n));
}

// The deciding half: what the header's lines carry, read from the options,
// the settings file and the first page's header.

// Bytes of a job option's value the header reads.
constexpr std::size_t kJobOptionBytes = 1023;

// The job's own value of the option, cut; empty when the job has none.
std::string jobOptionText(const OptionList& jobOptions, const char* name)
{
    const char* value = jobOptions.get(name);
    return value ? cutBytes(value, kJobOptionBytes) : std::string();
}

// The job's own OmManagment ("Custom.", "MG" and 1 to 8 digits), or when it
// carries none (absent, "Default" or empty) or one the printer cannot take,
// the settings file's; digits only, empty for none or "Default".
std::string managementCodeFromJob(const JobHeaderInput& in)
{
    const std::string raw = jobOptionText(in.jobOptions, "OmManagment");
    if (auto id = carriedAccountId(in.jobOptions.has("OmManagment") ? std::optional<std::string_view>(raw)
                                                                     : std::nullopt,
                                   in.log))
        return *id;
    auto stored = in.settings.value("OmManagment", kSettingBytes);
    if (!stored || *stored == "Default")
        return {};
    return digitsOnly(*stored);
}

std::optional<std::string> storedLogin(const JobHeaderInput& in, std::string_view key)
{
    auto field = in.settings.value(key, kLoginFieldReadLimit);
    if (!field)
        return std::nullopt;
    return in.decipherStored(*field);
}

// The colour-adjustment values of the job's own options that are not about
// zero; says on the log which mode was found.
std::vector<ColorAdjustment> planColorAdjustment(const OptionList& jobOptions, Logger& log)
{
    std::vector<ColorAdjustment> lines;
    auto add = [&](std::string_view variable, const char* option) {
        const float value = optionFloat(jobOptions, option);
        if (std::fabs(value) > 0.005)
            lines.push_back({variable, value});
    };
    const std::string space = jobOptionText(jobOptions, "CaColorSpace");
    if (space == "0") {
        log.write("HSL detected\n");
        add("OHUE", "CaHueMaster");
        if (!lines.empty())
            return lines;
        add("OHUER", "CaHr");
        add("OHUEY", "CaHy");
        add("OHUEG", "CaHg");
        add("OHUEC", "CaHc");
        add("OHUEB", "CaHb");
        add("OHUEM", "CaHm");
        add("OSATURATION", "Cast");
        add("OLIGHTNESS", "Cabt");
        add("OCONTRAST", "Cact");
    } else if (space == "1") {
        log.write("CB detected\n");
        add("ORGBLEVELR", "CaCR");
        add("ORGBLEVELG", "CaMG");
        add("ORGBLEVELB", "CaYB");
    } else {
        log.write("No color adjustment\n");
    }
    return lines;
}

// The digit d of an option value "FLDd", 1 to 5.
std::optional<int> sheetsPerSet(const OptionList& o, const char* name)
{
    for (char digit = '1'; digit <= '5'; ++digit) {
        const char choice[] = {'F', 'L', 'D', digit, '\0'};
        if (o.is(name, choice))
            return digit - '0';
    }
    return std::nullopt;
}

Finishing planFinishing(const OptionList& o)
{
    Finishing f;
    if (o.is("OCBooklet", "Left"))
        f.bookletBinding = 1;
    else if (o.is("OCBooklet", "Right"))
        f.bookletBinding = 2;
    if (o.is("FldA", "Bifold"))
        f.fold = 0;
    else if (o.is("FldA", "Trifold"))
        f.fold = 1;
    if (o.is("FldB", "FPInside"))
        f.foldSide = 0;
    else if (o.is("FldB", "FPOutside"))
        f.foldSide = 1;
    if (o.is("FldC", "RIGHTL"))
        f.foldDirection = 'L';
    else if (o.is("FldC", "LEFTR"))
        f.foldDirection = 'R';
    f.trifoldSheets = sheetsPerSet(o, "FldD");
    f.bifoldSheets = sheetsPerSet(o, "BFpS");
    // A centre staple is any value that says so; the others are exact.
    if (contains(o.get("Stpl"), "Center"))
        f.staple = Staple::Center;
    else if (o.is("Stpl", "Front"))
        f.staple = Staple::Front;
    else if (o.is("Stpl", "Rear"))
        f.staple = Staple::Rear;
    else if (o.is("Stpl", "BookletStitch"))
        f.staple = Staple::BookletStitch;
    const char* sets = o.get("Scnt");
    if (contains(sets, "Each"))
        f.stapleSets = parseDecimal(std::string_view(sets).substr(4));
    if (o.is("Pnch", "2Hole") || o.is("Pnch", "4Hole"))
        f.punch = 2;
    else if (o.is("Pnch", "2HoleEUR") || o.is("Pnch", "3Hole"))
        f.punch = 1;
    return f;
}

// The writing half: the text of each group of lines from the plan alone.

void appendLogins(std::string& text, const std::optional<std::string>& name,
                  const std::optional<std::string>& password)
{
    if (name)
        appendf(text, "@PJL SET OLOGINID=\"%s\"\r\n", cleanPjlValue(*name).c_str());
    if (password)
        appendf(text, "@PJL SET OLOGINPWD=\"%s\"\r\n", cleanPjlValue(*password).c_str());
}

void appendColorAdjustment(std::string& text, const std::vector<ColorAdjustment>& lines)
{
    for (const ColorAdjustment& line : lines)
        appendf(text, "@PJL SET %.*s=%f\n", static_cast<int>(line.variable.size()), line.variable.data(),
                static_cast<double>(line.value));
}

void appendFinishing(std::string& text, const JobHeaderPlan& plan)
{
    const JobDecisions& job = plan.job;
    const Finishing& f = plan.finishing;
    const bool sfp = plan.device.sfpDevice;
    if (!job.finishingRequested && !job.bookletOn)
        return;
    if (sfp && !job.bookletOn)
        text += "!R!OTRY3;EXIT;";
    if (sfp)
        text += "!R!JOBT;EXIT;";
    if (f.bookletBinding)
        appendf(text, "!R!BKLT%d;EXIT;", *f.bookletBinding);
    if (f.fold)
        appendf(text, "!R!BLFD%d;EXIT;", *f.fold);
    if (f.foldSide)
        appendf(text, "!R!BLIO%d;EXIT;", *f.foldSide);
    if (f.foldDirection)
        appendf(text, "!R!BLLR %c;EXIT;", *f.foldDirection);
    for (const std::optional<int>& sheets : {f.trifoldSheets, f.bifoldSheets})
        if (sheets)
            appendf(text, "!R!SBLC%d;EXIT;", *sheets);
    switch (f.staple) {
    case Staple::Center:
        text += "!R!STPL3;EXIT;";
        break;
    case Staple::Front:
        text += "!R!STPL1;EXIT;";
        break;
    case Staple::Rear:
        text += "!R!STPL2;EXIT;";
        break;
    case Staple::BookletStitch:
        text += "!R!FOLD1;EXIT;";
        break;
    case Staple::None:
        break;
    }
    if (f.stapleSets)
        appendf(text, "!R!STPC%d;EXIT;", *f.stapleSets);
    if (f.punch)
        appendf(text, "!R!PNCH%d;EXIT;", *f.punch);
    if (sfp)
        appendf(text, "!R!JOBS0,%u,2,0;EXIT;", plan.copies);
}

} // namespace

std::string rasterJobName(const JobHeaderInput& in)
{
    const std::string raw = jobOptionText(in.jobOptions, "JobName");
    const bool withDate = in.options.is("JobDate", "true");
    // The job's own name ("Custom." and the name), else the settings file's, else the title.
    auto own = carriedJobName(in.jobOptions.has("JobName") ? std::optional<std::string_view>(raw) : std::nullopt,
                              in.log);
    std::string name = cutJobName(
        own ? *own : in.settings.value("CustomJobName", kSettingBytes).value_or(std::string(in.title)), withDate);
    if (withDate)
        name += ' ' + jobDateStamp(in.clock);
    return name;
}

JobHeaderPlan planJobHeader(const JobHeaderInput& in, const DeviceFlags& device)
{
    const OptionList& o = in.options;
    JobHeaderPlan plan;
    plan.device = device;
    JobDecisions& job = plan.job;

    // In the order of the header's lines, so the settings file is read and the
    // log written in that order.
    job.rotate = switchedOn(in.jobOptions.find("Rotate"));
    job.jobName = rasterJobName(in);
    plan.storedLoginName = storedLogin(in, "UserLoginName");
    plan.storedLoginPassword = storedLogin(in, "UserLoginPass");
    plan.managementCode = managementCodeFromJob(in);
    // A raster job's header has no finish notice to carry an address in.
    if (auto address = carriedSetting(in.jobOptions.find("Email")))
        in.log.warning("E-mail notice to \"" + forLog(utf8Cut(*address, 64)) +
                       "\" left out: this printer's jobs carry no notice");

    // The settings application and the model PPDs name toner saving Tosp
    // (On or a level); it counts when no OCTonsparo says otherwise.
    const char* tonerSave = o.get("OCTonsparo");
    const char* tosp = o.get("Tosp");
    if (tonerSave)
        plan.tonerSave = tonerSave;
    else if (tosp)
        plan.tonerSave = std::string_view(tosp) == "Off" ? "OFF" : "ON";
    else
        plan.tonerSave = "OFF";
    plan.colorAdjustment = planColorAdjustment(in.jobOptions, in.log);

    job.colorPlanes = colorPlanesOf(in.page.cupsColorSpace);
    const char* product = o.get("Colorreprod");
    plan.colorProduct = product ? product : "PRNSET";

    // An SFP device binds a booklet on the short edge, whatever the page says.
    job.bookletOn = o.is("OCBooklet", "Left") || o.is("OCBooklet", "Right");
    if (device.sfpDevice && job.bookletOn)
        plan.binding = "SHORTEDGE";
    else if (in.page.Duplex)
        plan.binding = in.page.Tumble ? "SHORTEDGE" : "LONGEDGE";
    job.duplexOn = !plan.binding.empty();

    if (o.is("OCFeedingEdge", "LongEdge"))
        plan.feedEdge = "LONGEDGE";
    else if (o.is("OCFeedingEdge", "ShortEdge"))
        plan.feedEdge = "SHORTEDGE";

    job.copiesAsQty = o.isTrue("Coll");
    plan.copies = in.page.NumCopies;

    const char* codeValue = o.get("ManagementCodeValue");
    if (codeValue && std::string_view(codeValue) != "Default")
        plan.managementCodeValue = digitsOnly(codeValue);

    // Logins as job options: the password is looked at only with a login
    // name, and its absence sends an empty password.
    if (const char* id = o.get("OmUserLoginIDValue")) {
        if (*id)
            plan.optionLoginName = in.decipherOption(id);
        const char* password = o.get("OmUserLoginPasswordValue");
        if (!password)
            plan.optionLoginPassword = std::string();
        else if (*password)
            plan.optionLoginPassword = in.decipherOption(password);
    }

    const char* accessCode = o.get("AccessCodeValue");
    if (contains(o.get("OCCollate1"), "PrivatePrint") && accessCode)
        plan.holdKey = digitsOnly(accessCode);

    plan.user = std::string(in.user);
    plan.resolution = in.page.HWResolution[0];
    plan.mediaSource = in.page.MediaPosition == 0 ? 100u : in.page.MediaPosition;
    if (in.page.cupsMediaType <= 99)
        plan.mediaType = in.page.cupsMediaType;

    job.finishingRequested = false;
    for (const char* name : {"Stpl", "Pnch", "FldA", "FldB", "FldC", "FldD", "Scnt"})
        job.finishingRequested = job.finishingRequested || o.has(name);
    plan.finishing = planFinishing(o);
    return plan;
}

std::string buildJobHeader(const JobHeaderPlan& plan)
{
    const JobDecisions& job = plan.job;
    std::string text;
    text.reserve(1024);
    text += "!R!SEM6;EXIT;";
    text += kUel;
    text += "@PJL COMMENT Version 1.0\r\n";
    appendf(text, "@PJL JOB NAME=\"%s\"\n", job.jobName.c_str());
    appendLogins(text, plan.storedLoginName, plan.storedLoginPassword);
    if (!plan.managementCode.empty())
        appendf(text, "@PJL SET OJOBMANAGERCODE=%s\r\n", plan.managementCode.c_str());
    appendf(text, "@PJL SET TONSPARO=%s\r\n", cleanPjlValue(plan.tonerSave).c_str());
    appendColorAdjustment(text, plan.colorAdjustment);
    text += "@PJL SET BITSPERPIXEL=1\r\n";

    if (!plan.device.monoDevice) {
        text += job.colorPlanes < 2 ? "@PJL SET OCOLORMODE=MONO\r\n" : "@PJL SET OCOLORMODE=COLOR\r\n";
        appendf(text, "@PJL SET OCOLORPRODUCT=%s\r\n", cleanPjlValue(plan.colorProduct).c_str());
    }

    if (job.duplexOn)
        appendf(text, "@PJL SET DUPLEX=ON\r\n@PJL SET BINDING=%.*s\r\n", static_cast<int>(plan.binding.size()),
                plan.binding.data());
    else
        text += "@PJL SET DUPLEX=OFF\r\n";
    if (!plan.feedEdge.empty())
        appendf(text, "@PJL SET OFEEDEDGE=%.*s\r\n", static_cast<int>(plan.feedEdge.size()), plan.feedEdge.data());
    if (job.copiesAsQty)
        appendf(text, "@PJL SET QTY=%u\n@PJL SET HOLD=OFF\n", plan.copies);
    if (!plan.managementCodeValue.empty())
        appendf(text, "@PJL SET OJOBMANAGERCODE=%s\r\n", plan.managementCodeValue.c_str());
    appendLogins(text, plan.optionLoginName, plan.optionLoginPassword);
    if (plan.holdKey)
        appendf(text, "@PJL SET HOLD=ON\r\n@PJL SET HOLDTYPE=PRIVATE\r\n@PJL SET HOLDKEY=\"%s\"\r\n",
                plan.holdKey->c_str());

    appendf(text, "@PJL SET USERNAME=\"%s\"\n", cleanPjlValue(plan.user).c_str());
    appendf(text, "@PJL SET RESOLUTION=%u\r\n", plan.resolution);
    text += "@PJL ENTER LANGUAGE=PCL\r\n\033E";
    appendf(text, "!R!PSRC%u;EXIT;", plan.mediaSource);
    if (plan.mediaType)
        appendf(text, "!R!MTYP%u;EXIT;", *plan.mediaType);
    appendFinishing(text, plan);
    return text;
}

void writeJobTrailer(std::ostream& out, const RasterState& state)
{
    std::string text;
    if ((state.job.finishingRequested || state.job.bookletOn) && state.device.sfpDevice)
        text += "!R!JOBT;EXIT;";
    text += kUel;
    appendf(text, "@PJL EOJ NAME=\"%s\"\r\n", state.job.jobName.c_str());
    text += "@PJL RDYMSG DISPLAY=\"\"\r\n";
    text += kUel;
    out << text;
}

} // namespace orv::raster
