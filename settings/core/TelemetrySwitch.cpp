/*
 * Turns the consent switch in the raw arguments into an action taken before the application
 * starts. parseTelemetryArgument only classifies the arguments; handleTelemetryArgument maps that
 * class to "start" (no value) or an exit status, writing the consent file only for a recognised
 * value and printing one line on err when that write fails.
 */
#include "settings/core/TelemetrySwitch.h"

#include "settings/core/ConsentFile.h"

#include <cstring>

namespace {

bool equals(const char* arg, const char* text)
{
    return arg && std::strcmp(arg, text) == 0;
}

// The program's own name for the error line.
std::string programName(int argc, const char* const argv[])
{
    // With no usable argv[0] a fixed name stands in; otherwise the text after the last '/' is
    // used, e.g. "/usr/bin/x" gives "x".
    if (argc < 1 || !argv[0])
        return "orvdialog4";
    const char* slash = std::strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

} // namespace

TelemetryRequest parseTelemetryArgument(int argc, const char* const argv[])
{
    using Kind = TelemetryRequest::Kind;
    // The first switch ends the search: with "-t true -t false" only "true" is seen, and "-t maybe
    // -t true" is BadValue.
    for (int i = 1; i < argc; ++i) {
        if (!equals(argv[i], "--telemetry") && !equals(argv[i], "-t"))
            continue;
        if (i + 1 >= argc)
            return {Kind::NoValue, false};
        const char* value = argv[i + 1];
        if (equals(value, "True") || equals(value, "true"))
            return {Kind::Record, true};
        if (equals(value, "False") || equals(value, "false"))
            return {Kind::Record, false};
        return {Kind::BadValue, false};
    }
    return {Kind::None, false};
}

std::optional<int> handleTelemetryArgument(int argc, const char* const argv[], const UserDirectory& dir,
                                           std::ostream& err)
{
    using Kind = TelemetryRequest::Kind;
    const TelemetryRequest request = parseTelemetryArgument(argc, argv);
    switch (request.kind) {
    case Kind::None:
        return std::nullopt;
    case Kind::NoValue:
        return 0;
    case Kind::BadValue:
        // The directory is made as for any value; nothing is written.
        dir.prepare();
        return 0;
    case Kind::Record:
        break;
    }

    const WriteResult result = writeConsentFile(dir, request.consent);
    if (result.ok())
        return 0;
    err << programName(argc, argv) << ": the consent was not recorded: " << describeWriteFailure(result).toStdString()
        << '\n';
    return 1;
}
