// List shares of a shared group whose list left the group, or turned
// private, stop; the others stay.
#include "orvane/sync/share_store/local_share_apply.hpp"

#include <gtest/gtest.h>

#include "../identity_fixture.hpp"
#include "orvane/testing/make_list.hpp"

namespace orvane::sync::share_store {
namespace {

// Runs stop_lists_that_left_groups on rows in a local database. Each test places lists in groups,
// stores their share rows and passes a StreamGroups map that says which group stream a list stream
// belongs to. A callback takes the backend's place and notes the streams it is asked to stop, so
// the returned count can be held against the calls made, and in the first test against the rows
// left behind.
TEST(LocalShareApply, AListThatLeftItsSharedGroupStopsSharingThroughIt) {
    testing::IdentityFixture f;
    auto stays = *orvane::testing::make_list(f.db, "Stays", "#111111");
    auto moved = *orvane::testing::make_list(f.db, "Moved", "#222222");
    auto hidden = *orvane::testing::make_list(f.db, "Hidden", "#333333");
    auto alone = *orvane::testing::make_list(f.db, "Alone", "#444444");
    const std::vector<base::Uuid> ids{stays.id, moved.id, hidden.id};
    auto group = *f.db.create_list_group("Home", ids);
    auto other = *f.db.create_list_group("Work", std::vector<base::Uuid>{});
    ASSERT_TRUE(f.db.set_lists_group(std::vector<base::Uuid>{moved.id}, other.id));
    // This copy predates the group, so its group is set along with the privacy: hidden must stay
    // in Home and be stopped for being private, not for having moved.
    hidden.is_private = true;
    hidden.group_id = group.id;
    ASSERT_TRUE(f.db.update_list(hidden));
    auto add = [&](std::string stream, std::string kind, std::string local) {
        db::ShareState s;
        s.stream_id = std::move(stream);
        s.kind = db::parse_share_kind(kind).value();
        s.local_id = std::move(local);
        s.role = db::ShareRole::owner;
        ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.insert_share_state(s, "2026-01-01T00:00:00+00:00"));
            return true;
        }));
    };
    add("g", "group", group.id.to_string());
    add("s-stays", "list", stays.id.to_string());
    add("s-moved", "list", moved.id.to_string());
    add("s-hidden", "list", hidden.id.to_string());
    add("s-alone", "list", alone.id.to_string());
    // s-alone belongs to no group stream, so its list being outside every group is no reason to
    // stop it.
    const StreamGroups streams{{"g", std::nullopt}, {"s-stays", "g"}, {"s-moved", "g"}, {"s-hidden", "g"},
                               {"s-alone", std::nullopt}};
    std::vector<std::string> asked;
    // Records the order of the calls too: s-hidden is expected before s-moved, although s-moved
    // was added first.
    auto stop = [&](std::string_view id) -> std::expected<void, SyncError> {
        asked.emplace_back(id);
        return {};
    };
    auto stopped = stop_lists_that_left_groups(f.db, streams, stop, "2026-01-02T00:00:00+00:00");
    ASSERT_TRUE(stopped) << stopped.error().store_text();
    EXPECT_EQ(*stopped, 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"s-hidden", "s-moved"}));
    std::map<std::string, std::string> status;
    ASSERT_TRUE(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        // A removed row leaves no entry in the map, so the comparison tells a removed share from a
        // stopped one.
        for (const auto& s : TRY(w.list_share_states())) status[s.stream_id] = db::share_status_text(s.status);
        return {};
    }));
    // The moved list's rows go; the private one's stay, stopped.
    EXPECT_EQ(status, (std::map<std::string, std::string>{
                          {"g", "active"}, {"s-stays", "active"}, {"s-hidden", "stopped"}, {"s-alone", "active"}}));
    // A move still queued for sync goes out first; a backend that will not stop a stream ends the run.
    auto queued = *orvane::testing::make_list(f.db, "Queued", "#555555");
    ASSERT_TRUE(f.db.set_lists_group(std::vector<base::Uuid>{queued.id}, group.id));
    add("s-queued", "list", queued.id.to_string());
    // Capture starts only after the first placement, so the move to Work is the change left
    // waiting. While it waits, the count is 0 and the backend is not even asked.
    ASSERT_TRUE(f.db.enable_sync_capture());
    ASSERT_TRUE(f.db.set_lists_group(std::vector<base::Uuid>{queued.id}, other.id));
    asked.clear();
    ASSERT_EQ(*stop_lists_that_left_groups(f.db, StreamGroups{{"s-queued", "g"}}, stop, "2026-01-02T00:00:00+00:00"), 0);
    EXPECT_TRUE(asked.empty());
    auto refuse = [](std::string_view) -> std::expected<void, SyncError> {
        return std::unexpected(SyncError::of(SyncError::Kind::NeedsUpdate));
    };
    // Here s-alone is tied to the group stream although its list is in no group, so a stop is due;
    // the callback's NeedsUpdate then comes back as the function's own error.
    auto failed = stop_lists_that_left_groups(f.db, StreamGroups{{"s-alone", "g"}}, refuse, "2026-01-02T00:00:00+00:00");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, SyncError::Kind::NeedsUpdate);
}


// camp stays in Travel throughout; only the group's row differs. With no row, a row not yet tied
// to its group, or one waiting for its key, the list's share is left alone. Once the group's share
// has stopped, the list's share stops as well, even though the list never moved.
TEST(LocalShareApply, AListIsNotStoppedWhileItsGroupShareIsNotTiedToItsGroupHere) {
    const struct {
        const char* name;
        const char* group_local;  // nullptr: no row of the group's stream here
        const char* group_status;
        bool stopped;
    } cases[] = {
        {"no row of the group's stream yet", nullptr, "active", false},
        {"the group's row still waits for its group", "g", "active", false},
        {"the group's key hasn't come", "GROUP", "pending_key", false},
        {"the group's share ended", "GROUP", "stopped", true},
    };
    for (const auto& c : cases) {
        testing::IdentityFixture f;
        auto camp = *orvane::testing::make_list(f.db, "Camp", "#111111");
        auto group = *f.db.create_list_group("Travel", std::vector<base::Uuid>{camp.id});
        auto add = [&](std::string stream, std::string kind, std::string local, std::string status) {
            db::ShareState s;
            s.stream_id = std::move(stream);
            s.kind = db::parse_share_kind(kind).value();
            s.local_id = std::move(local);
            s.role = db::ShareRole::owner;
            s.status = db::parse_share_status(status).value();
            ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
                TRY(w.insert_share_state(s, "2026-01-01T00:00:00+00:00"));
                return true;
            }));
        };
        // GROUP in the table stands for the id of the group, known only once the case has made it.
        // Other text is stored as it is, so "g" gives a row whose local id equals its stream id.
        if (c.group_local)
            add("g", "group", std::string(c.group_local) == "GROUP" ? group.id.to_string() : c.group_local,
                c.group_status);
        add("s-camp", "list", camp.id.to_string(), "active");
        std::vector<std::string> asked;
        auto stop = [&](std::string_view id) -> std::expected<void, SyncError> {
            asked.emplace_back(id);
            return {};
        };
        // The map ties s-camp to g in each case, also in the one where no row for g is stored.
        auto stopped = stop_lists_that_left_groups(f.db, StreamGroups{{"g", std::nullopt}, {"s-camp", "g"}}, stop,
                                                   "2026-01-02T00:00:00+00:00");
        ASSERT_TRUE(stopped) << c.name << ": " << stopped.error().store_text();
        EXPECT_EQ(*stopped, c.stopped ? 1 : 0) << c.name;
        EXPECT_EQ(asked, c.stopped ? std::vector<std::string>{"s-camp"} : std::vector<std::string>{}) << c.name;
    }
}

}  // namespace
}  // namespace orvane::sync::share_store
