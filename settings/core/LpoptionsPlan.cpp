#include "settings/core/LpoptionsPlan.h"

namespace {

// Each option listed directly in a group, in PPD order, with the map's value
// when that is not empty.
template <typename Visit>
void forEachManagedOption(ppd_file_t* ppd, const SettingsMap& settings, Visit visit)
{
    if (!ppd)
        return;
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& option = group.options[o];
            const QString keyword = QString::fromUtf8(option.keyword);
            const QString value = settings.value(keyword);
            if (!value.isEmpty())
                visit(option, LpoptionsSetting{keyword, value});
        }
    }
}

// The watermark's look counts only while the watermark is on: with it off
// the watermark page sets its lists to fixed positions (the first text, the
// 24th angle), which are no choice of the user's and print nothing.
bool watermarkLook(const QString& keyword)
{
    static const QStringList look{QStringLiteral("Wtxt"), QStringLiteral("Wfnt"),   QStringLiteral("Wsze"),
                                  QStringLiteral("Wclr"), QStringLiteral("Wang"),   QStringLiteral("Wtrans"),
                                  QStringLiteral("Wtyp"), QStringLiteral("Wflg")};
    return look.contains(keyword);
}

} // namespace

QList<LpoptionsSetting> lpoptionsSettings(ppd_file_t* ppd, const SettingsMap& settings)
{
    QList<LpoptionsSetting> managed;
    forEachManagedOption(ppd, settings,
                         [&](const ppd_option_t&, const LpoptionsSetting& setting) { managed.append(setting); });
    return managed;
}

LpoptionsPlan lpoptionsPlan(ppd_file_t* ppd, const SettingsMap& settings, const QSet<QString>& stored)
{
    LpoptionsPlan plan;
    const bool watermarkOn = settings.value(QStringLiteral("Wren")) == QLatin1String("True");
    forEachManagedOption(ppd, settings, [&](const ppd_option_t& option, const LpoptionsSetting& setting) {
        // Exact text: a custom value ("Custom.400x700", a quoted watermark
        // text) or one the PPD does not list is never the default.
        const bool chosen = setting.value != QString::fromUtf8(option.defchoice) &&
                            (watermarkOn || !watermarkLook(setting.keyword));
        if (chosen)
            plan.store.append(setting);
        else if (stored.contains(setting.keyword))
            plan.remove.append(setting.keyword);
    });
    return plan;
}
