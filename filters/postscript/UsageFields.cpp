/*
 * Builds the usage report for a job from the user name, job options, PPD and user settings. Each
 * device option is taken from the job's own choice first and the PPD default second, then mapped
 * to a small integer code.
 */
#include "filters/postscript/UsageFields.h"

#include "filters/postscript/JobOptions.h"
#include "filters/postscript/UserSettings.h"

namespace orv::ps {

namespace {

// The job's choice of an option, else the PPD's default choice.
std::optional<std::string> choiceOf(const JobOptions& options, ppd_file_t* ppd, const char* name)
{
    // A job-supplied choice wins even when ppd is null; with neither a job choice nor a PPD option
    // the result is empty.
    if (auto v = options.get(name))
        return std::string(*v);
    if (ppd)
        if (ppd_option_t* option = ppdFindOption(ppd, name))
            return std::string(option->defchoice);
    return std::nullopt;
}

} // namespace

UsageReport buildUsageReport(std::string_view user, const JobOptions& options, ppd_file_t* ppd,
                             const UserSettings& settings)
{
    UsageReport r;
    r.userName = std::string(user);
    if (ppd && ppd->modelname)
        r.printerModel = std::string(ppd->modelname);

    // Choices outside the known ones send no event (-1).
    auto duplex = choiceOf(options, ppd, "Duplex");
    r.duplexMode = !duplex || *duplex == "None" ? 0 : *duplex == "DuplexNoTumble" ? 1 : *duplex == "DuplexTumble" ? 2 : -1;
    std::string color = choiceOf(options, ppd, "ColorModel").value_or("Gray");
    r.colorMode = color == "CMYK" ? 0 : color == "Gray" ? 1 : -1;
    r.tonerSave = onUnless(choiceOf(options, ppd, "Tosp"), "Off");
    r.pdl = 0;
    r.staple = onUnless(choiceOf(options, ppd, "Stpl"), "None");
    r.punch = onUnless(choiceOf(options, ppd, "Pnch"), "None");
    // Only presence counts: a key stored with any value, even an empty one, sets the flag.
    r.jobAccounting = settings.value("CustomAccountID") ? 1 : 0;
    r.userLogin = settings.value("UserLoginName") ? 1 : 0;
    return r;
}

} // namespace orv::ps
