/*
 * Tells a hand run from a scheduler run and forms the job user's settings file by the filter's
 * path rule, with the owner rule and any lookup trace it carries.
 */
#include "common/FilterFrame.h"

#include "common/Logger.h"
#include "common/OwnedFile.h"
#include "common/PathCheck.h"

namespace orv {

bool FilterFrame::handRun() const
{
    // Any queue argument holding this text counts, not only an exact match.
    return queue().find("./orvfilter_pcl") != std::string_view::npos;
}

SettingsFile FilterFrame::settingsFile(SettingsPathRule rule) const
{
    std::optional<std::string> user(std::string(this->user()));
    std::optional<std::string> queue(std::string(this->queue()));
    std::string lookupTrace;
    switch (rule) {
    case SettingsPathRule::Arguments:
        break;
    case SettingsPathRule::HandRunQueueFromPpd:
        // Only here does the PPD lookup write its lines to the log directly.
        if (queue->empty() || handRun())
            queue = ppdBaseName(ppdEnv(), log);
        break;
    case SettingsPathRule::HandRunFromEnvironmentTraced: {
        // The lines go out at every lookup, so they are gathered here once.
        StringLogger trace;
        if (handRun()) {
            user = userEnv;
            // The lines go to trace, kept in lookupTrace for the settings file to write at each
            // lookup.
            queue = ppdBaseName(ppdEnv(), trace);
        }
        if (user && queue)
            if (auto path = settingsFilePath(dataRoot, *user, *queue))
                trace.format("lpoptions file: %s\n", forLog(*path).c_str());
        lookupTrace = trace.text();
        break;
    }
    }
    // Without a user or queue, as when USER is unset in a hand run, the file has no path and
    // root-only owners.
    if (!user || !queue)
        return SettingsFile(std::nullopt, FileOwners::rootOnly(), &log, std::move(lookupTrace));
    return SettingsFile(settingsFilePath(dataRoot, *user, *queue), FileOwners::ofUser(*user), &log,
                        std::move(lookupTrace));
}

} // namespace orv
