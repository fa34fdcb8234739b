#pragma once

// The application's one command-line switch: "--telemetry" or "-t" followed by
// "True", "true", "False" or "false" records the user's consent and ends the
// process. It runs before any Qt application object exists, so it needs no display.

#include "settings/core/UserDirectory.h"

#include <optional>
#include <ostream>

struct TelemetryRequest {
    enum class Kind {
        None,      // no switch: the application starts
        NoValue,   // the switch is the last argument: nothing is written
        Record,    // a value of the four: write it
        BadValue,  // any other value: nothing is written
    };
    Kind kind = Kind::None;
    bool consent = false; // for Record
};

// The first argument after the program name that is exactly "--telemetry" or
// "-t" is the switch; the one after it is its value.
TelemetryRequest parseTelemetryArgument(int argc, const char* const argv[]);

// No value when the application is to start. Otherwise the exit status: 0, or
// 1 when a consent could not be recorded, with one line on err (an opt-out that
// silently did not happen would keep statistics flowing).
std::optional<int> handleTelemetryArgument(int argc, const char* const argv[], const UserDirectory& dir,
                                           std::ostream& err);
