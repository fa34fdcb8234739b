#include "filters/raster/JobHeader.h"

#include "common/Cipher.h"
#include "common/Clock.h"
#include "common/Logger.h"
#include "common/Numbers.h"
#include "common/PjlValue.h"
#include "common/TextSearch.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace orv::raster {

namespace {

template <typename... Args>
void put(std::ostream& out, const char* fmt, Args... args)
{
    char small[512];
    int n = std::snprintf(small, sizeof small, fmt, args...);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.write(small, n);
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt, args...);
    out.write(big.data(), n);
}

// A management code as the device reads it: digits only. Empty when none.
std::string managementCode(std::string_view value)
{
    return digitsOnly(value);
}

void writeManagementCodeFromJob(std::ostream& out, const JobHeaderInput& in)
{
    std::string raw = rawOptionValue(in.rawOptions, "OmManagment", 1024);
    std::string code;
    if (raw.empty()) {
        auto stored = in.settings.value("OmManagment", kSettingBytes);
        if (!stored || *stored == "Default")
            return;
        code = managementCode(*stored);
    } else {
        std::string_view rest = raw;
        if (rest.starts_with("MG"))
            rest.remove_prefix(2);
        else if (rest.starts_with("Custom."))
            rest.remove_prefix(7);
        if (rest == "Default")
            return;
        code = managementCode(rest);
    }
    if (!code.empty())
        put(out, "@PJL SET OJOBMANAGERCODE=%s\r\n", code.c_str());
}

void writeStoredLogin(std::ostream& out, const JobHeaderInput& in, std::string_view key, const char* fmt)
{
    auto field = in.settings.value(key, kLoginFieldReadLimit);
    if (!field)
        return;
    auto plain = in.decipherStored(*field);
    if (!plain)
        return;
    put(out, fmt, cleanPjlValue(*plain).c_str());
}

void writeLoginOptions(std::ostream& out, const JobHeaderInput& in)
{
    const char* id = in.options.get("OmUserLoginIDValue");
    if (!id)
        return;
    if (*id) {
        if (auto name = in.decipherOption(id))
            put(out, "@PJL SET OLOGINID=\"%s\"\r\n", cleanPjlValue(*name).c_str());
    }
    const char* password = in.options.get("OmUserLoginPasswordValue");
    if (!password) {
        out << "@PJL SET OLOGINPWD=\"\"\r\n";
    } else if (*password) {
        if (auto plain = in.decipherOption(password))
            put(out, "@PJL SET OLOGINPWD=\"%s\"\r\n", cleanPjlValue(*plain).c_str());
    }
}

void writeDuplex(std::ostream& out, const JobHeaderInput& in, RasterState& state)
{
    const char* binding = nullptr;
    if (state.sfpDevice && state.bookletOn)
        binding = "SHORTEDGE";
    else if (in.page.Duplex)
        binding = in.page.Tumble ? "SHORTEDGE" : "LONGEDGE";
    state.duplexOn = binding != nullptr;
    if (binding)
        put(out, "@PJL SET DUPLEX=%s\r\n@PJL SET BINDING=%s\r\n", "ON", binding);
    else
        put(out, "@PJL SET DUPLEX=%s\r\n", "OFF");
}

void writeFinishing(std::ostream& out, const JobHeaderInput& in, RasterState& state)
{
    const OptionList& o = in.options;
    state.finishingRequested = false;
    for (const char* name : {"Stpl", "Pnch", "FldA", "FldB", "FldC", "FldD", "Scnt"})
        state.finishingRequested = state.finishingRequested || o.has(name);
    if (!state.finishingRequested && !state.bookletOn)
        return;

    if (state.sfpDevice && !state.bookletOn)
        out << "!R!OTRY3;EXIT;";
    if (state.sfpDevice)
        out << "!R!JOBT;EXIT;";
    if (o.is("OCBooklet", "Left"))
        out << "!R!BKLT1;EXIT;";
    else if (o.is("OCBooklet", "Right"))
        out << "!R!BKLT2;EXIT;";
    if (o.is("FldA", "Bifold"))
        out << "!R!BLFD0;EXIT;";
    else if (o.is("FldA", "Trifold"))
        out << "!R!BLFD1;EXIT;";
    if (o.is("FldB", "FPInside"))
        out << "!R!BLIO0;EXIT;";
    else if (o.is("FldB", "FPOutside"))
        out << "!R!BLIO1;EXIT;";
    if (o.is("FldC", "RIGHTL"))
        out << "!R!BLLR L;EXIT;";
    else if (o.is("FldC", "LEFTR"))
        out << "!R!BLLR R;EXIT;";
    for (const char* name : {"FldD", "BFpS"}) {
        for (char digit = '1'; digit <= '5'; ++digit) {
            const char choice[] = {'F', 'L', 'D', digit, '\0'};
            if (o.is(name, choice))
                put(out, "!R!SBLC%c;EXIT;", digit);
        }
    }
    const char* staple = o.get("Stpl");
    if (contains(staple, "Center"))
        out << "!R!STPL3;EXIT;";
    else if (o.is("Stpl", "Front"))
        out << "!R!STPL1;EXIT;";
    else if (o.is("Stpl", "Rear"))
        out << "!R!STPL2;EXIT;";
    else if (o.is("Stpl", "BookletStitch"))
        out << "!R!FOLD1;EXIT;";
    const char* sets = o.get("Scnt");
    if (contains(sets, "Each"))
        put(out, "!R!STPC%d;EXIT;", parseDecimal(std::string_view(sets).substr(4)));
    if (o.is("Pnch", "2Hole") || o.is("Pnch", "4Hole"))
        out << "!R!PNCH2;EXIT;";
    else if (o.is("Pnch", "2HoleEUR") || o.is("Pnch", "3Hole"))
        out << "!R!PNCH1;EXIT;";
    if (state.sfpDevice)
        put(out, "!R!JOBS0,%u,2,0;EXIT;", in.page.NumCopies);
}

} // namespace

std::string rasterJobName(const JobHeaderInput& in)
{
    std::string raw = rawOptionValue(in.rawOptions, "JobName", 1024);
    const bool withDate = in.options.is("JobDate", "true");
    std::string name = cutJobName(raw == "off" || raw.empty()
                                      ? in.settings.value("CustomJobName", kSettingBytes).value_or(std::string(in.title))
                                      : raw,
                                  withDate);
    if (withDate)
        name += ' ' + jobDateStamp(in.clock);
    return name;
}

void writeColorAdjustment(std::ostream& out, std::string_view raw, Logger& log)
{
    auto line = [&](const char* fmt, const char* option) {
        const float value = optionFloat(raw, option);
        if (std::fabs(value) > 0.005)
            put(out, fmt, static_cast<double>(value));
    };
    const std::string space = rawOptionValue(raw, "CaColorSpace", 1024);
    if (space == "0") {
        log.write("HSL detected\n");
        const float master = optionFloat(raw, "CaHueMaster");
        if (std::fabs(master) > 0.005) {
            put(out, "@PJL SET OHUE=%f\n", static_cast<double>(master));
            return;
        }
        line("@PJL SET OHUER=%f\n", "CaHr");
        line("@PJL SET OHUEY=%f\n", "CaHy");
        line("@PJL SET OHUEG=%f\n", "CaHg");
        line("@PJL SET OHUEC=%f\n", "CaHc");
        line("@PJL SET OHUEB=%f\n", "CaHb");
        line("@PJL SET OHUEM=%f\n", "CaHm");
        line("@PJL SET OSATURATION=%f\n", "Cast");
        line("@PJL SET OLIGHTNESS=%f\n", "Cabt");
        line("@PJL SET OCONTRAST=%f\n", "Cact");
    } else if (space == "1") {
        log.write("CB detected\n");
        line("@PJL SET ORGBLEVELR=%f\n", "CaCR");
        line("@PJL SET ORGBLEVELG=%f\n", "CaMG");
        line("@PJL SET ORGBLEVELB=%f\n", "CaYB");
    } else {
        log.write("No color adjustment\n");
    }
}

void writeJobHeader(std::ostream& out, const JobHeaderInput& in, RasterState& state)
{
    const OptionList& o = in.options;
    out << "!R!SEM6;EXIT;" << kUel << "@PJL COMMENT Version 1.0\r\n";
    state.rotate = in.rawOptions.find(" Rotate") != std::string_view::npos;

    state.jobName = rasterJobName(in);
    put(out, "@PJL JOB NAME=\"%s\"\n", state.jobName.c_str());

    writeStoredLogin(out, in, "UserLoginName", "@PJL SET OLOGINID=\"%s\"\r\n");
    writeStoredLogin(out, in, "UserLoginPass", "@PJL SET OLOGINPWD=\"%s\"\r\n");
    writeManagementCodeFromJob(out, in);

    const char* tonerSave = o.get("OCTonsparo");
    put(out, "@PJL SET TONSPARO=%s\r\n", tonerSave ? cleanPjlValue(tonerSave).c_str() : "OFF");
    writeColorAdjustment(out, in.rawOptions, in.log);
    out << "@PJL SET BITSPERPIXEL=1\r\n";

    state.colorPlanes = colorPlanesOf(in.page.cupsColorSpace);
    if (!state.monoDevice) {
        out << (state.colorPlanes < 2 ? "@PJL SET OCOLORMODE=MONO\r\n" : "@PJL SET OCOLORMODE=COLOR\r\n");
        const char* product = o.get("Colorreprod");
        put(out, "@PJL SET OCOLORPRODUCT=%s\r\n", product ? cleanPjlValue(product).c_str() : "PRNSET");
    }

    state.bookletOn = o.is("OCBooklet", "Left") || o.is("OCBooklet", "Right");
    writeDuplex(out, in, state);

    if (o.is("OCFeedingEdge", "LongEdge"))
        put(out, "@PJL SET OFEEDEDGE=%s\r\n", "LONGEDGE");
    else if (o.is("OCFeedingEdge", "ShortEdge"))
        put(out, "@PJL SET OFEEDEDGE=%s\r\n", "SHORTEDGE");

    state.copiesAsQty = o.isTrue("Coll");
    if (state.copiesAsQty)
        put(out, "@PJL SET QTY=%u\n@PJL SET HOLD=OFF\n", in.page.NumCopies);

    const char* jobCode = o.get("ManagementCodeValue");
    if (jobCode && std::string_view(jobCode) != "Default") {
        std::string code = managementCode(jobCode);
        if (!code.empty())
            put(out, "@PJL SET OJOBMANAGERCODE=%s\r\n", code.c_str());
    }

    writeLoginOptions(out, in);

    const char* accessCode = o.get("AccessCodeValue");
    if (contains(o.get("OCCollate1"), "PrivatePrint") && accessCode)
        put(out, "@PJL SET HOLD=ON\r\n@PJL SET HOLDTYPE=PRIVATE\r\n@PJL SET HOLDKEY=\"%s\"\r\n",
            digitsOnly(accessCode).c_str());

    put(out, "@PJL SET USERNAME=\"%s\"\n", cleanPjlValue(in.user).c_str());
    put(out, "@PJL SET RESOLUTION=%u\r\n", in.page.HWResolution[0]);
    out << "@PJL ENTER LANGUAGE=PCL\r\n" << "\033E";
    put(out, "!R!PSRC%u;EXIT;", in.page.MediaPosition == 0 ? 100u : in.page.MediaPosition);
    if (in.page.cupsMediaType <= 99)
        put(out, "!R!MTYP%u;EXIT;", in.page.cupsMediaType);
    writeFinishing(out, in, state);
}

void writeJobTrailer(std::ostream& out, const RasterState& state)
{
    if ((state.finishingRequested || state.bookletOn) && state.sfpDevice)
        out << "!R!JOBT;EXIT;";
    out << kUel;
    put(out, "@PJL EOJ NAME=\"%s\"\r\n", state.jobName.c_str());
    out << "@PJL RDYMSG DISPLAY=\"\"\r\n" << kUel;
}

} // namespace orv::raster
