// A share ending here: a member's copy goes with nothing queued for sync, an
// owner keeps the list and its own queued changes go back to personal sync,
// the copies made for the members do not; a
// member learns who ended it; each kind of stopped list stream; a store
// another connection holds reaches the caller as busy.
#include "orvane/sync/share_store/share_stop.hpp"

#include <gtest/gtest.h>

#include "../identity_fixture.hpp"
#include "../write_lock_holder.hpp"
#include "orvane/testing/make_list.hpp"

namespace orvane::sync::share_store {
namespace {

constexpr std::string_view kNow = "2026-01-02T00:00:00+00:00";

struct StopFixture : ::testing::Test {
    testing::IdentityFixture f;

    void SetUp() override { ASSERT_TRUE(f.db.enable_sync_capture()); }

    std::string add_list(const std::string& name) { return orvane::testing::make_list(f.db, name, "#112233")->id.to_string(); }
    base::Uuid add_task(const std::string& list_id, const std::string& title) {
        auto id = *base::Uuid::new_v4();
        domain::Task t;
        t.id = id;
        t.title = title;
        t.list_id = *base::Uuid::parse(list_id);
        t.created_at = t.updated_at = *domain::Timestamp::from_unix(1741608000, 0);
        t.version = 1;
        t.order_key = "0|hzzzzz:";
        auto r = f.db.write_task(id, "#7c8c74", [&](const std::optional<domain::Task>&) {
            return std::optional(db::Database::TaskWrite{t, std::nullopt, std::nullopt});
        });
        EXPECT_TRUE(r && *r);
        return id;
    }
    db::ShareState share(const std::string& stream, const std::string& list, db::ShareRole role) {
        db::ShareState s;
        s.stream_id = stream;
        s.kind = db::ShareKind::list;
        s.local_id = list;
        s.role = role;
        s.owner_id = "olive";
        EXPECT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.insert_share_state(s, "2026-01-01T00:00:00+00:00"));
            const std::vector<db::ShareMember> members{{"olive", "Olive", db::ShareRole::owner, std::nullopt, std::nullopt},
                                                       {"mia", "Mia", db::ShareRole::collaborator, std::nullopt, std::nullopt}};
            std::vector<std::uint8_t> roster{'{', '}'};
            TRY(w.store_share_roster(stream, 1, roster, roster, kNow, members));
            return true;
        }));
        return s;
    }
    std::int64_t outbox() { return f.db.count_outbox_ops().value_or(-1); }
    template <class F>
    auto read(F body) {
        std::optional<std::invoke_result_t<F, db::ShareWork&>> out;
        EXPECT_TRUE(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            out.emplace(body(w));
            return {};
        }));
        return std::move(*out);
    }
    std::string status(const std::string& stream) {
        return read([&](db::ShareWork& w) {
            auto s = w.get_share_state(stream);
            return s && *s ? std::string(db::share_status_text((*s)->status)) : std::string("gone");
        });
    }
};

TEST_F(StopFixture, AMembersCopyGoesWithNothingQueuedAndTheOwnerKeepsTheList) {
    const auto theirs = add_list("Their list");
    const auto task = add_task(theirs, "Their task");
    const auto kept = add_list("Mine");
    add_task(kept, "My task");
    const auto member_share = share("s-member", theirs, db::ShareRole::collaborator);
    const auto before = outbox();
    ASSERT_TRUE(note_share_ended(f.db, member_share, kNow));
    EXPECT_EQ(outbox(), before);  // the removal is nobody's to send
    EXPECT_FALSE(*f.db.get_list(*base::Uuid::parse(theirs)));
    EXPECT_FALSE(*f.db.load_task(task));
    EXPECT_TRUE(*f.db.get_list(*base::Uuid::parse(kept)));
    EXPECT_EQ(status("s-member"), "stopped");
    auto notices = read([](db::ShareWork& w) { return *w.load_share_notices(); });
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, "ended");
    EXPECT_EQ(notices[0].person, "Olive");
    EXPECT_EQ(notices[0].stream_id, "s-member");

    const auto owner_share = share("s-owner", kept, db::ShareRole::owner);
    ASSERT_TRUE(note_share_ended(f.db, owner_share, kNow));
    EXPECT_TRUE(*f.db.get_list(*base::Uuid::parse(kept)));
    EXPECT_EQ(read([](db::ShareWork& w) { return *w.load_share_notices(); }).size(), 1u);  // no notice for the owner
    EXPECT_EQ(status("s-owner"), "stopped");
}

TEST_F(StopFixture, AnOwnersStopGivesBackWhatThisComputerWroteAndTheListWholeNotTheCopiesForTheMembers) {
    const auto shelf = add_list("Shelf");
    std::vector<base::Uuid> tasks;
    for (int i = 0; i < 3; ++i) tasks.push_back(add_task(shelf, "Box " + std::to_string(i)));
    // What was written so far reached the server.
    auto written = f.db.outbox_batch(std::nullopt, 100000);
    ASSERT_TRUE(written);
    ASSERT_TRUE(f.db.acknowledge_pushed_ops(*written));
    ASSERT_EQ(outbox(), 0);
    const auto owned = share("s-own", shelf, db::ShareRole::owner);
    // Everything again for the members, as when this computer took the share up.
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.requeue_content(db::ShareStreamContent{db::ShareKind::list, shelf, "s-own"}, db::RequeueClock::floor));
        return true;
    }));
    ASSERT_GT(outbox(), 10);
    // And one edit made here while the share was live.
    auto renamed = f.db.write_task(tasks[1], "#7c8c74", [&](const std::optional<domain::Task>& live) {
        auto t = *live;
        t.title = "Box 1, taped";
        return std::optional(db::Database::TaskWrite{t, std::nullopt, std::nullopt});
    });
    ASSERT_TRUE(renamed && *renamed);

    ASSERT_TRUE(end_share_locally(f.db, owned, kNow));
    auto back = f.db.outbox_batch(std::nullopt, 100000);
    ASSERT_TRUE(back);
    // The edit and the list's items whole at the floor clock, and no copy of
    // a field's value the server holds; a field never sent at all (a new
    // task's status) is sent after all.
    std::vector<std::string> titles;
    std::size_t whole = 0;
    for (const auto& op : *back) {
        EXPECT_FALSE(op.stream_id);
        if (!op.field) {
            EXPECT_TRUE(op.hlc.starts_with("1:0000")) << op.hlc;
            ++whole;
        } else if (op.field == std::optional<std::string>("title")) {
            titles.push_back(op.entity_id + " " + op.val.dump());
        } else {
            EXPECT_EQ(op.field, std::optional<std::string>("status")) << op.entity_id;
        }
    }
    EXPECT_EQ(titles, std::vector<std::string>{tasks[1].to_string() + " \"Box 1, taped\""});
    EXPECT_EQ(whole, 1 + tasks.size());
    EXPECT_LE(back->size(), 2 + 2 * tasks.size());
    EXPECT_EQ(outbox(), static_cast<std::int64_t>(back->size()));  // nothing left on the stream
}

TEST_F(StopFixture, NewMembersOfANewerRosterAreNoticedOnce) {
    const auto list = add_list("Shared");
    const auto s = share("s-join", list, db::ShareRole::owner);
    auto someone = vault::public_identity_of(*vault::generate_identity());
    vault::Roster before;
    before.members = {{"ann", vault::RosterRole::viewer, std::nullopt, someone}};
    vault::Roster after = before;
    after.members.push_back({"bob", vault::RosterRole::collaborator, std::nullopt, someone});
    const std::map<std::string, std::string> names{{"bob", "Bob"}};
    const auto noted = [&](const std::optional<vault::Roster>& was) {
        bool told = false;
        EXPECT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            told = TRY(note_members_joined(w, s, was, after, names, kNow));
            return true;
        }));
        return told;
    };
    EXPECT_EQ(noted(after), false);
    EXPECT_EQ(noted(before), true);
    auto notices = read([](db::ShareWork& w) { return *w.load_share_notices(); });
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ((std::tuple{notices[0].kind, notices[0].person, notices[0].user_id, notices[0].name}),
              (std::tuple{std::string("joined"), std::string("Bob"), std::optional<std::string>("bob"),
                          std::string("Shared")}));
    // Without an earlier roster everyone is new; a name nobody knows is empty.
    EXPECT_EQ(noted(std::nullopt), true);
    notices = read([](db::ShareWork& w) { return *w.load_share_notices(); });
    ASSERT_EQ(notices.size(), 2u);  // Bob's notice is replaced, Ann's is new
    EXPECT_TRUE(std::ranges::any_of(notices, [](const auto& n) { return n.user_id == "ann" && n.person.empty(); }));
}

TEST_F(StopFixture, EachKindOfStoppedListStream) {
    struct Case {
        StopKind kind;
        const char* row_after;
        bool private_after;
        bool queued_to_start;
    };
    const Case cases[] = {
        {StopKind::stop, "stopped", false, false},
        {StopKind::stop_and_drop, "gone", false, false},
        {StopKind::drop_and_queue, "gone", false, true},
        {StopKind::keep_private, "stopped", true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto list = add_list("List " + std::to_string(n));
        const std::string stream = "s" + std::to_string(n++);
        share(stream, list, db::ShareRole::owner);
        // An older stop goes back at the floor clock, a fresh one at a new clock.
        const bool floor = c.kind == StopKind::stop_and_drop;
        auto ops = apply_stream_stop(f.db, stream, list, c.kind, kNow,
                                     floor ? db::RequeueClock::floor : db::RequeueClock::next);
        ASSERT_TRUE(ops) << stream;
        auto queued = f.db.outbox_batch(std::nullopt, 100000);
        ASSERT_TRUE(queued);
        std::vector<std::string> list_clocks;
        for (const auto& op : *queued)
            if (op.entity == "list" && op.entity_id == list && !op.field && !op.stream_id) list_clocks.push_back(op.hlc);
        EXPECT_EQ(*ops, 1) << stream;  // the list: it has no tasks
        ASSERT_EQ(list_clocks.size(), 1u) << stream;
        EXPECT_EQ(list_clocks[0].starts_with("1:0000"), floor) << list_clocks[0];
        EXPECT_EQ(status(stream), c.row_after) << stream;
        EXPECT_EQ((*f.db.get_list(*base::Uuid::parse(list)))->is_private, c.private_after) << stream;
        auto to_start = read([](db::ShareWork& w) { return *w.load_list_id_set(db::kListsToStart); });
        EXPECT_EQ(to_start.contains(list), c.queued_to_start) << stream;
        const auto stopped = nlohmann::json::parse(f.db.get_meta("share_stopped_lists").value().value_or("{}"));
        // Only a list kept private keeps its stop entry, holding its privacy clock.
        EXPECT_EQ(stopped.contains(list), c.kind == StopKind::keep_private) << stream;
        if (c.kind == StopKind::keep_private) {
            EXPECT_TRUE(stopped[list].is_string() && !stopped[list].get<std::string>().empty());
        }
    }
}

// The engine tries a busy cycle again only if the share code keeps the kind.
TEST_F(StopFixture, AStoreAnotherConnectionHoldsReachesTheCallerAsBusy) {
    const auto s = share("s-busy", add_list("Held"), db::ShareRole::owner);
    db::Database other = f.open_db();
    testing::WriteLockHolder holder(other);
    auto ended = end_share_locally(f.db, s, kNow);
    holder.let_go();
    ASSERT_FALSE(ended);
    EXPECT_TRUE(ended.error().store_busy()) << ended.error().store_text();
    EXPECT_EQ(status("s-busy"), "active");
}

}  // namespace
}  // namespace orvane::sync::share_store
