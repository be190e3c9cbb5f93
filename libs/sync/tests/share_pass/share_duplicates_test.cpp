// Which of two shares of one list every computer keeps.
#include "orvane/sync/share_pass/share_duplicates.hpp"

#include <gtest/gtest.h>

namespace orvane::sync {
namespace {

TEST(ShareRank, OnItsOwnFirstThenTheSmallerId) {
    const std::optional<std::string> alone = "";
    const std::optional<std::string> grouped = "g";
    const std::optional<std::string> unknown;
    struct Case {
        const char* a;
        std::optional<std::string> a_group;
        const char* b;
        std::optional<std::string> b_group;
        bool a_first;
    } cases[] = {
        {"b", alone, "a", alone, false},   {"a", alone, "b", alone, true},
        {"z", alone, "a", grouped, true},  {"z", alone, "a", unknown, true},
        {"a", grouped, "b", unknown, true}, {"ab", alone, "a", alone, false},
        {"a", alone, "ab", alone, true},   {"a", alone, "a", alone, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(share_ranks_before(c.a, c.a_group, c.b, c.b_group), c.a_first) << c.a << " " << c.b;
        // The other computer, seeing the pair the other way round, keeps the same one.
        if (std::string_view(c.a) != c.b || c.a_group != c.b_group) {
            EXPECT_EQ(share_ranks_before(c.b, c.b_group, c.a, c.a_group), !c.a_first) << c.a << " " << c.b;
        }
    }
}

}  // namespace
}  // namespace orvane::sync
