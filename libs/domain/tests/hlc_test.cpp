/*
 * Checks the stamps made of a wall time, a counter and a node: their text form, their order, and
 * how they advance. Ticking and merging both have to move forward, even when the counter or the
 * wall is full, while clamping limits how far a remote wall may run ahead. The later tests build
 * on these rules to decide whether a remote change replaces a local value.
 */
#include "orvane/domain/hlc.hpp"

#include <gtest/gtest.h>
#include "orvane/base/gcc_warnings.hpp"

#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"

#include <limits>

using namespace orvane::domain;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Writes the parsed stamp back out, so the expected texts below are in the written form and not in
// the form that was read.
std::string to_text(const std::optional<Hlc>& h) { return h ? write_hlc(*h) : "none"; }

TEST(HlcText, WritesPaddedCounterAndOptionalNode) {
    // Four digits is the least width of the counter, not a limit: 5 becomes 0005 while 123456 is
    // written whole. Without a node the text ends after the counter, with no trailing colon.
    struct Case { Hlc stamp; const char* text; };
    const Case cases[] = {
        {{"home", 1000, 5}, "1000:0005:home"},
        {{"home", 1000, 123456}, "1000:123456:home"},
        {{"", 1000, 5}, "1000:0005"},
        {{"", -5, 0}, "-5:0000"},
        {{"", 7, 10000}, "7:10000"},
        {{"n", kMin, 4294967295u}, "-9223372036854775808:4294967295:n"},
    };
    for (const auto& c : cases) EXPECT_EQ(write_hlc(c.stamp), c.text);
}

TEST(HlcText, ParsesOrRefuses) {
    // Outer white space is trimmed, including U+00A0 and U+3000, but a space inside a number
    // refuses the stamp. A plus sign is accepted on either number, a minus on the wall alone. The
    // counter must fit 32 bits by value, not by digit count, so a long run of leading zeros still
    // reads as 5. A colon after the counter must be followed by a node, and the node can't contain
    // another colon.
    struct Case { const char* text; const char* parsed; };
    const Case cases[] = {
        {" \t1000:0007:home \n", "1000:0007:home"},
        {"\u00a01000:0007:home\u3000", "1000:0007:home"},
        {"1000: 0007:home", "none"},
        {"+17:+3:x", "17:0003:x"},
        {"-5:0000", "-5:0000"},
        {"17:-1", "none"},
        {"17", "none"},
        {":5", "none"},
        {"+:5", "none"},
        {"--5:5", "none"},
        {"17:", "none"},
        {"17:+", "none"},
        {"17:1:", "none"},
        {"17:1:a:b", "none"},
        {"17:4294967296", "none"},
        {"17:4294967295", "17:4294967295"},
        {"17:00000000000000000005", "17:0005"},
        {"9223372036854775808:0", "none"},
        {"9223372036854775807:0", "9223372036854775807:0000"},
        {"-9223372036854775808:0", "-9223372036854775808:0000"},
        {"-9223372036854775809:0", "none"},
        {"1:0:ABC", "1:0000:ABC"},
        {"1:0:a b", "1:0000:a b"},
        {"1x:0", "none"},
        {"", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(to_text(parse_hlc(c.text)), c.parsed) << c.text;
}

TEST(HlcOrder, WallCounterThenNodeBytes) {
    // Numbers are compared as numbers, so counter 2 sorts before 10 although its text would sort
    // after. The node decides last, and a stamp without one comes before the same stamp with one.
    // Texts that don't parse still get an order: "x" and "5:1:a:b" come out greater than the
    // stamps beside them.
    struct Case { const char* a; const char* b; std::strong_ordering want; };
    const Case cases[] = {
        {"1000:0010:home", "900:0020:home", std::strong_ordering::greater},
        {"x", "1000:0000", std::strong_ordering::greater},
        {"5:0001:a", "5:0001:b", std::strong_ordering::less},
        {"5:0001:a", "5:0001:aa", std::strong_ordering::less},
        {"5:0001", "5:0001:a", std::strong_ordering::less},
        {"5:1:a", "5:0001:a", std::strong_ordering::equal},
        {" 5:1:a", "5:0001:a", std::strong_ordering::equal},
        {"5:1:a:b", "5:1:a", std::strong_ordering::greater},
        {"-1:0", "0:0", std::strong_ordering::less},
        {"5:2", "5:10", std::strong_ordering::less},
        {"5:0:\xc3\xa9", "5:0:z", std::strong_ordering::greater},  // unsigned bytes
    };
    for (const auto& c : cases) EXPECT_EQ(compare_hlc_text(c.a, c.b), c.want) << c.a << " vs " << c.b;
}

TEST(HlcTick, FollowsTheTickRule) {
    // A clock ahead of the previous wall takes over and resets the counter; otherwise the wall
    // stays and the counter goes up, so 5000:0003 at time 1000 gives 5000:0004. A full counter
    // carries into the wall, 2000 to 2001. A previous text that doesn't parse counts as no stamp
    // at all.
    struct Case { std::optional<std::string_view> prev; std::int64_t now; const char* want; };
    const Case cases[] = {
        {std::nullopt, 1000, "1000:0000"},
        {"900:0003:home", 1000, "1000:0000:home"},
        {"1000:0003:home", 1000, "1000:0004:home"},
        {"5000:0003:home", 1000, "5000:0004:home"},
        {"2000:4294967295:home", 1000, "2001:0000:home"},
        {"not a stamp", 1000, "1000:0000"},
        {"", 1000, "1000:0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(next_hlc_text(c.prev, c.now), c.want);
}

TEST(HlcTick, NeverGoesBackwardsAtTheLastStamp) {
    auto router = std::make_shared<orvane::base::LogRouter>();
    auto sink = std::make_shared<orvane::base::CaptureLogSink>();
    router->add_sink(sink);
    const orvane::base::Logger log(router, "orvane_domain::hlc");

    const std::string last = std::to_string(kMax) + ":4294967295:home";
    // Wall and counter are both at their maximum, so no later stamp exists: the same one comes
    // back and a single log line records it.
    const std::string next = next_hlc_text(last, 1000, log);
    EXPECT_EQ(next, last);
    ASSERT_EQ(sink->size(), 1u);
    EXPECT_EQ(sink->lines()[0].field("stamp"), last);
    EXPECT_NE(compare_hlc_text(next, last), std::strong_ordering::less);

    // The wall saturates instead of overflowing on a counter wrap.
    EXPECT_EQ(next_hlc_text(std::to_string(kMax - 1) + ":4294967295", 0), std::to_string(kMax) + ":0000");
}

TEST(HlcClamp, LimitsRemoteWallToSkew) {
    // The wall may lead the local clock by at most 300000. At time 0, 400000 is cut to 300000 and
    // its counter reset to 0, while a wall exactly at the limit keeps its counter of 9.
    EXPECT_EQ(clamp_remote_hlc({"r", 400000, 9}, 0), (Hlc{"r", 300000, 0}));
    EXPECT_EQ(clamp_remote_hlc({"r", 300000, 9}, 0), (Hlc{"r", 300000, 9}));
    EXPECT_EQ(clamp_remote_hlc({"r", 100, 9}, 0), (Hlc{"r", 100, 9}));
    // The limit saturates near the end of the range.
    EXPECT_EQ(clamp_remote_hlc({"r", kMax, 9}, kMax - 10), (Hlc{"r", kMax, 9}));
}

TEST(HlcMerge, TakesTheLaterPairAndTicks) {
    // The greatest of local stamp, limited remote stamp and clock is the base. On equal walls the
    // higher counter counts, so 5 and 7 give 8. In the fourth row the remote wall 600500 is first
    // cut to 300500 with counter 0, then ticked to 1. The result carries the caller's node, and at
    // the very end of the range it stays put.
    struct Case { std::optional<Hlc> local; Hlc remote; std::int64_t now; Hlc want; };
    const Case cases[] = {
        {Hlc{"l", 1000, 5}, {"r", 1000, 7}, 500, {"me", 1000, 8}},
        {Hlc{"l", 1000, 9}, {"r", 1000, 7}, 500, {"me", 1000, 10}},
        {std::nullopt, {"r", 200, 3}, 500, {"me", 500, 0}},
        {std::nullopt, {"r", 500 + 600000, 3}, 500, {"me", 500 + 300000, 1}},
        {Hlc{"l", 10, 4294967295u}, {"r", 1, 0}, 5, {"me", 11, 0}},
        {Hlc{"l", kMax, 4294967295u}, {"r", 1, 0}, 5, {"me", kMax, 4294967295u}},
    };
    for (const auto& c : cases) EXPECT_EQ(merge_remote_hlc(c.local, c.remote, c.now, "me"), c.want);
}

// A change whose writer had already seen the local value, or a later one, wins even with a lower
// stamp. Here a_after has wall 10'300'000 against 17'200'000 for b_value, so by stamp alone a's
// edit would be lost. Without such a base the two are apart and the later stamp wins. Between
// stamps of the same node the stamp decides, whatever the base.
ORVANE_GCC12_OPTIONAL_FALSE_ALARM_BEGIN
TEST(HlcMerge, AChangeMadeAfterSeeingTheLocalValueWins) {
    // b's clock runs two hours ahead of a's, which takes in at most five minutes of it.
    const std::int64_t now = 10'000'000;
    const std::int64_t ahead = now + 7'200'000;
    const Hlc b_value{"b", ahead, 0};
    const Hlc a_after{"a", now + 300000, 1};  // a's edit made after seeing b_value
    struct Case { const char* name; std::optional<Hlc> local; Hlc remote; std::optional<Hlc> seen; bool wins; };
    const Case cases[] = {
        {"no local value", std::nullopt, {"a", 1, 0}, std::nullopt, true},
        {"the same change again", b_value, b_value, b_value, false},
        {"made after seeing the value, stamped below it", b_value, a_after, b_value, true},
        {"made after seeing a later value than this one", Hlc{"b", ahead - 5, 0}, a_after, b_value, true},
        {"made without seeing it, stamped below it", b_value, a_after, Hlc{"a", now, 0}, false},
        {"no base, stamped below it", b_value, a_after, std::nullopt, false},
        {"the writer's own later change", b_value, {"b", ahead + 9, 0}, Hlc{"a", 5, 0}, true},
        {"the writer's own earlier change, base or not", Hlc{"a", now + 300000, 2}, a_after, b_value, false},
        {"apart: the later stamp", Hlc{"a", now, 0}, {"b", now - 1, 5}, Hlc{"c", 1, 0}, false},
        // However far ahead, as written: limited to the receiver's clock, two
        // receivers whose clocks differ would keep different values.
        {"apart: a stamp far ahead counts as written", Hlc{"a", now + 300000, 1}, {"b", ahead, 0}, std::nullopt,
         true},
        {"apart: the later of two far ahead", Hlc{"c", ahead + 600000, 0}, {"b", ahead, 0}, std::nullopt, false},
        {"apart: far ahead, against an older local value", Hlc{"a", now, 0}, {"b", ahead, 0}, std::nullopt, true},
    };
    for (const auto& c : cases) EXPECT_EQ(remote_change_wins(c.local, c.remote, c.seen), c.wins) << c.name;
}
ORVANE_GCC12_OPTIONAL_FALSE_ALARM_END

TEST(HlcNode, NormalisesDeviceIds) {
    // Outer spaces go first, then the lower-case "orvane-" prefix; "Orvane-AB" keeps its letters
    // because the prefix match is case-sensitive. What is left loses dashes and non-ASCII bytes,
    // is lowered and is cut to 16 characters. The split literal keeps the B from being read as
    // part of the hex escape before it.
    struct Case { const char* id; const char* node; };
    const Case cases[] = {
        {"orvane-3F2A9C1E-77D4-4B1A-9E2F-0A1B2C3D4E5F", "3f2a9c1e77d44b1a"},
        {"orvane-", ""},
        {"Orvane-AB", "orvaneab"},
        {"\xc3\x84" "B-12", "b12"},
        {"  orvane-ab  ", "ab"},
        {"0123456789ABCDEF0123456789abcdef01234567", "0123456789abcdef"},
        {"--", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_hlc_node(c.id), c.node) << c.id;
}

}  // namespace
