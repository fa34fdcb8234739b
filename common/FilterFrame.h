#pragma once

#include "common/OptionFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Clock;
class Logger;
class UsageReporter;

// How a filter forms the path of the job's settings file, "<root>/<user>/<queue>.cfg".
enum class SettingsPathRule {
    // The user and queue-name arguments (PostScript).
    Arguments,
    // A hand run, or no queue name, takes the PPD's base name as the queue
    // part; its "PPD:" line is written once, when the path is formed (PDF).
    HandRunQueueFromPpd,
    // A hand run takes the user from USER and the queue part from the PPD's
    // base name; every lookup writes the path ("lpoptions file:"), in a hand
    // run after the "PPD:" line (raster).
    HandRunFromEnvironmentTraced,
};

// The world a filter's run sees that is the same for the three filters: the
// arguments as CUPS gives them, the environment it reads, where the users'
// settings lie, the logger, the clock and the usage reporter. Each filter's
// context adds what is its own.
struct FilterFrame {
    std::vector<std::string> args;      // argument vector as CUPS gives it; args[0] is the queue name
    std::optional<std::string> ppdPath; // the PPD environment variable
    std::optional<std::string> userEnv; // the USER environment variable (hand runs)
    std::string dataRoot;               // root of the per-user settings directories
    Logger& log;
    const Clock& clock;
    UsageReporter& usage;               // consent and the usage-statistics post

    // The argument at i; empty when there is none.
    std::string_view arg(std::size_t i) const
    {
        return i < args.size() ? std::string_view(args[i]) : std::string_view();
    }
    std::string_view queue() const { return arg(0); }
    std::string_view user() const { return arg(2); }
    std::string_view title() const { return arg(3); }
    std::string_view options() const { return arg(5); }
    // The PPD variable as the C text the PPD functions take; null when unset.
    const char* ppdEnv() const { return ppdPath ? ppdPath->c_str() : nullptr; }

    // The CUPS arguments are all there: six (the queue name counted), or seven
    // where the filter takes an input file.
    bool validArgumentCount(bool takesInputFile) const
    {
        return args.size() == 6 || (takesInputFile && args.size() == 7);
    }

    // A hand run: the filter started from its own directory, so that its
    // program path ("./orvfilter_pcl") stands where the queue name belongs.
    bool handRun() const;

    // The job user's settings file for the queue, by the filter's path rule;
    // read as that user's own (SettingsFile), refusals said once on the log.
    SettingsFile settingsFile(SettingsPathRule rule) const;
};

} // namespace orv
