// The shares of the memory budget and of the connection places, without a network: who may
// hold how much, and whose idle connection a newcomer closes.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connection_guard.hpp"

namespace orvane::server {
namespace {

constexpr std::size_t kKiB = 1024;

TEST(MemoryBudget, EachShareBoundsWhatItsCallersHold) {
    struct Case {
        const char* name;
        bool first_may_pass;
        std::string address;
        std::string account;
        std::size_t bytes;
        bool fits;
    };
    // Held before each case: 60 KiB from 10.0.0.1 for account "a".
    const Case cases[] = {
        {"another address of the group, within the group's share", false, "10.0.0.2", "", 30 * kKiB, true},
        {"the same address past its share", false, "10.0.0.1", "", 10 * kKiB, false},
        {"the group past its share", false, "10.0.0.3", "", 50 * kKiB, false},
        {"another group, the account past its share", false, "10.9.0.1", "a", 50 * kKiB, false},
        {"another group, another account", false, "10.9.0.1", "b", 50 * kKiB, true},
        {"past the total", false, "10.9.0.1", "", 150 * kKiB, false},
        {"a newcomer past its own share, when the first may pass", true, "10.9.0.1", "", 100 * kKiB, true},
        {"a holder past its share, when the first may pass", true, "10.0.0.1", "", 10 * kKiB, false},
    };
    for (const auto& c : cases) {
        MemoryBudget budget({200 * kKiB, 64 * kKiB, 100 * kKiB, 100 * kKiB, c.first_may_pass});
        MemoryBudget::Held first(budget, "10.0.0.1");
        ASSERT_TRUE(first.cover(60 * kKiB, "a"));
        MemoryBudget::Held next(budget, c.address);
        EXPECT_EQ(next.cover(c.bytes, c.account), c.fits) << c.name;
    }
}

TEST(MemoryBudget, AHoldGivesBackWhereItCounted) {
    MemoryBudget budget({100 * kKiB, 100 * kKiB, 100 * kKiB, 50 * kKiB, false});
    {
        MemoryBudget::Held grown(budget, "10.0.0.1");
        EXPECT_TRUE(grown.cover(20 * kKiB, "a"));
        EXPECT_TRUE(grown.cover(40 * kKiB)) << "a hold grows under the account it named first";
        MemoryBudget::Held same(budget, "10.1.0.1");
        EXPECT_FALSE(same.cover(20 * kKiB, "a"));
    }
    MemoryBudget::Held after(budget, "10.1.0.1");
    EXPECT_TRUE(after.cover(50 * kKiB, "a")) << "the account's bytes came back with the hold";
}

// A socket of a pair, and whether the far end saw it shut down.
struct Pair {
    int mine = -1, far = -1;
    Pair() {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        mine = fds[0];
        far = fds[1];
    }
    ~Pair() {
        ::close(mine);
        ::close(far);
    }
    bool shut() const {
        char c;
        return ::recv(far, &c, 1, MSG_DONTWAIT) == 0;
    }
};

TEST(ConnectionCounts, ANewcomerTakesTheLongestIdlePlaceOfTheLargestGroup) {
    // 8 places, the last 2 for addresses holding fewer than 2 in groups holding fewer than 2.
    ConnectionCounts counts(CountCaps{8, 8, 8, 2, 2, 2});
    std::vector<ConnectionCounts::Slot> slots;
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<std::unique_ptr<ConnectionCounts::Slot::Waiting>> waiting;
    auto hold = [&](const std::string& address, bool idle) {
        auto slot = counts.take(address);
        if (!slot) return false;
        slots.push_back(std::move(*slot));
        pairs.push_back(std::make_unique<Pair>());
        if (idle) waiting.push_back(std::make_unique<ConnectionCounts::Slot::Waiting>(slots.back().waiting(pairs.back()->mine)));
        return true;
    };
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(hold("10.0.1.1", i != 0));  // the first is busy, not idle
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(hold("10.0.2.1", true));
    EXPECT_FALSE(hold("10.0.2.2", true)) << "a group holding its share stays out of the reserve";
    ASSERT_TRUE(hold("10.0.3.1", true));
    ASSERT_TRUE(hold("10.0.4.1", true));
    // All 8 held: a small holder gets in by closing the largest group's longest-idle connection.
    EXPECT_FALSE(hold("10.0.1.2", true)) << "the largest group itself does not displace";
    ASSERT_TRUE(hold("10.0.5.1", true));
    std::vector<bool> shut;
    for (const auto& p : pairs) shut.push_back(p->shut());
    EXPECT_EQ(shut, (std::vector<bool>{false, true, false, false, false, false, false, false, false}));
    ASSERT_TRUE(hold("10.0.6.1", true));
    EXPECT_TRUE(pairs[2]->shut()) << "the next newcomer takes the next idle place of that group";
}

}  // namespace
}  // namespace orvane::server
