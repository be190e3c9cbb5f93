// The admission rule of the memory budgets and of the connection places, without a network: who
// may hold how much, and whose idle hold or connection a newcomer ends.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "budgets/admission.hpp"
#include "listener/connection_guard.hpp"

namespace orvane::server {
namespace {

constexpr std::size_t kKiB = 1024;

AdmissionRule memory_rule(std::size_t total, std::size_t per_address, std::size_t per_group, std::size_t per_account,
                          bool first_may_pass) {
    return {.total = total, .per_address = per_address, .per_group = per_group, .per_account = per_account,
            .first_may_pass = first_may_pass};
}

TEST(Admission, EachShareBoundsWhatItsCallersHold) {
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
        Admission budget(memory_rule(200 * kKiB, 64 * kKiB, 100 * kKiB, 100 * kKiB, c.first_may_pass));
        Admission::Hold first(budget, "10.0.0.1");
        ASSERT_TRUE(first.cover(60 * kKiB, "a"));
        Admission::Hold next(budget, c.address);
        EXPECT_EQ(next.cover(c.bytes, c.account), c.fits) << c.name;
    }
}

TEST(Admission, AHoldGivesBackWhereItCounted) {
    Admission budget(memory_rule(100 * kKiB, 100 * kKiB, 100 * kKiB, 50 * kKiB, false));
    {
        Admission::Hold grown(budget, "10.0.0.1");
        EXPECT_TRUE(grown.cover(20 * kKiB, "a"));
        EXPECT_TRUE(grown.cover(40 * kKiB)) << "a hold grows under the account it named first";
        Admission::Hold same(budget, "10.1.0.1");
        EXPECT_FALSE(same.cover(20 * kKiB, "a"));
        grown.shrink_to(10 * kKiB);
        EXPECT_TRUE(same.cover(20 * kKiB, "a")) << "what a hold no longer holds is the account's again";
    }
    Admission::Hold after(budget, "10.1.0.1");
    EXPECT_TRUE(after.cover(50 * kKiB, "a")) << "the account's bytes came back with the hold";
}

// Callers without an account get the small anonymous shares, and the reserve is only for holders
// that stay small.
TEST(Admission, AnonymousHoldersAndLargeHoldersLeaveTheRestToOthers) {
    AdmissionRule rule{.total = 100 * kKiB, .per_address = 40 * kKiB, .per_group = 40 * kKiB, .per_account = 40 * kKiB,
                       .anonymous_per_address = 4 * kKiB, .anonymous_per_group = 8 * kKiB, .reserve = 30 * kKiB,
                       .small_address = 10 * kKiB, .small_group = 10 * kKiB};
    Admission budget(rule);
    Admission::Hold anonymous(budget, "10.0.0.1");
    EXPECT_FALSE(anonymous.cover(5 * kKiB)) << "past an address's anonymous share";
    EXPECT_TRUE(anonymous.cover(4 * kKiB));
    Admission::Hold neighbour(budget, "10.0.0.2");
    EXPECT_FALSE(neighbour.cover(5 * kKiB)) << "past the group's anonymous share";
    EXPECT_TRUE(neighbour.cover(5 * kKiB, "n")) << "a user's share is the larger one";
    // Two large holders in other groups take what is outside the reserve: 4 + 5 + 40 + 21 = 70.
    Admission::Hold large(budget, "10.1.0.1");
    ASSERT_TRUE(large.cover(40 * kKiB, "a"));
    Admission::Hold larger(budget, "10.2.0.1");
    EXPECT_FALSE(larger.cover(30 * kKiB, "b")) << "a large holder does not take the reserve";
    EXPECT_TRUE(larger.cover(21 * kKiB, "b"));
    std::vector<Admission::Hold> small;
    small.reserve(3);
    for (int i = 0; i < 3; ++i) {
        small.emplace_back(budget, "10.3." + std::to_string(i) + ".1");
        EXPECT_TRUE(small.back().cover(10 * kKiB, "s" + std::to_string(i))) << "small holders still find room";
    }
    // All of it is held: not a byte more for a small newcomer of its own.
    Admission::Hold more(budget, "10.4.0.1");
    EXPECT_FALSE(more.cover(1, "t"));
}

// The anonymous shares bound what anonymous callers hold: a user's large body from the same
// address (a household behind one router, say) leaves a small sign-in its room.
TEST(Admission, AUsersBodiesLeaveTheAnonymousSharesToAnonymousCallers) {
    AdmissionRule rule{.total = 100 * kKiB, .per_address = 40 * kKiB, .per_group = 60 * kKiB, .per_account = 40 * kKiB,
                       .anonymous_per_address = 4 * kKiB, .anonymous_per_group = 8 * kKiB};
    Admission budget(rule);
    Admission::Hold user(budget, "10.0.0.1");
    user.of_a_user();
    ASSERT_TRUE(user.cover(30 * kKiB));
    Admission::Hold account(budget, "10.0.0.2");
    ASSERT_TRUE(account.cover(5 * kKiB, "a"));
    Admission::Hold sign_in(budget, "10.0.0.1");
    EXPECT_TRUE(sign_in.cover(2 * kKiB)) << "the user's bodies are not the address's anonymous holds";
    Admission::Hold neighbour(budget, "10.0.0.3");
    EXPECT_TRUE(neighbour.cover(4 * kKiB)) << "nor the group's";
    EXPECT_FALSE(neighbour.cover(7 * kKiB)) << "anonymous holds still share the group's anonymous share";
    Admission::Hold more(budget, "10.0.0.1");
    EXPECT_FALSE(more.cover(3 * kKiB)) << "nor past the address's anonymous share";
    EXPECT_FALSE(more.cover(9 * kKiB, "b")) << "the address's own share counts every hold";
    sign_in.shrink_to(0);
    EXPECT_TRUE(more.cover(3 * kKiB)) << "what an anonymous hold gave back is anonymous room again";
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

// A hold is idle once it moved less than the floor over its window: a window of nothing makes an
// endable hold idle at once, an hour of it keeps a fresh one busy.
TEST(Admission, ASmallNewcomerEndsOnlyIdleHolds) {
    struct Case {
        const char* name;
        std::chrono::milliseconds window;
        std::size_t group_floor;
        bool stalled_endable;
        bool newcomer_fits;
    };
    const Case cases[] = {
        {"a stalled hold is ended for a small newcomer", std::chrono::milliseconds(0), 0, true, true},
        {"a hold within its window keeps its room", std::chrono::hours(1), 0, true, false},
        {"a hold being handled keeps its room", std::chrono::milliseconds(0), 0, false, false},
        {"a group at its floor keeps its room", std::chrono::milliseconds(0), 60 * kKiB, true, false},
    };
    for (const auto& c : cases) {
        Admission budget({.total = 100 * kKiB, .per_address = 100 * kKiB, .per_group = 100 * kKiB,
                          .small_address = 30 * kKiB, .small_group = 30 * kKiB, .group_floor = c.group_floor,
                          .floor_bytes_per_second = 1, .window = c.window});
        Pair stalled_socket, busy_socket;
        Admission::Hold stalled(budget, "10.0.1.1");
        ASSERT_TRUE(stalled.cover(60 * kKiB));
        stalled.moved(60 * kKiB);  // fast, then nothing
        if (c.stalled_endable) stalled.endable(stalled_socket.mine);
        Admission::Hold busy(budget, "10.0.2.1");
        ASSERT_TRUE(busy.cover(40 * kKiB));
        Admission::Hold newcomer(budget, "10.0.3.1");
        EXPECT_EQ(newcomer.cover(30 * kKiB), c.newcomer_fits) << c.name;
        EXPECT_EQ(stalled_socket.shut(), c.newcomer_fits) << c.name;
        EXPECT_FALSE(busy_socket.shut()) << c.name;
        if (c.newcomer_fits) {
            EXPECT_FALSE(stalled.cover(61 * kKiB)) << "an ended hold takes nothing more";
            // 70 KiB are held, no more: the ended hold's bytes count as given back.
            Admission::Hold rest(budget, "10.0.4.1");
            EXPECT_FALSE(rest.cover(30 * kKiB + 1)) << c.name;
            EXPECT_TRUE(rest.cover(30 * kKiB)) << "the ended hold's bytes count as given back";
        }
        stalled.endable(-1);
    }
}

// The time as a test sets it.
Admission::Clock::time_point test_now;
Admission::Clock::time_point now_of_test() { return test_now; }

// Over windows of 10 s with a floor of 100 bytes a second and 100 s to move what it holds: a hold
// that sent fast and then stalled, or that moves at the floor while holding far more than that pace
// moves, turns idle one window on; one keeping both paces stays busy.
TEST(Admission, WhatIsHeldIsMeasuredByWhatMoves) {
    using std::chrono::seconds;
    struct Case {
        const char* name;
        std::size_t held;
        std::size_t first_window;  // bytes moved in the first 10 s, then in each next 10 s:
        std::size_t each_window;
        bool idle;
    };
    const Case cases[] = {
        {"fast, then stalled", 60 * kKiB, 60 * kKiB, 0, true},
        {"at the floor, holding little", 2 * kKiB, 1000, 1000, false},
        {"at the floor, holding much", 60 * kKiB, 1000, 1000, true},
        {"at the pace of what it holds", 60 * kKiB, 6200, 6200, false},
    };
    for (const auto& c : cases) {
        test_now = Admission::Clock::time_point{} + std::chrono::hours(1);
        // Room for the newcomer only if the hold is ended.
        Admission budget({.total = c.held + 20 * kKiB, .per_address = 100 * kKiB, .per_group = 100 * kKiB,
                          .small_address = 30 * kKiB, .small_group = 30 * kKiB, .floor_bytes_per_second = 100,
                          .window = seconds(10), .finish = seconds(100)},
                         &now_of_test);
        Pair socket;
        Admission::Hold held(budget, "10.0.1.1");
        ASSERT_TRUE(held.cover(c.held));
        held.endable(socket.mine);
        test_now += seconds(9);
        held.moved(c.first_window);
        for (int window = 0; window < 3; ++window) {
            test_now += seconds(5);
            held.moved(c.each_window / 2);
            test_now += seconds(5);
            held.moved(c.each_window - c.each_window / 2);
        }
        test_now += seconds(9);
        Admission::Hold newcomer(budget, "10.0.2.1");
        EXPECT_EQ(newcomer.cover(30 * kKiB), c.idle) << c.name;
        EXPECT_EQ(socket.shut(), c.idle) << c.name;
        held.endable(-1);
    }
}

TEST(Admission, ALargeNewcomerEndsNothing) {
    Admission budget({.total = 100 * kKiB, .per_address = 100 * kKiB, .per_group = 100 * kKiB,
                      .small_address = 30 * kKiB, .small_group = 30 * kKiB, .floor_bytes_per_second = 1,
                      .window = std::chrono::milliseconds(0)});
    Pair socket;
    Admission::Hold stalled(budget, "10.0.1.1");
    ASSERT_TRUE(stalled.cover(80 * kKiB));
    stalled.endable(socket.mine);
    Admission::Hold large(budget, "10.0.2.1");
    EXPECT_FALSE(large.cover(40 * kKiB));
    EXPECT_FALSE(socket.shut());
    stalled.endable(-1);
}

TEST(ConnectionCounts, ANewcomerTakesTheLongestIdlePlaceOfTheLargestGroup) {
    // 8 places, the last 2 for addresses holding fewer than 2 in groups holding fewer than 2.
    ConnectionCounts counts(CountCaps{8, 8, 8, 2, 2, 2});
    std::vector<ConnectionCounts::Slot> slots;
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<std::unique_ptr<ConnectionCounts::Slot::Endable>> waiting;
    auto hold = [&](const std::string& address, bool idle) {
        auto slot = counts.take(address);
        if (!slot) return false;
        slots.push_back(std::move(*slot));
        pairs.push_back(std::make_unique<Pair>());
        if (idle) waiting.push_back(std::make_unique<ConnectionCounts::Slot::Endable>(slots.back().waiting(pairs.back()->mine)));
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

// Once every place is held, a newcomer under its fair share takes from the group holding the most:
// its places whose bodies move under the floor first, then the one nearest to turning idle, and an
// office's kept-alive places (idle, but a smaller group) only once the groups are even.
TEST(ConnectionCounts, NewcomersTakeFromTheGroupFurthestAboveItsShare) {
    using std::chrono::seconds;
    test_now = Admission::Clock::time_point{} + std::chrono::hours(1);
    // Idle below 1,000 bytes a second over 10 s; a group of 2 or fewer keeps its places.
    ConnectionCounts counts(CountCaps{16, 16, 16, 0, 2, 2, 2, 1000, 10}, &now_of_test);
    std::vector<ConnectionCounts::Slot> slots;
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<ConnectionCounts::Slot::Endable> endable;
    slots.reserve(40);
    endable.reserve(40);
    auto hold = [&](const std::string& address, bool moving) {
        auto slot = counts.take(address);
        if (!slot) return false;
        slots.push_back(std::move(*slot));
        pairs.push_back(std::make_unique<Pair>());
        endable.push_back(moving ? slots.back().moving(pairs.back()->mine) : slots.back().waiting(pairs.back()->mine));
        return true;
    };
    auto shut = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from; i < to; ++i) n += pairs[i]->shut() ? 1 : 0;
        return n;
    };
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(hold("10.0.1.1", false));  // the office, between requests
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(hold("10.0.9.1", true));  // bodies: 4..8 slow, 9..13 fast
    for (int second = 0; second < 12; ++second) {
        test_now += seconds(1);
        for (std::size_t i = 4; i < 14; ++i) slots[i].moved(i < 9 ? 100 : 2000);
    }
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(hold("10.0." + std::to_string(20 + i) + ".1", false));
    EXPECT_EQ(shut(0, 16), 0) << "free places are taken before any is given up";

    for (int i = 2; i < 7; ++i) ASSERT_TRUE(hold("10.0." + std::to_string(20 + i) + ".1", false));
    EXPECT_EQ(shut(4, 9), 5) << "the largest group's bodies under the floor went first";
    EXPECT_EQ(shut(0, 4) + shut(9, 14), 0) << "the office and the moving bodies kept theirs";
    ASSERT_TRUE(hold("10.0.27.1", false));
    EXPECT_EQ(shut(9, 14), 1) << "with none idle, the largest group's place nearest to idle went";
    EXPECT_EQ(shut(0, 4), 0) << "the office, a smaller group, kept every place";
    EXPECT_FALSE(hold("10.0.1.2", false)) << "the office's group holds its fair share";
    ASSERT_TRUE(hold("10.0.28.1", false));
    EXPECT_EQ(shut(0, 4) + shut(9, 14), 2) << "once even, the office gives like the others";
    for (int i = 9; i < 20; ++i) hold("10.0." + std::to_string(20 + i) + ".1", false);
    EXPECT_EQ(shut(0, 4), 2) << "each group keeps its floor";
    EXPECT_EQ(shut(4, 14), 8) << "each group keeps its floor";
}

// Two groups close to even do not swap places: the one holding more gives only what leaves it
// at least as much as the newcomer's.
TEST(ConnectionCounts, GroupsDoNotTakeEachOthersPlacesBack) {
    ConnectionCounts counts(CountCaps{9, 9, 9, 0, 2, 2, 0});
    std::vector<ConnectionCounts::Slot> slots;
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<ConnectionCounts::Slot::Endable> endable;
    slots.reserve(10);
    endable.reserve(10);
    auto hold = [&](const std::string& address) {
        auto slot = counts.take(address);
        if (!slot) return false;
        slots.push_back(std::move(*slot));
        pairs.push_back(std::make_unique<Pair>());
        endable.push_back(slots.back().waiting(pairs.back()->mine));
        return true;
    };
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(hold("10.0.1.1"));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(hold("10.0.2.1"));
    EXPECT_FALSE(hold("10.0.2.2")) << "4 against 5 would become 5 against 4";
    EXPECT_TRUE(hold("10.0.3.1")) << "a fresh group is under its share";
    EXPECT_TRUE(pairs[0]->shut());
}

// Groups all holding their floor keep no newcomer out: one whose group holds nothing takes a place
// idle for a while (here 5 s) of the group holding the most, floor or not; a busy place, one idle
// only a moment, and a newcomer whose group holds a place already take none.
TEST(ConnectionCounts, GroupsAtTheirFloorGiveIdlePlacesToNewcomersHoldingNothing) {
    using std::chrono::seconds;
    test_now = Admission::Clock::time_point{} + std::chrono::hours(1);
    ConnectionCounts counts(CountCaps{12, 12, 12, 0, 2, 2, 4, 1000, 10, 5}, &now_of_test);
    std::vector<ConnectionCounts::Slot> slots;
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<ConnectionCounts::Slot::Endable> endable;
    slots.reserve(20);
    endable.reserve(20);
    auto hold = [&](const std::string& address, bool idle) {
        auto slot = counts.take(address);
        if (!slot) return false;
        slots.push_back(std::move(*slot));
        pairs.push_back(std::make_unique<Pair>());
        if (idle) endable.push_back(slots.back().waiting(pairs.back()->mine));
        return true;
    };
    auto shut = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from; i < to; ++i) n += pairs[i]->shut() ? 1 : 0;
        return n;
    };
    for (int g = 1; g <= 3; ++g)
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(hold("10.0." + std::to_string(g) + ".1", g != 3));  // group 3 busy
    test_now += seconds(2);
    EXPECT_FALSE(hold("10.0.20.1", true)) << "no place was idle long enough";
    test_now += seconds(4);
    ASSERT_TRUE(hold("10.0.20.1", true));
    EXPECT_EQ(shut(0, 8), 1);
    EXPECT_EQ(shut(8, 12), 0) << "a busy place is never taken";
    EXPECT_FALSE(hold("10.0.20.2", true)) << "a newcomer whose group holds a place takes none at the floor";
    ASSERT_TRUE(hold("10.0.21.1", true));
    EXPECT_EQ(shut(0, 8), 2);
}

// Twelve places, every one held, two of them kept (here 30 s): [10] for 10.0.4.0/24 and [11] for
// 10.0.5.0/24, each its group's first place, taken from the reserve.
struct KeptPlaces {
    std::unique_ptr<ConnectionCounts> counts;
    std::vector<std::optional<ConnectionCounts::Slot>> slots;
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<std::optional<ConnectionCounts::Slot::Endable>> endable;

    KeptPlaces() {
        test_now = Admission::Clock::time_point{} + std::chrono::hours(1);
        CountCaps caps{12, 12, 12, 2, 2, 2, 4, 1000, 10, 5};
        caps.taken_kept_seconds = 30;
        counts = std::make_unique<ConnectionCounts>(caps, &now_of_test);
        slots.reserve(30);
        endable.reserve(30);
        for (int g = 1; g <= 2; ++g)
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(hold("10.0." + std::to_string(g) + ".1"));
        EXPECT_TRUE(hold("10.0.3.1"));
        EXPECT_TRUE(hold("10.0.3.1"));
        EXPECT_TRUE(hold("10.0.4.1"));  // [10], of the reserve: kept
        EXPECT_TRUE(hold("10.0.5.1"));  // [11], kept; all is held
    }
    bool hold(const std::string& address) {
        auto slot = counts->take(address);
        if (!slot) return false;
        slots.emplace_back(std::move(*slot));
        pairs.push_back(std::make_unique<Pair>());
        endable.emplace_back(slots.back()->waiting(pairs.back()->mine));
        return true;
    }
    bool shut(std::size_t i) const { return pairs[i]->shut(); }
    int all_shut() const {
        int n = 0;
        for (const auto& pair : pairs) n += pair->shut() ? 1 : 0;
        return n;
    }
};

// A group's first place, taken while places are scarce, is kept for it: a newcomer takes another
// group's idle place, never it; its client's second connection gets a place of its own, and a
// later one takes the kept place up, from the connection before when that one waits for a request,
// or waiting for it when that one went.
TEST(ConnectionCounts, AGroupsFirstPlaceIsKeptForItsClientsNextConnection) {
    using std::chrono::seconds;
    KeptPlaces p;
    test_now += seconds(6);
    for (int n = 6; n <= 7; ++n) ASSERT_TRUE(p.hold("10.0." + std::to_string(n) + ".1"));
    EXPECT_EQ(p.all_shut(), 2);
    EXPECT_FALSE(p.shut(10) || p.shut(11)) << "a kept place is taken by no newcomer";
    // Its client comes back on another connection while the first still waits for a request: the
    // new one gets a place of its own, another group's idle one, and ends no round of its own.
    ASSERT_TRUE(p.hold("10.0.4.1"));
    EXPECT_FALSE(p.shut(10));
    EXPECT_EQ(p.all_shut(), 3);
    // Once the group holds nothing but its kept places, the oldest, waiting, gives way to the next.
    ASSERT_TRUE(p.hold("10.0.4.1"));
    EXPECT_TRUE(p.shut(10));
    // Its connection goes first: the place waits for the next, which ends no one.
    p.endable[11].reset();
    p.slots[11].reset();
    const int before = p.all_shut();
    ASSERT_TRUE(p.hold("10.0.5.1"));
    EXPECT_EQ(p.all_shut(), before);
    test_now += seconds(31);
    EXPECT_FALSE(p.hold("10.0.5.2")) << "kept no longer, the group's place is one like any other";
}

// A group's second place, taken from the last room while its first is kept, is kept too: its
// client's third connection, opened while the second is open, finds the first waiting for a request
// and takes it over, or, the first gone with no room to wait and its place taken by another, gets a
// place as a newcomer's; never nothing, and never the second's.
TEST(ConnectionCounts, AGroupsSecondPlaceTakenFromWhatIsLeftIsKeptToo) {
    using std::chrono::seconds;
    for (const bool first_went : {false, true}) {
        SCOPED_TRACE(first_went ? "the first connection went" : "the first waits for a request");
        KeptPlaces p;
        // Places of rounds gone wait for their groups, as many as may.
        p.endable[11].reset();
        p.slots[11].reset();
        test_now += seconds(6);
        ASSERT_TRUE(p.hold("10.0.6.1"));  // [12], a newcomer's: kept
        p.endable[12].reset();
        p.slots[12].reset();
        // A place comes free and 10.0.4.0/24's second connection takes it, places still scarce.
        p.endable[8].reset();
        p.slots[8].reset();
        ASSERT_TRUE(p.hold("10.0.4.1"));  // [13]
        if (first_went) {
            p.endable[10].reset();
            p.slots[10].reset();
            ASSERT_TRUE(p.hold("10.0.7.1"));  // [14], the place the first gave back
        }
        ASSERT_TRUE(p.hold("10.0.4.1")) << "the group's next connection gets a place";
        EXPECT_FALSE(p.shut(13)) << "the connection before it goes on";
        EXPECT_EQ(p.shut(10), !first_went) << "a first still open is the one taken over";
    }
}

// A kept place whose connection writes an answer is not its client's next connection's, but from
// the write of its last bytes on it is: on a busy machine the client reads them, and connects again,
// before the old connection's thread runs on. That one is shut down only once those bytes are out.
TEST(ConnectionCounts, AKeptPlaceWritingItsLastBytesGoesToItsClientsNextConnection) {
    KeptPlaces p;
    // It writes an answer, fast enough not to be idle.
    p.endable[10].reset();
    p.endable[10].emplace(p.slots[10]->moving(p.pairs[10]->mine));
    EXPECT_FALSE(p.hold("10.0.4.1")) << "an answer on its way is not cut off";
    p.slots[10]->finishing();
    ASSERT_TRUE(p.hold("10.0.4.1"));
    EXPECT_EQ(p.all_shut(), 0) << "the last bytes of its answer still go out";
    p.endable[10].reset();
    EXPECT_FALSE(p.shut(10));
    // Its thread waits for the next request: the connection ends there.
    p.endable[10].emplace(p.slots[10]->waiting(p.pairs[10]->mine));
    EXPECT_TRUE(p.shut(10));
    EXPECT_EQ(p.all_shut(), 1);
}

// A kept place whose request is being handled (its body read, its answer not yet begun) keeps it
// against its client's next connection: the request it runs is answered.
TEST(ConnectionCounts, AKeptPlaceServingARequestIsNeverTaken) {
    KeptPlaces p;
    p.endable[10].reset();
    EXPECT_FALSE(p.hold("10.0.4.1"));
    EXPECT_FALSE(p.shut(10));
    p.endable[10].emplace(p.slots[10]->moving(p.pairs[10]->mine));
    EXPECT_FALSE(p.hold("10.0.4.1")) << "nor while its answer moves";
    p.endable[10].reset();
    p.endable[10].emplace(p.slots[10]->waiting(p.pairs[10]->mine));
    ASSERT_TRUE(p.hold("10.0.4.1")) << "waiting for its next request, it is its client's next connection's";
    EXPECT_TRUE(p.shut(10));
}

// The group of an IPv4 address is its /24, of an IPv6 one its /48; an IPv6 caller is one address by
// its /64. Two /64s of one /48 share its group's places; another /48 has its own.
TEST(Admission, IPv6CountsByItsSlash48) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"192.0.2.7", "192.0.2.7", "192.0.2.0/24"},
        {"::ffff:192.0.2.7", "::ffff:192.0.2.7", "192.0.2.0/24"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64", "2001:db8:1::/48"},
        {"2001:db8:1:ffff::1", "2001:db8:1:ffff::/64", "2001:db8:1::/48"},
        {"not an address", "not an address", "not an address"},
    };
    for (const auto& [address, key, group] : cases) {
        EXPECT_EQ(address_key(address), key) << address;
        EXPECT_EQ(address_group(address), group) << address;
    }
    ConnectionCounts counts(CountCaps{100, 2, 3, 0, 1, 1});
    std::vector<ConnectionCounts::Slot> slots;
    auto take = [&](const std::string& address) {
        auto slot = counts.take(address);
        if (slot) slots.push_back(std::move(*slot));
        return slot.has_value();
    };
    EXPECT_TRUE(take("2001:db8:1:2::1"));
    EXPECT_TRUE(take("2001:db8:1:2::2"));
    EXPECT_FALSE(take("2001:db8:1:2::3")) << "another address of the same /64 is the same caller";
    EXPECT_TRUE(take("2001:db8:1:3::1"));
    EXPECT_FALSE(take("2001:db8:1:4::1")) << "another /64 of the same /48 is the same group";
    EXPECT_TRUE(take("2001:db8:2:4::1")) << "another /48 is another group";
}

}  // namespace
}  // namespace orvane::server
