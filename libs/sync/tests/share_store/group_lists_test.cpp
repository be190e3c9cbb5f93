// An owned group share's lists that it does not carry yet, after the ten
// minutes a new share or a newly placed list is given to settle.
#include "orvane/sync/share_store/group_lists.hpp"

#include <gtest/gtest.h>

#include "../identity_fixture.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/testing/millis_instant.hpp"
#include "orvane/testing/make_list.hpp"

namespace orvane::sync::share_store {
namespace {

// Builds groups and shares in a fresh local database and asks which lists an owned group share
// still lacks, which lists it should start, and whether a list is in a shared group. For the first
// two, time decides: a list's placement clock is read back from the database, and the share's
// creation time and `now` are computed from it. The edges of the waiting time are thus hit to the
// millisecond without any real wait.
TEST(GroupLists, NotSharedListsShowOnlyOnceTheShareHasSettled) {
    testing::IdentityFixture f;
    auto a = *orvane::testing::make_list(f.db, "A", "#111111");
    auto b = *orvane::testing::make_list(f.db, "B", "#222222");
    auto hidden = *orvane::testing::make_list(f.db, "Hidden", "#333333");
    auto own = *orvane::testing::make_list(f.db, "Own share", "#444444");
    const std::vector<base::Uuid> ids{a.id, b.id, hidden.id, own.id};
    auto group = *f.db.create_list_group("Family", ids);
    hidden.is_private = true;
    // This copy was read before the group was made, so the group is set by hand; the row written
    // back must turn private and stay in the group.
    hidden.group_id = group.id;
    ASSERT_TRUE(f.db.update_list(hidden));
    std::int64_t placed = 0;
    ASSERT_TRUE(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        placed = TRY(w.list_placement_clock(a.id.to_string())).value().wall;
        return {};
    }));
    auto stored = [](std::int64_t ms) { return domain::format_timestamp_rfc3339(*orvane::testing::timestamp_from_millis(ms)); };
    auto add_share = [&](db::ShareState s, std::int64_t created_ms) {
        ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.insert_share_state(s, stored(created_ms)));
            return true;
        }));
    };
    db::ShareState g;
    g.stream_id = "g1";
    g.kind = db::ShareKind::group;
    g.local_id = group.id.to_string();
    g.role = db::ShareRole::owner;
    const std::int64_t shared_at = placed + 86'400'000;  // shared a day after the lists were placed
    add_share(g, shared_at);
    db::ShareState list = g;
    list.stream_id = "l1";
    list.kind = db::ShareKind::list;
    list.local_id = own.id.to_string();
    add_share(list, shared_at);
    // b drops out as a recorded stopped list, hidden as private and own for having a share of its
    // own, which leaves a of the group's four lists.
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.record_stopped_list(b.id.to_string()));
        return true;
    }));
    auto not_shared = [&](const db::ShareState& s, std::int64_t now) { return *group_lists_not_shared(f.db, s, now); };
    const std::vector<std::string> only_a{a.id.to_string()};
    // The share is a day younger than the placements, so the wait counts from the share.
    EXPECT_EQ(not_shared(g, shared_at + kGroupSettlingMs - 1), std::vector<std::string>{});
    EXPECT_EQ(not_shared(g, shared_at + kGroupSettlingMs), only_a);
    // Only an owned live group share has such lists.
    for (auto [role, status, kind] : {std::tuple{db::ShareRole::collaborator, "active", "group"},
                                      std::tuple{db::ShareRole::owner, "stopped", "group"},
                                      std::tuple{db::ShareRole::owner, "active", "list"}}) {
        // Each copy changes one thing and is asked at a time when g itself gives a, so an empty
        // answer comes from that change.
        auto other = g;
        other.role = role;
        other.status = db::parse_share_status(status).value();
        other.kind = db::parse_share_kind(kind).value();
        EXPECT_EQ(not_shared(other, shared_at + kGroupSettlingMs), std::vector<std::string>{});
    }
    // Everything settles while another computer's new list stream waits to be linked.
    db::ShareState placeholder = list;
    // A local id equal to the stream id marks a list stream that has no list here yet.
    placeholder.stream_id = placeholder.local_id = "p1";
    add_share(placeholder, shared_at + kGroupSettlingMs);
    // The placeholder was made one settling time after the group's share, and the wait starts
    // again from it: a, already shown at that moment before, is now held back until two settling
    // times have passed.
    EXPECT_EQ(not_shared(g, shared_at + 2 * kGroupSettlingMs - 1), std::vector<std::string>{});
    EXPECT_EQ(not_shared(g, shared_at + 2 * kGroupSettlingMs), only_a);
}

}  // namespace
}  // namespace orvane::sync::share_store

namespace orvane::sync::share_store {
namespace {

// The other half of the wait: the share is a day older than the placement, so here the placement
// decides when the list shows.
TEST(GroupLists, AListJustPlacedInTheGroupIsStillSettling) {
    testing::IdentityFixture f;
    auto a = *orvane::testing::make_list(f.db, "A", "#111111");
    const std::vector<base::Uuid> ids{a.id};
    auto group = *f.db.create_list_group("Family", ids);
    std::int64_t placed = 0;
    ASSERT_TRUE(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        placed = TRY(w.list_placement_clock(a.id.to_string())).value().wall;
        return {};
    }));
    db::ShareState g;
    g.stream_id = "g1";
    g.kind = db::ShareKind::group;
    g.local_id = group.id.to_string();
    g.role = db::ShareRole::owner;
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.insert_share_state(g, domain::format_timestamp_rfc3339(*orvane::testing::timestamp_from_millis(placed - 86'400'000))));
        return true;
    }));
    EXPECT_EQ(*group_lists_not_shared(f.db, g, placed + kGroupSettlingMs - 1), std::vector<std::string>{});
    EXPECT_EQ(*group_lists_not_shared(f.db, g, placed + kGroupSettlingMs), std::vector<std::string>{a.id.to_string()});
}

}  // namespace
}  // namespace orvane::sync::share_store

namespace orvane::sync::share_store {
namespace {

// early misses the share by a millisecond; hidden and skipped were placed later but are private or
// left out by the caller. That leaves late, taken for its clock, and queued.
TEST(GroupLists, ListsToStartAreTheQueuedAndThoseThisComputerPlacedAfterTheShare) {
    testing::IdentityFixture f;
    auto early = *orvane::testing::make_list(f.db, "Placed before the share", "#111111");
    auto group = *f.db.create_list_group("Family", std::vector<base::Uuid>{early.id});
    // Uses EXPECT because GoogleTest's ASSERT macros need a function that returns void; a failed
    // read is recorded and gives 0.
    auto placed_wall = [&](const base::Uuid& id) {
        std::int64_t wall = 0;
        EXPECT_TRUE(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            wall = TRY(w.list_placement_clock(id.to_string())).value().wall;
            return {};
        }));
        return wall;
    };
    db::ShareState g;
    g.stream_id = "g1";
    g.kind = db::ShareKind::group;
    g.local_id = group.id.to_string();
    g.role = db::ShareRole::owner;
    // The smallest step that puts early's placement before the share.
    const auto shared_at = placed_wall(early.id) + 1;
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.insert_share_state(g, domain::format_timestamp_rfc3339(*orvane::testing::timestamp_from_millis(shared_at))));
        return true;
    }));
    auto late = *orvane::testing::make_list(f.db, "Placed after", "#222222");
    auto queued = *orvane::testing::make_list(f.db, "Queued", "#333333");
    auto hidden = *orvane::testing::make_list(f.db, "Private", "#444444");
    auto skipped = *orvane::testing::make_list(f.db, "Left out", "#555555");
    const std::vector<base::Uuid> later{late.id, queued.id, hidden.id, skipped.id};
    ASSERT_TRUE(f.db.set_lists_group(later, group.id));
    // Read again after set_lists_group, so the write below keeps the new group and changes only
    // the privacy.
    hidden = **f.db.get_list(hidden.id);
    hidden.is_private = true;
    ASSERT_TRUE(f.db.update_list(hidden));
    // A precondition: late's clock must be no older than the share for the final set to hold it.
    ASSERT_GE(placed_wall(late.id), shared_at);
    // Queued lists go whatever their clock says.
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        const std::string to_start[] = {queued.id.to_string()};
        TRY(w.add_lists_to_start(to_start));
        return true;
    }));
    const std::set<std::string> leave_out{skipped.id.to_string()};
    auto taken = group_lists_to_start(f.db, g, leave_out);
    ASSERT_TRUE(taken);
    std::set<std::string> got(taken->begin(), taken->end());
    EXPECT_EQ(got, (std::set<std::string>{late.id.to_string(), queued.id.to_string()}));
}

// No share row is stored in this test; the hold alone makes the group count as shared.
TEST(GroupLists, AGroupIsSharedWhileItsShareIsBeingSetUp) {
    testing::IdentityFixture f;
    auto list = *orvane::testing::make_list(f.db, "Trip", "#111111");
    auto loose = *orvane::testing::make_list(f.db, "Loose", "#222222");
    auto group = *f.db.create_list_group("Travel", std::vector<base::Uuid>{list.id});
    const auto id = list.id.to_string();
    EXPECT_FALSE(*list_in_shared_group(f.db, id));
    {
        // The hold lasts as long as this object, so it must be kept in a variable; the check after
        // the block shows it has ended.
        auto hold = f.db.hold_group_share(group.id.to_string());
        EXPECT_TRUE(*list_in_shared_group(f.db, id));
        EXPECT_FALSE(*list_in_shared_group(f.db, loose.id.to_string()));
    }
    EXPECT_FALSE(*list_in_shared_group(f.db, id));
    // A deleted list is still in the group its row names.
    auto hold = f.db.hold_group_share(group.id.to_string());
    ASSERT_TRUE(f.db.delete_list(list.id));
    EXPECT_TRUE(*list_in_shared_group(f.db, id));
}

}  // namespace
}  // namespace orvane::sync::share_store
