/*
 * Wires the package's usage reporter to a loopback server and a data root that belong to the test
 * alone.
 */
#include "tests/support/LoopbackUsage.h"

#include "common/UsageTransport.h"

#include <optional>

namespace orv::test {

namespace {

UsageEndpoint loopbackEndpoint(const LoopbackHttpsServer& server)
{
    UsageEndpoint endpoint = packageUsageEndpoint();
    endpoint.url = server.url();
    endpoint.caBundles = {server.caFile()};
    return endpoint;
}

} // namespace

// server and root are declared before reporter, so both exist when the reporter is built from
// them.
LoopbackUsage::LoopbackUsage(Logger& log) : reporter(root.str(), loopbackEndpoint(server), std::nullopt, log) {}

void LoopbackUsage::consent(const std::string& user)
{
    root.write(user + "/Settings", "Telemetry=True\n");
}

} // namespace orv::test
