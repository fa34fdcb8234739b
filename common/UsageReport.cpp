/*
 * Turns one job's usage report into queued events and sends them in batches. The client identifier
 * is the SHA-256 of the user name and the network-address text. A tracker carrying that identifier
 * and the language queues the Driver and OS events, then one Preferences event for each setting
 * that has a label. Batches are taken from the head of the queue, and each non-empty batch is
 * posted.
 */
#include "common/UsageReport.h"

#include "common/Cipher.h"
#include "common/Consent.h"
#include "common/FdStream.h"

#include <openssl/evp.h>

#include <array>
#include <cstdlib>

namespace orv {

namespace {

constexpr const char* achApplicationName = "Orvalin Linux Printer Driver";
constexpr const char* achApplicationVersion = "4.0.1";
constexpr const char* achCategory = "Print";
constexpr const char* achPreferences = "Preferences";
constexpr const char* achNoNetAddress = "00:00:00:00:00:00";

// A network-address file holds one short line; more is never read.
constexpr std::size_t kNetAddressMaxBytes = 4096;

// The label of a field's value, or none when the value is outside the list.
template <std::size_t N>
const char* labelFor(int value, const std::array<const char*, N>& labels)
{
    // A negative or too large value has no label: duplexMode 3 against three labels yields
    // nullptr, so that setting is not sent.
    if (value < 0 || static_cast<std::size_t>(value) >= N)
        return nullptr;
    return labels[static_cast<std::size_t>(value)];
}

} // namespace

std::string sha256Hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty text.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return std::string();
    return hexEncode(std::span<const unsigned char>(digest, length));
}

std::string readMacAddress(const std::string& path)
{
    auto text = readFileBytes(path, kNetAddressMaxBytes);
    // An unreadable file falls back to the fixed placeholder text, so the report goes on.
    return text ? *text : std::string(achNoNetAddress);
}

std::string makeClientId(std::string_view userName, const std::string& netAddressFile)
{
    std::string text(userName);
    text += '-';
    text += readMacAddress(netAddressFile);
    return sha256Hex(text);
}

std::optional<std::string> userLanguage(const char* value)
{
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> userLanguage()
{
    return userLanguage(std::getenv("LANGUAGE"));
}

void sendUsageReport(const UsageReport& report, const UsageEndpoint& endpoint,
                     const std::optional<std::string>& language, Logger& log)
{
    std::string clientId = makeClientId(report.userName, endpoint.netAddressFile);
    std::optional<std::string_view> ul;
    if (language)
        ul = *language;
    auto tracker = newUsageTracker(endpoint.propertyId, clientId, achApplicationName, achApplicationVersion, ul);
    // No tracker means no events are queued and nothing is posted.
    if (!tracker)
        return;

    std::optional<std::string_view> model;
    if (report.printerModel)
        model = *report.printerModel;
    trackEvent(*tracker, achCategory, "Driver", model);
    trackEvent(*tracker, achCategory, "OS", "Linux - Unknown");

    // Each list's index follows the field meanings in UsageReport; for example, colorMode 1 picks
    // "ColorMode:MONOCHROME".
    const char* const labels[] = {
        labelFor(report.duplexMode,
                 std::array{"Duplex:ONESIDED", "Duplex:TWOSIDEDLONGEDGE", "Duplex:TWOSIDEDSHORTEDGE"}),
        labelFor(report.colorMode, std::array{"ColorMode:COLOR", "ColorMode:MONOCHROME"}),
        labelFor(report.tonerSave, std::array{"Tonsparo:OFF", "Tonsparo:ON"}),
        labelFor(report.pdl, std::array{"PDL:OPDL", "PDL:PJL", "PDL:PDF"}),
        labelFor(report.staple, std::array{"Staple:OFF", "Staple:ON"}),
        labelFor(report.punch, std::array{"Punch:OFF", "Punch:ON"}),
        labelFor(report.jobAccounting, std::array{"JobAccounting:OFF", "JobAccounting:ON"}),
        labelFor(report.userLogin, std::array{"UserLogin:OFF", "UserLogin:ON"}),
    };
    // The queue holds Driver, then OS, then these settings in the listed order, and that is the
    // order in which they are posted.
    for (const char* label : labels) {
        if (label)
            trackEvent(*tracker, achCategory, achPreferences, label);
    }

    // A head event too large for any batch ends the report: nothing is left to take.
    while (!tracker->queue.empty()) {
        auto batch = buildBatch(*tracker);
        // No batch means the head event alone is larger than a batch may be; buildBatch takes
        // nothing from the queue then, so without this break the loop would never end.
        if (!batch)
            break;
        // A batch comes out empty when every event it counted was too large for one hit and was
        // dropped.
        if (!batch->empty())
            postUsageBatch(*batch, endpoint, log);
    }
}

int onUnless(std::optional<std::string_view> choice, std::string_view off)
{
    // For example, with off "None": "None" gives 0, "Staple" gives 1, and no choice gives 0.
    return choice && *choice != off ? 1 : 0;
}

PackageUsageReporter::PackageUsageReporter(std::string dataRoot, UsageEndpoint endpoint,
                                           std::optional<std::string> language, Logger& log)
    : m_dataRoot(std::move(dataRoot)), m_endpoint(std::move(endpoint)), m_language(std::move(language)), m_log(log)
{
}

bool PackageUsageReporter::consented(std::string_view user)
{
    return readTelemetryConsent(m_dataRoot, user, &m_log);
}

void PackageUsageReporter::send(const UsageReport& report)
{
    sendUsageReport(report, m_endpoint, m_language, m_log);
}

} // namespace orv
