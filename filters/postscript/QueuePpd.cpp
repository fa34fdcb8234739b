#include "filters/postscript/QueuePpd.h"

#include "common/Logger.h"
#include "common/SchedulerPpd.h"

namespace orv::ps {

PpdHandle obtainQueuePpd(const std::string& queue, const char* envPpd, Logger& log)
{
    PpdHandle ppd;
    std::string copyProblem;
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

std::string defaultChoiceCode(const ppd_file_t* ppd, std::string_view keyword)
{
    if (!ppd)
        return {};
    // Options of groups and their subgroups, as libcups finds them.
    auto inGroup = [&](const ppd_group_t& group) -> std::string {
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& option = group.options[o];
            if (keyword != option.keyword)
                continue;
            for (int c = 0; c < option.num_choices; ++c)
                if (std::string_view(option.choices[c].choice) == option.defchoice && option.choices[c].code)
                    return option.choices[c].code;
            return {};
        }
        return {};
    };
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        if (std::string code = inGroup(group); !code.empty())
            return code;
        for (int s = 0; s < group.num_subgroups; ++s)
            if (std::string code = inGroup(group.subgroups[s]); !code.empty())
                return code;
    }
    return {};
}

} // namespace orv::ps
