#pragma once

// Usage-statistics transport: Measurement Protocol (version 1) event hits,
// their URL encoding and limits, batches of up to 20 hits, and the HTTPS POST.

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Logger;

// Where and how a batch is posted. packageUsageEndpoint() gives the package's
// settings; tests point it at a server of their own.
struct UsageEndpoint {
    std::string url;                     // https URL whose path is "/batch"
    std::string propertyId;              // "tid": "UA-", 8 digits, "-", 2 digits
    std::vector<std::string> caBundles;  // the first that exists is used; none exists: the first
    std::string netAddressFile;          // enters the client identifier
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
};

UsageEndpoint packageUsageEndpoint();

// Encoded-value limits of the parameters, in characters (0: none).
inline constexpr std::size_t kLanguageLimit = 20;      // "ul"
inline constexpr std::size_t kApplicationLimit = 100;  // "an", "av"
inline constexpr std::size_t kCategoryLimit = 150;     // "ec"
inline constexpr std::size_t kActionLabelLimit = 500;  // "ea", "el"

// A hit larger than this (its length plus one) is not sent.
inline constexpr std::size_t kMaxHitSize = 8000;
// A batch holds at most this many hits, and the sum of (hit size + 1) over its
// hits is at most kMaxBatchSize.
inline constexpr std::size_t kMaxBatchHits = 20;
inline constexpr std::size_t kMaxBatchSize = 15999;

// Length of the text's URL encoding after the cut for the limit (0: no limit);
// always the number of characters urlEncode writes for the same text and limit.
std::size_t encodedLength(std::string_view text, std::size_t limit);

// Appends the URL encoding: A-Z, a-z, 0-9, "-", "_", ".", "~" as they are, every
// other byte as "%" and two upper-case hexadecimal digits. With a limit the
// encoding stops before the first character or escape that would pass it, so an
// escape is never split.
void urlEncode(std::string& destination, std::string_view text, std::size_t limit);

// Appends "&", the key, "=" and the encoded value; nothing when there is no value.
void appendParam(std::string& destination, std::string_view key, std::optional<std::string_view> value,
                 std::size_t limit);

// One queued event: "&t=event" and its encoded "ec", "ea" and (when not empty) "el".
struct UsageEvent {
    std::string hitType;  // "&t=event"
    std::string params;
};

// One report's tracker: its encoded parameters ("tid", "cid", then "ul", "an",
// "av" when present) and its first-in, first-out event queue.
struct UsageTracker {
    std::string params;
    std::deque<UsageEvent> queue;
};

// No tracker without tid or cid.
std::optional<UsageTracker> newUsageTracker(std::optional<std::string_view> tid, std::optional<std::string_view> cid,
                                            std::optional<std::string_view> an, std::optional<std::string_view> av,
                                            std::optional<std::string_view> ul);

// No event without category or action.
std::optional<UsageEvent> newUsageEvent(std::optional<std::string_view> category,
                                        std::optional<std::string_view> action,
                                        std::optional<std::string_view> label);

// Makes the event and appends it to the tracker's queue; nothing when it cannot be made.
void trackEvent(UsageTracker& tracker, std::optional<std::string_view> category,
                std::optional<std::string_view> action, std::optional<std::string_view> label);

void queueAppend(UsageTracker& tracker, UsageEvent event);
std::optional<UsageEvent> queuePop(UsageTracker& tracker);
const UsageEvent* queueAt(const UsageTracker& tracker, std::size_t n);

// The size of the event's hit: its length plus one.
std::size_t hitSize(const UsageTracker& tracker, const UsageEvent& event);

// Takes the event at the head of the queue and returns its hit
// ("v=1&aip=1", hit type, tracker parameters, event parameters), or no hit
// when its size exceeds kMaxHitSize; the event is consumed either way.
std::optional<std::string> buildHit(UsageTracker& tracker);

// The next batch: the hits of as many head events as the count and size caps
// allow, joined by "\r\n" between two written hits (over-large hits are
// dropped, so the text may be empty). No batch when the queue is empty or its
// head event alone is too large for a batch; then nothing is taken.
std::optional<std::string> buildBatch(UsageTracker& tracker);

// One POST of the batch to the endpoint, response body discarded, certificate
// verification on, connect and total time limits from the endpoint. A failure
// writes "curl_easy_perform() failed: %s\n" to the log. True when the transfer
// completed (whatever the server's status).
bool postUsageBatch(const std::string& batch, const UsageEndpoint& endpoint, Logger& log);

// The bundle the POST uses: the first that exists, else the first; empty for an empty list.
std::string chooseCaBundle(const std::vector<std::string>& bundles);

} // namespace orv
