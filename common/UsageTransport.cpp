/*
 * Builds usage events as URL-encoded hits and posts them. A tracker holds the shared parameters
 * (tid, cid, ul, an, av) and a queue of events, each with its own hit type and parameters.
 * trackEvent queues events; buildBatch takes as many head events as fit the hit-count and byte
 * limits and joins their hits with CRLF. postUsageBatch sends one batch by HTTPS POST through
 * libcurl, which is loaded at run time on first use.
 */
#include "common/UsageTransport.h"

#include "common/Logger.h"
#include "orv/BuildConfig.h"

#include <curl/curl.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <type_traits>

namespace orv {

namespace {

bool unreserved(unsigned char c)
{
    // Only these bytes pass through unchanged; every other byte, UTF-8 bytes included, becomes a
    // three-character %XX escape.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '.' || c == '~';
}

// Characters one byte takes once encoded.
std::size_t encodedWidth(unsigned char c)
{
    return unreserved(c) ? 1 : 3;
}

// Every hit begins with this text; the tracker's and the event's parameters each start with "&",
// so they are appended directly.
constexpr std::string_view kHitStart = "v=1&aip=1";
constexpr std::string_view kHitSeparator = "\r\n";

// Drops the response body: it must never reach standard output.
size_t discardBody(char*, size_t size, size_t count, void*)
{
    // Returning the full byte count tells libcurl the data was taken; any other number would make
    // it end the transfer with an error.
    return size * count;
}

// libcurl is opened when a batch is posted, not with the program: it and the
// libraries it brings cost every job's start some milliseconds, and most
// jobs post nothing.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;

    // Null, with the reason logged, when the library or one of its functions
    // is not there.
    static const CurlApi* load(Logger& log)
    {
        // Built once per process, on the first call, as a function-local static; a failed load is
        // kept as well, so each later call logs again and returns null.
        static const CurlApi api = [] {
            CurlApi a;
            void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
            if (!lib)
                return a;
            auto bind = [lib](auto& fn, const char* name) {
                // Casts the symbol to the member's own function-pointer type; a missing symbol
                // leaves the member null, and the check below catches that.
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
            };
            bind(a.globalInit, "curl_global_init");
            bind(a.globalCleanup, "curl_global_cleanup");
            bind(a.easyInit, "curl_easy_init");
            bind(a.easyCleanup, "curl_easy_cleanup");
            bind(a.setopt, "curl_easy_setopt");
            bind(a.perform, "curl_easy_perform");
            bind(a.strerror, "curl_easy_strerror");
            return a;
        }();
        if (api.globalInit && api.globalCleanup && api.easyInit && api.easyCleanup && api.setopt && api.perform
            && api.strerror)
            return &api;
        log.format("Unable to load libcurl\n");
        return nullptr;
    }
};

// Frees the easy handle on every path out.
struct EasyHandle {
    const CurlApi& api;
    // Initialised from api, which is declared above it; swapping the two members would call
    // easyInit through a reference that is not yet bound.
    CURL* handle = api.easyInit();
    ~EasyHandle()
    {
        if (handle)
            api.easyCleanup(handle);
    }
};

// Global libcurl set-up for the span of one POST.
struct CurlGlobal {
    const CurlApi& api;
    explicit CurlGlobal(const CurlApi& a) : api(a) { api.globalInit(CURL_GLOBAL_ALL); }
    ~CurlGlobal() { api.globalCleanup(); }
};

} // namespace

UsageEndpoint packageUsageEndpoint()
{
    UsageEndpoint endpoint;
    endpoint.url = config::kUsageEndpoint;
    endpoint.propertyId = config::kUsagePropertyId;
    endpoint.caBundles.assign(std::begin(config::kCaBundles), std::end(config::kCaBundles));
    endpoint.netAddressFile = config::kNetAddressFile;
    endpoint.connectTimeout = std::chrono::seconds(config::kUsageConnectTimeoutSeconds);
    endpoint.totalTimeout = std::chrono::seconds(config::kUsageTotalTimeoutSeconds);
    return endpoint;
}

std::size_t encodedLength(std::string_view text, std::size_t limit)
{
    std::size_t length = 0;
    for (char c : text) {
        std::size_t width = encodedWidth(static_cast<unsigned char>(c));
        // A limit of 0 means no limit; otherwise an escape that would cross the limit is dropped
        // whole and never split.
        if (limit != 0 && length + width > limit)
            break;
        length += width;
    }
    return length;
}

void urlEncode(std::string& destination, std::string_view text, std::size_t limit)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::size_t length = 0;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        std::size_t width = encodedWidth(c);
        // The same cut as encodedLength, so the reserve in appendParam matches what is written:
        // with limit 5, "a b c" becomes "a%20b" (1 + 3 + 1 characters).
        if (limit != 0 && length + width > limit)
            break;
        if (width == 1) {
            destination += ch;
        } else {
            destination += '%';
            // High then low four bits in upper-case hexadecimal: a space (0x20) becomes "%20".
            destination += kDigits[c >> 4];
            destination += kDigits[c & 0x0f];
        }
        length += width;
    }
}

void appendParam(std::string& destination, std::string_view key, std::optional<std::string_view> value,
                 std::size_t limit)
{
    // An absent value adds nothing, while an empty one still adds "&key=".
    if (!value)
        return;
    destination.reserve(destination.size() + 2 + key.size() + encodedLength(*value, limit));
    destination += '&';
    destination += key;
    destination += '=';
    urlEncode(destination, *value, limit);
}

std::optional<UsageTracker> newUsageTracker(std::optional<std::string_view> tid, std::optional<std::string_view> cid,
                                            std::optional<std::string_view> an, std::optional<std::string_view> av,
                                            std::optional<std::string_view> ul)
{
    if (!tid || !cid)
        return std::nullopt;
    UsageTracker tracker;
    // Tracker and client ids are never cut (limit 0); the other values are cut to their own
    // limits.
    appendParam(tracker.params, "tid", tid, 0);
    appendParam(tracker.params, "cid", cid, 0);
    appendParam(tracker.params, "ul", ul, kLanguageLimit);
    appendParam(tracker.params, "an", an, kApplicationLimit);
    appendParam(tracker.params, "av", av, kApplicationLimit);
    return tracker;
}

std::optional<UsageEvent> newUsageEvent(std::optional<std::string_view> category,
                                        std::optional<std::string_view> action,
                                        std::optional<std::string_view> label)
{
    if (!category || !action)
        return std::nullopt;
    UsageEvent event;
    event.hitType = "&t=event";
    appendParam(event.params, "ec", category, kCategoryLimit);
    appendParam(event.params, "ea", action, kActionLabelLimit);
    // An empty label is left out rather than sent as "el=".
    if (label && !label->empty())
        appendParam(event.params, "el", label, kActionLabelLimit);
    return event;
}

void trackEvent(UsageTracker& tracker, std::optional<std::string_view> category,
                std::optional<std::string_view> action, std::optional<std::string_view> label)
{
    if (auto event = newUsageEvent(category, action, label))
        queueAppend(tracker, std::move(*event));
}

void queueAppend(UsageTracker& tracker, UsageEvent event)
{
    tracker.queue.push_back(std::move(event));
}

std::optional<UsageEvent> queuePop(UsageTracker& tracker)
{
    if (tracker.queue.empty())
        return std::nullopt;
    UsageEvent event = std::move(tracker.queue.front());
    tracker.queue.pop_front();
    return event;
}

const UsageEvent* queueAt(const UsageTracker& tracker, std::size_t n)
{
    return n < tracker.queue.size() ? &tracker.queue[n] : nullptr;
}

std::size_t hitSize(const UsageTracker& tracker, const UsageEvent& event)
{
    // One more than the hit's text length; buildHit reserves size - 1, which is the exact text.
    return kHitStart.size() + event.hitType.size() + tracker.params.size() + event.params.size() + 1;
}

std::optional<std::string> buildHit(UsageTracker& tracker)
{
    auto event = queuePop(tracker);
    if (!event)
        return std::nullopt;
    std::size_t size = hitSize(tracker, *event);
    // The event has already been popped, so a hit over kMaxHitSize is dropped from the queue
    // rather than left at its head.
    if (size > kMaxHitSize)
        return std::nullopt;
    std::string hit;
    hit.reserve(size - 1);
    hit += kHitStart;
    hit += event->hitType;
    hit += tracker.params;
    hit += event->params;
    return hit;
}

std::optional<std::string> buildBatch(UsageTracker& tracker)
{
    // Count the head events that fit, without taking them.
    std::size_t count = 0;
    std::size_t total = 0;
    while (count < kMaxBatchHits) {
        const UsageEvent* event = queueAt(tracker, count);
        if (!event)
            break;
        // Each hit counts two bytes beyond its text, which covers the two-byte separator: two hits
        // of 100 bytes count 204, while the joined batch is 202.
        std::size_t size = hitSize(tracker, *event) + 1;
        if (total + size > kMaxBatchSize)
            break;
        total += size;
        ++count;
    }
    if (count == 0)
        return std::nullopt;

    std::string batch;
    batch.reserve(total);
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        auto hit = buildHit(tracker);
        // A hit too large for kMaxHitSize is dropped here; the rest are still joined, and the
        // batch may come out empty.
        if (!hit)
            continue;
        if (!first)
            batch += kHitSeparator;
        batch += *hit;
        first = false;
    }
    return batch;
}

std::string chooseCaBundle(const std::vector<std::string>& bundles)
{
    for (const std::string& bundle : bundles) {
        struct stat st {};
        if (::stat(bundle.c_str(), &st) == 0)
            return bundle;
    }
    // When no listed bundle exists, the first listed path is used; an empty list gives an empty
    // text, and then no CA file is set.
    return bundles.empty() ? std::string() : bundles.front();
}

bool postUsageBatch(const std::string& batch, const UsageEndpoint& endpoint, Logger& log)
{
    const CurlApi* api = CurlApi::load(log);
    if (!api)
        return false;
    // Declared before the easy handle, so the handle is cleaned up first and the global clean-up
    // runs last.
    CurlGlobal global(*api);
    EasyHandle easy{*api};
    if (!easy.handle)
        return false;
    CURL* curl = easy.handle;
    const auto setopt = api->setopt;

    std::string bundle = chooseCaBundle(endpoint.caBundles);
    setopt(curl, CURLOPT_URL, endpoint.url.c_str());
    // The size is set so libcurl does not measure the body itself; libcurl does not copy
    // POSTFIELDS, so batch must outlive perform, which it does as the caller's reference.
    setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(batch.size()));
    setopt(curl, CURLOPT_POSTFIELDS, batch.c_str());
    setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    if (!bundle.empty())
        setopt(curl, CURLOPT_CAINFO, bundle.c_str());
    setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The peer certificate is verified, and the host name must match it (value 2).
    setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A stalled endpoint must not hold the print job: bounded connect and transfer.
    setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(endpoint.connectTimeout.count()));
    setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(endpoint.totalTimeout.count()));
    // Time limits without SIGALRM: the filters keep their own signal handling.
    setopt(curl, CURLOPT_NOSIGNAL, 1L);

    CURLcode result = api->perform(curl);
    if (result != CURLE_OK) {
        // A failed transfer is logged with libcurl's text and reported as false; no retry follows.
        log.format("curl_easy_perform() failed: %s\n", api->strerror(result));
        return false;
    }
    return true;
}

} // namespace orv
