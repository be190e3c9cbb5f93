// An owned group share's lists that it does not carry yet, after the ten
// minutes a new share or a newly placed list is given to settle.
#include "orvane/sync/share/group_lists.hpp"

#include <gtest/gtest.h>

#include "../identity_fixture.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::sync::share {
namespace {

// Of the four lists only A may be named: B is recorded as stopped, the hidden one is private and
// the last has a share of its own. Each of these would show up in the result if its exclusion were
// lost.
TEST(GroupLists, NotSharedListsShowOnlyOnceTheShareHasSettled) {
    testing::IdentityFixture f;
    auto a = *f.db.create_list("A", "#111111");
    auto b = *f.db.create_list("B", "#222222");
    auto hidden = *f.db.create_list("Hidden", "#333333");
    auto own = *f.db.create_list("Own share", "#444444");
    const std::vector<base::Uuid> ids{a.id, b.id, hidden.id, own.id};
    auto group = *f.db.create_list_group("Family", ids);
    hidden.is_private = true;
    // This copy was taken before the group existed. Without the line the update would be handed a
    // list that belongs to no group, and the private flag would no longer be what keeps it out.
    hidden.group_id = group.id;
    ASSERT_TRUE(f.db.update_list(hidden));
    std::int64_t placed = 0;
    ASSERT_TRUE(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        // Taken from the database, because the settling time is compared with the clock recorded
        // at placement, in milliseconds.
        placed = (*TRY(w.list_placement_clock(a.id.to_string()))).wall;
        return {};
    }));
    auto stored = [](std::int64_t ms) { return domain::format_timestamp_rfc3339(*domain::timestamp_from_millis(ms)); };
    auto add_share = [&](db::ShareState s, std::int64_t created_ms) {
        ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.insert_share_state(s, stored(created_ms)));
            return true;
        }));
    };
    db::ShareState g;
    g.stream_id = "g1";
    g.kind = "group";
    g.local_id = group.id.to_string();
    g.role = db::ShareRole::owner;
    // The later of placement and sharing starts the wait. The placement is a day old by then, so
    // here the share's creation decides.
    const std::int64_t shared_at = placed + 86'400'000;  // shared a day after the lists were placed
    add_share(g, shared_at);
    // Copied to keep the owner's role; only the stream, the kind and the item differ.
    db::ShareState list = g;
    list.stream_id = "l1";
    list.kind = "list";
    list.local_id = own.id.to_string();
    add_share(list, shared_at);
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.record_stopped_list(b.id.to_string()));
        return true;
    }));
    auto not_shared = [&](const db::ShareState& s, std::int64_t now) { return *group_lists_not_shared(f.db, s, now); };
    const std::vector<std::string> only_a{a.id.to_string()};
    // The bound is inclusive: one millisecond earlier nothing is named, at exactly
    // kGroupSettlingMs A is.
    EXPECT_EQ(not_shared(g, shared_at + kGroupSettlingMs - 1), std::vector<std::string>{});
    EXPECT_EQ(not_shared(g, shared_at + kGroupSettlingMs), only_a);
    // Only an owned live group share has such lists.
    for (auto [role, status, kind] : {std::tuple{db::ShareRole::collaborator, "active", "group"},
                                      std::tuple{db::ShareRole::owner, "stopped", "group"},
                                      std::tuple{db::ShareRole::owner, "active", "list"}}) {
        // Each tuple departs from owner, active and group in one value, at a time when g itself
        // names A, so that value alone must empty the answer.
        auto other = g;
        other.role = role;
        other.status = status;
        other.kind = kind;
        EXPECT_EQ(not_shared(other, shared_at + kGroupSettlingMs), std::vector<std::string>{});
    }
    // Everything settles while another computer's new list stream waits to be linked.
    db::ShareState placeholder = list;
    // A local id equal to the stream id marks a list stream not yet linked to a list here. It is
    // created just as the first wait ends and so starts another, which moves the end to twice
    // kGroupSettlingMs after sharing.
    placeholder.stream_id = placeholder.local_id = "p1";
    add_share(placeholder, shared_at + kGroupSettlingMs);
    EXPECT_EQ(not_shared(g, shared_at + 2 * kGroupSettlingMs - 1), std::vector<std::string>{});
    EXPECT_EQ(not_shared(g, shared_at + 2 * kGroupSettlingMs), only_a);
}

}  // namespace
}  // namespace orvane::sync::share

namespace orvane::sync::share {
namespace {

TEST(GroupLists, AListJustPlacedInTheGroupIsStillSettling) {
    testing::IdentityFixture f;
    auto a = *f.db.create_list("A", "#111111");
    const std::vector<base::Uuid> ids{a.id};
    auto group = *f.db.create_list_group("Family", ids);
    std::int64_t placed = 0;
    ASSERT_TRUE(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        placed = (*TRY(w.list_placement_clock(a.id.to_string()))).wall;
        return {};
    }));
    db::ShareState g;
    g.stream_id = "g1";
    g.kind = "group";
    g.local_id = group.id.to_string();
    g.role = db::ShareRole::owner;
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        // The reverse of the test above: the share is a day older than the placement, so the wait
        // counts from the placement.
        TRY(w.insert_share_state(g, domain::format_timestamp_rfc3339(*domain::timestamp_from_millis(placed - 86'400'000))));
        return true;
    }));
    EXPECT_EQ(*group_lists_not_shared(f.db, g, placed + kGroupSettlingMs - 1), std::vector<std::string>{});
    EXPECT_EQ(*group_lists_not_shared(f.db, g, placed + kGroupSettlingMs), std::vector<std::string>{a.id.to_string()});
}

}  // namespace
}  // namespace orvane::sync::share
