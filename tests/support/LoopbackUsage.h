#pragma once

#include "common/UsageReport.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/TempDir.h"

#include <string>

namespace orv {
class Logger;
}

namespace orv::test {

// The package's own usage reporter, posting to a loopback HTTPS server of its
// own and reading consent under a data root of its own.
class LoopbackUsage {
public:
    explicit LoopbackUsage(Logger& log);

    // The user's consent file says "Telemetry=True".
    void consent(const std::string& user);

    LoopbackHttpsServer server;
    TempDir root{"orvusage-root"};
    PackageUsageReporter reporter;
};

} // namespace orv::test
