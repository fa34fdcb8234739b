#pragma once

#include "common/UsageTransport.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv {

class Logger;

// What a filter hands to the usage-statistics client for one job.
struct UsageReport {
    std::string userName;                    // the job's user; enters only the client identifier
    std::optional<std::string> printerModel; // the PPD's ModelName
    int duplexMode = 0;                      // 0 one-sided, 1 long edge, 2 short edge
    int colorMode = 0;                       // 0 colour, 1 monochrome
    int tonerSave = 0;                       // 0 off, 1 on
    int pdl = 0;                             // 0 OPDL (PostScript), 1 PJL (raster), 2 PDF
    int staple = 0;
    int punch = 0;
    int jobAccounting = 0;
    int userLogin = 0;
};

// A yes/no field of the report from a job's choice: 1 unless the choice is
// exactly the "off" keyword; no choice at all is off.
int onUnless(std::optional<std::string_view> choice, std::string_view off);

// How a filter asks for consent and sends its report; the package's own
// implementation reads the consent file under the data root and posts over
// HTTPS, tests record instead.
class UsageReporter {
public:
    virtual ~UsageReporter() = default;
    // True when the user's consent file says "Telemetry=True".
    virtual bool consented(std::string_view user) = 0;
    // Sends the report synchronously; failures are logged, never thrown.
    virtual void send(const UsageReport& report) = 0;
};

// Lower-case hexadecimal SHA-256 digest of the text (64 digits).
std::string sha256Hex(std::string_view text);

// The whole content of the network-address file as read (newline included),
// or "00:00:00:00:00:00" when it cannot be read.
std::string readMacAddress(const std::string& path);

// The client identifier: sha256Hex of user name, "-", network address text;
// the whole text is hashed, however long the user name.
std::string makeClientId(std::string_view userName, const std::string& netAddressFile);

// The LANGUAGE value for "ul": none when unset or empty.
std::optional<std::string> userLanguage(const char* value);
std::optional<std::string> userLanguage(); // from the environment

// Sends the report's events (Driver, OS and the eight settings, a row whose
// field is out of range left out) in batches to the endpoint. Failures are
// logged by the POST and otherwise ignored.
void sendUsageReport(const UsageReport& report, const UsageEndpoint& endpoint,
                     const std::optional<std::string>& language, Logger& log);

// The filters' reporter: consent from <dataRoot>/<user>/Settings, reports over HTTPS.
class PackageUsageReporter final : public UsageReporter {
public:
    PackageUsageReporter(std::string dataRoot, UsageEndpoint endpoint, std::optional<std::string> language,
                         Logger& log);
    bool consented(std::string_view user) override;
    void send(const UsageReport& report) override;

private:
    std::string m_dataRoot;
    UsageEndpoint m_endpoint;
    std::optional<std::string> m_language;
    Logger& m_log;
};

// Never consents, never sends (fuzzers, benchmarks).
class NoUsageReporter final : public UsageReporter {
public:
    bool consented(std::string_view) override { return false; }
    void send(const UsageReport&) override {}
};

} // namespace orv
