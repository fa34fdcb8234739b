/*
 * Tests the usage report: the client id as a SHA-256 digest of the user name and the address file
 * text, the optional language, and sendUsageReport posting event hits to a loopback HTTPS server.
 * Each report is expected as one POST to /batch whose body joins hits with "\r\n"; batchOf,
 * trackerParams and the event constants build that expected body. A failed send must leave a
 * single curl error line and return normally, and a first event too large for any batch sends
 * nothing. PackageUsageReporter is checked to read consent from per-user Settings files before it
 * sends.
 */
#include "common/Logger.h"
#include "common/UsageReport.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace orv {
namespace {

using test::LoopbackHttpsServer;

// The digest as the sha256sum command computes it.
std::string sha256sumOf(const std::string& text)
{
    // Runs the system sha256sum with the text on standard input, as a check independent of
    // makeClientId. The first 64 characters of its output are the hex digest that precedes the
    // file marker.
    test::ProcessSpec spec;
    spec.program = "/usr/bin/sha256sum";
    spec.argv = {"sha256sum"};
    spec.env = test::filterEnv();
    spec.stdinData = text;
    test::ProcessResult r = test::runProcess(spec);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    return r.out.substr(0, 64);
}

// The trailing newline is part of what is hashed: the expected ids digest the whole file text.
const std::string kAddress = "52:54:00:12:34:56\n";

TEST(UsageReport, ClientIdIsTheDigestOfUserAndWholeAddressText)
{
    test::TempDir dir;
    const std::string addressFile = dir.write("address", kAddress);
    const std::string missing = dir.str() + "/no-such-address";
    // 600 bytes of user name must be hashed in full, so the id cannot come from a name cut to fit
    // a buffer.
    const std::string longUser(600, 'u'); // longer than any fixed text buffer for it

    EXPECT_EQ(makeClientId("alice", addressFile), sha256sumOf("alice-" + kAddress));
    // With no address file, the expected input is the user, "-" and a fixed address text that has
    // no newline.
    EXPECT_EQ(makeClientId("alice", missing), sha256sumOf("alice-00:00:00:00:00:00"));
    EXPECT_EQ(makeClientId(longUser, addressFile), sha256sumOf(longUser + "-" + kAddress));
    EXPECT_NE(makeClientId("alice", addressFile), makeClientId("bob", addressFile));
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(UsageReport, LanguageOnlyWhenSetAndNotEmpty)
{
    // Null and empty both mean no language; a set, non-empty value is passed through unchanged.
    EXPECT_EQ(userLanguage(nullptr), std::nullopt);
    EXPECT_EQ(userLanguage(""), std::nullopt);
    EXPECT_EQ(userLanguage("en_US:en"), "en_US:en");
}

// Field values map to labels as the expected batches show: duplexMode 0, 1 and 2 give ONESIDED,
// TWOSIDEDLONGEDGE and TWOSIDEDSHORTEDGE; colorMode 0 and 1 give COLOR and MONOCHROME; pdl 0 and 2
// give OPDL and PDF. For the four on/off fields, 1 gives ON and 0 gives OFF.
UsageReport sampleReport()
{
    UsageReport r;
    r.userName = "alice";
    r.printerModel = "Orvalin Q-4050 KX";
    r.duplexMode = 1;
    r.colorMode = 1;
    r.tonerSave = 0;
    r.pdl = 2;
    r.staple = 1;
    r.punch = 0;
    r.jobAccounting = 1;
    r.userLogin = 0;
    return r;
}

// Hits of one batch: "v=1&aip=1&t=event", tracker parameters, event parameters,
// joined by "\r\n".
std::string batchOf(const std::string& tracker, const std::vector<std::string>& events)
{
    // The separator goes only between hits, so a single event yields a body without "\r\n".
    std::string body;
    for (const auto& event : events) {
        if (!body.empty())
            body += "\r\n";
        body += "v=1&aip=1&t=event" + tracker + event;
    }
    return body;
}

// The model's blanks are sent as %20. The OS event is the same whatever the report holds.
const std::string kDriver = "&ec=Print&ea=Driver&el=Orvalin%20Q-4050%20KX";
const std::string kOs = "&ec=Print&ea=OS&el=Linux%20-%20Unknown";
std::string preference(const std::string& label)
{
    // Labels are passed in already encoded, with ':' as %3A, for example
    // "Duplex%3ATWOSIDEDLONGEDGE".
    return "&ec=Print&ea=Preferences&el=" + label;
}

class UsageReportOverHttps : public ::testing::Test {
protected:
    UsageEndpoint endpointFor(const std::string& url, const std::string& caFile)
    {
        UsageEndpoint e;
        e.url = url;
        e.propertyId = "UA-12345678-90";
        // The first bundle path never exists, so a successful send shows the endpoint going on to
        // the second bundle without logging anything.
        e.caBundles = {m_dir.str() + "/no-such-bundle.pem", caFile};
        e.netAddressFile = m_addressFile;
        e.connectTimeout = std::chrono::seconds(5);
        e.totalTimeout = std::chrono::seconds(20);
        return e;
    }
    std::string trackerParams(const char* ul)
    {
        // cid must equal the digest of "alice-" plus the address text, tying the sent id to
        // makeClientId. The optional ul sits between cid and an.
        std::string params = "&tid=UA-12345678-90&cid=" + sha256sumOf("alice-" + kAddress);
        if (ul)
            params += std::string("&ul=") + ul;
        return params + "&an=Orvalin%20Linux%20Printer%20Driver&av=4.0.1";
    }

    test::TempDir m_dir;
    // Declared after m_dir, so the directory exists before the address file is written into it.
    std::string m_addressFile = m_dir.write("address", kAddress);
    StringLogger m_log;
};

TEST_F(UsageReportOverHttps, TenEventsReachTheServerAsOneBatchAndTheAnswerIsDiscarded)
{
    LoopbackHttpsServer server;
    UsageEndpoint endpoint = endpointFor(server.url(), server.caFile());

    // Standard output is the printer's data: the server's answer must not reach it.
    test::TempDir out;
    const std::string stdoutFile = out.str() + "/stdout";
    // Pending output is flushed before fd 1 is swapped, so it does not land in the capture file.
    // fd 1 points at the file only while sendUsageReport runs and is then restored from the
    // duplicate.
    std::fflush(stdout);
    int saved = dup(1);
    FILE* capture = std::fopen(stdoutFile.c_str(), "w");
    ASSERT_TRUE(capture);
    dup2(fileno(capture), 1);
    sendUsageReport(sampleReport(), endpoint, "en_US:en", m_log);
    // Flushed again before restoring, so anything buffered during the call reaches the capture
    // file and is checked to be empty.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::fclose(capture);

    EXPECT_EQ(test::readFile(stdoutFile), "");
    EXPECT_EQ(m_log.text(), "");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/batch");
    // Ten hits in one body, in fixed order: Driver, OS, then the eight preferences. The language
    // en_US:en is sent as en_US%3Aen.
    EXPECT_EQ(requests[0].body,
              batchOf(trackerParams("en_US%3Aen"),
                      {kDriver, kOs, preference("Duplex%3ATWOSIDEDLONGEDGE"), preference("ColorMode%3AMONOCHROME"),
                       preference("Tonsparo%3AOFF"), preference("PDL%3APDF"), preference("Staple%3AON"),
                       preference("Punch%3AOFF"), preference("JobAccounting%3AON"), preference("UserLogin%3AOFF")}));
}

// Values outside a field's known range drop that field's event instead of sending a label. In the
// last case, duplexMode 2 is kept while colorMode -1, pdl 3, staple 2 and userLogin 7 vanish,
// leaving six hits. An empty or missing model sends the Driver event without "el".
TEST_F(UsageReportOverHttps, FieldsOutOfRangeModelAndLanguageShapeTheBatch)
{
    struct Case {
        const char* name;
        std::function<void(UsageReport&)> change;
        std::optional<std::string> language;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"DuplexThreeGivesNineHits", [](UsageReport& r) { r.duplexMode = 3; }, "de",
         {kDriver, kOs, preference("ColorMode%3AMONOCHROME"), preference("Tonsparo%3AOFF"), preference("PDL%3APDF"),
          preference("Staple%3AON"), preference("Punch%3AOFF"), preference("JobAccounting%3AON"),
          preference("UserLogin%3AOFF")}},
        {"EmptyModelAndNoLanguage",
         [](UsageReport& r) {
             r.printerModel = "";
             r.duplexMode = 0;
             r.colorMode = 0;
             r.tonerSave = 1;
             r.pdl = 0;
             r.staple = 0;
             r.punch = 1;
             r.jobAccounting = 0;
             r.userLogin = 1;
         },
         std::nullopt,
         {"&ec=Print&ea=Driver", kOs, preference("Duplex%3AONESIDED"), preference("ColorMode%3ACOLOR"),
          preference("Tonsparo%3AON"), preference("PDL%3AOPDL"), preference("Staple%3AOFF"), preference("Punch%3AON"),
          preference("JobAccounting%3AOFF"), preference("UserLogin%3AON")}},
        {"NoModelAndSeveralOutOfRange",
         [](UsageReport& r) {
             r.printerModel = std::nullopt;
             r.duplexMode = 2;
             r.colorMode = -1;
             r.pdl = 3;
             r.staple = 2;
             r.userLogin = 7;
         },
         "de",
         {"&ec=Print&ea=Driver", kOs, preference("Duplex%3ATWOSIDEDSHORTEDGE"), preference("Tonsparo%3AOFF"),
          preference("Punch%3AOFF"), preference("JobAccounting%3AON")}},
    };

    LoopbackHttpsServer server;
    UsageEndpoint endpoint = endpointFor(server.url(), server.caFile());
    for (const Case& c : cases) {
        UsageReport report = sampleReport();
        // Each case starts from sampleReport and changes only a few fields.
        c.change(report);
        sendUsageReport(report, endpoint, c.language, m_log);
    }
    EXPECT_EQ(m_log.text(), "");
    auto requests = server.requests();
    // One request per case, arriving in the order sent, so each is matched by its index.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Every case's language is either "de" or none, so "de" is the only value trackerParams
        // needs here.
        EXPECT_EQ(requests[i].body, batchOf(trackerParams(cases[i].language ? "de" : nullptr), cases[i].events));
    }
}

// Each failure must log exactly one line with curl's message for the expected CURLcode, and must
// return so that the next case runs.
TEST_F(UsageReportOverHttps, FailuresGiveOneErrorLineAndTheCallerGoesOn)
{
    LoopbackHttpsServer answering;
    LoopbackHttpsServer untrusted(LoopbackHttpsServer::Mode::UntrustedCertificate);
    LoopbackHttpsServer silent(LoopbackHttpsServer::Mode::NeverAnswer);
    // A loopback port with nothing listening, giving CURLE_COULDNT_CONNECT.
    test::ClosedLoopbackPort closed;

    struct Case {
        const char* name;
        UsageEndpoint endpoint;
        CURLcode expected;
    };
    UsageEndpoint stalled = endpointFor(silent.url(), silent.caFile());
    // Short timeouts make the NeverAnswer case end after about two seconds with
    // CURLE_OPERATION_TIMEDOUT.
    stalled.connectTimeout = std::chrono::seconds(1);
    stalled.totalTimeout = std::chrono::seconds(2);
    UsageEndpoint noBundle = endpointFor(answering.url(), answering.caFile());
    // With every bundle path missing, the send fails with CURLE_SSL_CACERT_BADFILE before any
    // request reaches the answering server.
    noBundle.caBundles = {m_dir.str() + "/missing-1.pem", m_dir.str() + "/missing-2.pem"};
    const Case cases[] = {
        {"UntrustedCertificate", endpointFor(untrusted.url(), untrusted.caFile()), CURLE_PEER_FAILED_VERIFICATION},
        {"ClosedPort", endpointFor(closed.url(), answering.caFile()), CURLE_COULDNT_CONNECT},
        {"NeverAnswers", stalled, CURLE_OPERATION_TIMEDOUT},
        {"NoCertificateBundle", noBundle, CURLE_SSL_CACERT_BADFILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so each check sees only that case's line.
        m_log.clear();
        sendUsageReport(sampleReport(), c.endpoint, std::nullopt, m_log);
        EXPECT_EQ(m_log.text(), std::string("curl_easy_perform() failed: ") + curl_easy_strerror(c.expected) + "\n");
    }
    EXPECT_TRUE(untrusted.requests().empty());
    EXPECT_TRUE(answering.requests().empty());
    // The silent server records the request it never answers. The untrusted and answering servers
    // record none.
    EXPECT_EQ(silent.requests().size(), 1u);
}

TEST_F(UsageReportOverHttps, HeadEventTooLargeForAnyBatchEndsTheReport)
{
    LoopbackHttpsServer server;
    UsageEndpoint endpoint = endpointFor(server.url(), server.caFile());
    // A 16000-character property id makes even the first hit too large for any batch, so the
    // report ends with no request and an empty log.
    endpoint.propertyId = std::string(16000, '9');
    sendUsageReport(sampleReport(), endpoint, std::nullopt, m_log);
    EXPECT_EQ(m_log.text(), "");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(UsageReportOverHttps, PackageReporterReadsConsentAndSends)
{
    LoopbackHttpsServer server;
    test::TempDir root;
    root.write("alice/Settings", "Telemetry=True\n");
    root.write("bob/Settings", "Telemetry=False\n");
    // No language is given, so the expected tracker parameters carry no "ul".
    PackageUsageReporter reporter(root.str(), endpointFor(server.url(), server.caFile()), std::nullopt, m_log);
    EXPECT_TRUE(reporter.consented("alice"));
    EXPECT_FALSE(reporter.consented("bob"));
    // carol has no Settings file at all, which also counts as no consent.
    EXPECT_FALSE(reporter.consented("carol"));

    reporter.send(sampleReport());
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // Only the first hit and its separator are checked; the full body is covered by the batch
    // tests above.
    EXPECT_TRUE(requests[0].body.starts_with("v=1&aip=1&t=event" + trackerParams(nullptr) + kDriver + "\r\n"));
}

} // namespace
} // namespace orv
