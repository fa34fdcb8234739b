#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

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

// Never consents, never sends (fuzzers, benchmarks).
class NoUsageReporter final : public UsageReporter {
public:
    bool consented(std::string_view) override { return false; }
    void send(const UsageReport&) override {}
};

} // namespace orv
