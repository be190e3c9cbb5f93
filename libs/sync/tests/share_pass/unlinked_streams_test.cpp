// Which own list streams that never got their list are retired in a pass.
#include "orvane/sync/share_pass/unlinked_streams.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace orvane::sync {
namespace {

// Sets made-up streams of chosen ages against a fixed clock and checks which ids
// retirement_candidates hands back. Streams from one call of aged differ only in their id, so a
// case can vary age, number, pulled mark or skip set. Each result must also be sorted and free of
// skipped ids.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kNow = 1'767'312'000'000;

std::vector<UnlinkedStream> aged(int count, std::int64_t age, bool pulled = false) {
    std::vector<UnlinkedStream> out;
    for (int i = 0; i < count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "s%02d", i);
        out.push_back({id, kNow - age, pulled});
    }
    return out;
}

// A stream a day old goes even when there are few. A younger one past its first hour goes only if
// more than twenty remain after skipping: 21 at two hours give 20, but 20 at 23 hours give none.
TEST(RetirementCandidates, ByAgeCountPullAndSkip) {
    // Of s00, s01 and s02, s01 drops out as pulled and the second s00 folds into the first, which
    // leaves two.
    auto mixed = aged(3, 25 * kHour);
    mixed[1].pulled = true;
    mixed.push_back({"s00", kNow - 30 * kHour, false});
    struct Case {
        const char* what;
        std::vector<UnlinkedStream> streams;
        std::set<std::string> skip;
        std::size_t retired;
    } cases[] = {
        {"twenty a day old but an hour", aged(20, 23 * kHour), {}, 0},
        {"twenty a day old", aged(20, 24 * kHour), {}, 20},
        {"twenty-one two hours old: twenty now", aged(21, 2 * kHour), {}, 20},
        {"twenty-one under an hour old", aged(21, kHour - 1), {}, 0},
        {"pulled from ones are kept", aged(30, 2 * kHour, true), {}, 0},
        {"skipped ones do not count towards many", aged(21, 2 * kHour), {"s00"}, 0},
        {"pulled and repeated ids", mixed, {}, 2},
        {"a creation time in the future", aged(1, -kHour), {}, 0},
        {"an unreadable creation time (0)", {{"s", 0, false}}, {}, 1},
    };
    for (const auto& c : cases) {
        auto got = retirement_candidates(c.streams, c.skip, kNow);
        EXPECT_EQ(got.size(), c.retired) << c.what;
        EXPECT_TRUE(std::ranges::is_sorted(got)) << c.what;
        for (const auto& id : c.skip) EXPECT_EQ(std::ranges::count(got, id), 0) << c.what;
    }
    EXPECT_EQ(retirement_candidates(mixed, {}, kNow), (std::vector<std::string>{"s00", "s02"}));
}

}  // namespace
}  // namespace orvane::sync
