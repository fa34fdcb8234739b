/*
 * Tests the layer the usage report sends through. urlEncode appends percent-escaped text,
 * optionally cut at a byte limit that never splits an escape, and encodedLength must predict
 * exactly the bytes it appends. newUsageTracker and newUsageEvent build parameter strings from
 * optional fields and give nothing when a required one is missing. trackEvent queues events, and
 * buildBatch drains the queue into "\r\n"-joined batches of at most twenty hits, dropping hits
 * above kMaxHitSize and keeping each batch under a byte cap.
 */
#include "common/UsageTransport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// A limit of 0 means no limit: such rows encode the whole text.
struct EncodeCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string expected;
    friend void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }
};

// Cutting example: with "abc def" and limit 5, "abc" takes 3 bytes and the blank's "%20" would
// reach 6, so the cut comes before it. Limit 6 fits "abc%20" exactly. With LanguageLimit,
// "en_US%3Aen%3Afr_FR" is 18 bytes and the next "%3A" would make 21, above 20, so encoding stops
// there.
const EncodeCase kEncodeCases[] = {
    {"UnreservedAsIs", "AZaz09-_.~", 0, "AZaz09-_.~"},
    {"Blank", "a b", 0, "a%20b"},
    {"Colon", "en_US:en", 0, "en_US%3Aen"},
    {"ByteAbove127UpperCase", "caf\xc3\xa9", 0, "caf%C3%A9"},
    {"HighByte", "\xff", 0, "%FF"},
    {"ReservedCharacters", "a/b?c=d&e+f%", 0, "a%2Fb%3Fc%3Dd%26e%2Bf%25"},
    {"NulByte", std::string("a\0b", 3), 0, "a%00b"},
    {"LabelWithBlankColonAndHighByte", "Q-4050 KX:\xe9", 0, "Q-4050%20KX%3A%E9"},
    {"Empty", "", 0, ""},
    {"CutPlainText", "abcdef", 4, "abcd"},
    {"CutBeforeEscapeThatWouldCross", "abc def", 5, "abc"},
    {"CutBeforeEscapeOneShort", "abc def", 4, "abc"},
    {"EscapeThatFitsExactly", "abc def", 6, "abc%20"},
    {"CutAfterEscape", "abc def", 7, "abc%20d"},
    {"LimitLongerThanEncoding", "a b", 100, "a%20b"},
    {"FirstEscapeDoesNotFit", " abc", 2, ""},
    {"LanguageLimit", "en_US:en:fr_FR:fr:de_DE", 20, "en_US%3Aen%3Afr_FR"},
};

class UrlEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(UrlEncoding, EncodesAndCutsWithoutSplittingAnEscape)
{
    const EncodeCase& c = GetParam();
    // out starts non-empty to show that urlEncode appends and leaves the prefix alone. The limit
    // counts only the appended part.
    std::string out = "prefix";
    urlEncode(out, c.text, c.limit);
    EXPECT_EQ(out, "prefix" + c.expected);
    EXPECT_EQ(encodedLength(c.text, c.limit), c.expected.size());
    if (c.limit != 0) {
        EXPECT_LE(c.expected.size(), c.limit);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UrlEncoding, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UsageTransport, ParametersOfTrackerAndEvent)
{
    std::string text;
    // nullopt adds nothing; a value adds "&ul=" and the encoded value, cut to kLanguageLimit.
    appendParam(text, "ul", std::nullopt, kLanguageLimit);
    EXPECT_EQ(text, "");
    appendParam(text, "ul", "en_US:en", kLanguageLimit);
    EXPECT_EQ(text, "&ul=en_US%3Aen");

    // Without a tid or a cid no tracker is made; an, av and ul are optional.
    EXPECT_FALSE(newUsageTracker(std::nullopt, "c", "a", "v", std::nullopt));
    EXPECT_FALSE(newUsageTracker("UA-1", std::nullopt, "a", "v", std::nullopt));
    auto tracker = newUsageTracker("UA-12345678-90", "abc", "Orvalin Linux Printer Driver", "4.0.1", "de");
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->params, "&tid=UA-12345678-90&cid=abc&ul=de&an=Orvalin%20Linux%20Printer%20Driver&av=4.0.1");
    // Absent optional parameters are left out entirely, not sent with empty values.
    EXPECT_EQ(newUsageTracker("t", "c", std::nullopt, std::nullopt, std::nullopt)->params, "&tid=t&cid=c");
    // "an" and "av" are cut at 100 characters, "tid" and "cid" never.
    std::string longText(150, 'n');
    EXPECT_EQ(newUsageTracker(longText, longText, longText, std::nullopt, std::nullopt)->params,
              "&tid=" + longText + "&cid=" + longText + "&an=" + std::string(100, 'n'));

    EXPECT_FALSE(newUsageEvent(std::nullopt, "a", "l"));
    EXPECT_FALSE(newUsageEvent("c", std::nullopt, "l"));
    // An empty label sends no "el" parameter at all.
    auto event = newUsageEvent("Print", "Driver", "");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->hitType, "&t=event");
    EXPECT_EQ(event->params, "&ec=Print&ea=Driver");
    // The caps are 150 bytes for ec and 500 bytes each for ea and el.
    EXPECT_EQ(newUsageEvent(std::string(200, 'c'), std::string(600, 'a'), std::string(600, 'l'))->params,
              "&ec=" + std::string(150, 'c') + "&ea=" + std::string(500, 'a') + "&el=" + std::string(500, 'l'));
}

// Splits a batch at "\r\n".
std::vector<std::string> hitsOf(const std::string& batch)
{
    // When no separator follows, npos minus start still reaches the end of the string, so the last
    // piece is kept. A batch without "\r\n" gives one hit.
    std::vector<std::string> hits;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = batch.find("\r\n", start);
        hits.push_back(batch.substr(start, end - start));
        if (end == std::string::npos)
            return hits;
        start = end + 2;
    }
}

TEST(UsageTransport, TwentyFiveEventsGoAsBatchesOfTwentyAndFive)
{
    auto tracker = newUsageTracker("UA-12345678-90", "cid", std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(tracker);
    for (int i = 0; i < 25; ++i)
        trackEvent(*tracker, "Print", "Preferences", "n" + std::to_string(i));
    // queueAt(0) is the oldest queued event, the first to go into a batch.
    const UsageEvent* head = queueAt(*tracker, 0);
    ASSERT_TRUE(head);
    // As the check below shows, hitSize is one byte more than the hit's text.
    std::size_t firstSize = hitSize(*tracker, *head);

    auto first = buildBatch(*tracker);
    ASSERT_TRUE(first);
    auto hits = hitsOf(*first);
    ASSERT_EQ(hits.size(), 20u);
    EXPECT_EQ(hits[0], "v=1&aip=1&t=event&tid=UA-12345678-90&cid=cid&ec=Print&ea=Preferences&el=n0");
    EXPECT_EQ(hits[0].size() + 1, firstSize);
    EXPECT_EQ(hits[19], "v=1&aip=1&t=event&tid=UA-12345678-90&cid=cid&ec=Print&ea=Preferences&el=n19");

    auto second = buildBatch(*tracker);
    ASSERT_TRUE(second);
    hits = hitsOf(*second);
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[4], "v=1&aip=1&t=event&tid=UA-12345678-90&cid=cid&ec=Print&ea=Preferences&el=n24");
    // Once the queue is empty, buildBatch gives no batch at all.
    EXPECT_FALSE(buildBatch(*tracker));
}

TEST(UsageTransport, OverLargeHitsAreDroppedAndBatchesKeepTheirSizeCap)
{
    // A long property identifier makes every hit large: short events give hits
    // under 8000 bytes, an event with long action and label one above.
    auto tracker = newUsageTracker(std::string(7000, 't'), "cid", std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(tracker);
    trackEvent(*tracker, "Print", "A", "first");
    trackEvent(*tracker, "Print", std::string(500, 'a'), std::string(500, 'l'));
    trackEvent(*tracker, "Print", "C", "third");
    ASSERT_LE(hitSize(*tracker, *queueAt(*tracker, 0)), kMaxHitSize);
    ASSERT_GT(hitSize(*tracker, *queueAt(*tracker, 1)), kMaxHitSize);

    // Two hits fill the batch's 15999 bytes; the dropped one leaves no separator.
    auto batch = buildBatch(*tracker);
    ASSERT_TRUE(batch);
    // The first batch holds only the first hit and the third waits for the next batch, so the
    // oversized middle hit was taken off the queue without leaving a separator.
    EXPECT_EQ(batch->find("\r\n"), std::string::npos);
    EXPECT_TRUE(batch->ends_with("&ea=A&el=first"));
    batch = buildBatch(*tracker);
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->ends_with("&ea=C&el=third"));
    EXPECT_FALSE(buildBatch(*tracker));

    // A dropped hit alone gives an empty batch, not a missing one.
    trackEvent(*tracker, "Print", std::string(500, 'a'), std::string(500, 'l'));
    // A present but empty string: the oversized hit is removed and the queue ends empty.
    EXPECT_EQ(buildBatch(*tracker), "");
    EXPECT_TRUE(tracker->queue.empty());
}

// Unlike an oversized hit behind others, a head event that no batch can hold is neither dropped
// nor sent, and stays queued.
TEST(UsageTransport, HeadTooLargeForAnyBatchGivesNoBatchAndTakesNothing)
{
    auto tracker = newUsageTracker(std::string(16000, 't'), "cid", std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(tracker);
    trackEvent(*tracker, "Print", "OS", "Linux - Unknown");
    EXPECT_FALSE(buildBatch(*tracker));
    EXPECT_EQ(tracker->queue.size(), 1u);
}

} // namespace
} // namespace orv
