/*
 * Gathers what a filter's run is built from: standard-error logging, the clock, a usage reporter
 * tied to the package data root and that logger, and a frame holding the arguments as strings, the
 * PPD and USER variables and those parts.
 */
#include "common/FilterProcess.h"

#include "orv/BuildConfig.h"

#include <csignal>
#include <cstdlib>

namespace orv {

namespace {

std::optional<std::string> environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

// Members are built in declaration order, so log, clock and usage exist before frame is built from
// them; putting frame first in the header would hand it unbuilt objects.
FilterProcess::FilterProcess(int argc, char* argv[])
    : usage(config::kDataRoot, packageUsageEndpoint(), userLanguage(), log),
      frame{std::vector<std::string>(argv, argv + argc),
            environment("PPD"),
            environment("USER"),
            config::kDataRoot,
            log,
            clock,
            usage}
{
}

void ignoreClosedPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace orv
