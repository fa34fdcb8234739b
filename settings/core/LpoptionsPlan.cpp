#include "settings/core/LpoptionsPlan.h"

QList<LpoptionsSetting> lpoptionsSettings(ppd_file_t* ppd, const SettingsMap& settings)
{
    QList<LpoptionsSetting> plan;
    if (!ppd)
        return plan;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const QString keyword = QString::fromUtf8(group.options[o].keyword);
            const QString value = settings.value(keyword);
            if (!value.isEmpty())
                plan.append({keyword, value});
        }
    }
    return plan;
}
