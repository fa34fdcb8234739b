/*
 * Opens the queue's PPD, trying the scheduler's copy first and the file named by envPpd second,
 * and reads an option's default choice code.
 */
#include "filters/postscript/QueuePpd.h"

#include "common/Logger.h"
#include "common/SchedulerPpd.h"

namespace orv::ps {

PpdHandle obtainQueuePpd(const std::string& queue, const char* envPpd, Logger& log)
{
    PpdHandle ppd;
    std::string copyProblem;
    // copyProblem keeps the reason the scheduler's copy failed to open; it is logged only when no
    // envPpd fallback is tried.
    useSchedulerPpd(queue, [&](const std::string& path) { ppd = openPpdWithDefaults(path.c_str(), &copyProblem); });
    if (ppd)
        return ppd;
    if (envPpd && *envPpd)
        return openFilterPpd(envPpd, log);
    // The scheduler's copy is gone by now: the queue names it.
    if (!copyProblem.empty())
        warnPpdNotUsed(log, "the PPD of queue \"" + forLog(queue) + "\"", copyProblem);
    return ppd;
}

std::string defaultChoiceCode(ppd_file_t* ppd, const char* keyword)
{
    ppd_option_t* option = ppd ? ppdFindOption(ppd, keyword) : nullptr;
    ppd_choice_t* choice = option ? ppdFindChoice(option, option->defchoice) : nullptr;
    // A matching choice with a null code also yields an empty string.
    return choice && choice->code ? std::string(choice->code) : std::string();
}

} // namespace orv::ps
