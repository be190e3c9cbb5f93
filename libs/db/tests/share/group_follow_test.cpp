// A list moved between groups by the user or by an agent: the queue of lists
// moved by agents, the privacy a list took to leave a share, and the queued
// lists that no longer qualify to join their group's share; a shared group's
// delete, which ends its share.
#include "orvane/db/store/agent_list_work.hpp"
#include "share_fixture.hpp"

namespace orvane::db::testing {
namespace {

// Moves one list into and out of one group, as the user or as an agent, and checks what each move
// leaves in the database. The state under test is shared: the list's is_private flag, the
// share_state rows, the outbox, and the meta entries for stopped lists, lists moved by agents and
// lists to start. The tests write this state partly through ShareWork and partly with plain SQL,
// then read it back. Table tests run all their cases on one database, so each case first clears
// what the one before it left.
class GroupFollowTest : public ShareDbTest {
protected:
    void SetUp() override {
        ShareDbTest::SetUp();
        // Capture is on before the list and the group are made, since the tests read outbox and
        // field_clocks rows that recorded writes leave.
        ASSERT_TRUE(db->enable_sync_capture());
        l = list("Groceries");
        auto g = db->create_list_group("Home", {});
        ASSERT_TRUE(g);
        group = g->id;
        lid = *base::Uuid::parse(l);
    }
    // The caller picks the actor by the handle it passes: *db moves as the user, agent() as the
    // helper agent. A null target takes the list out of its group. A failed ASSERT here returns
    // from this helper only, so the test goes on and may report more failures.
    void move(const Database& as, std::optional<base::Uuid> to) {
        const base::Uuid ids[] = {lid};
        auto r = as.set_lists_group(ids, to);
        ASSERT_TRUE(r) << to_string(r.error());
    }
    Database agent() const { return db->acting_as(agent_actor("helper")); }
    std::set<std::string> by_agent() {
        return read<std::set<std::string>>([](ShareWork& w) { return w.load_list_id_set(kListsByAgent); });
    }
    std::string l;
    base::Uuid lid;
    base::Uuid group;
};

TEST_F(GroupFollowTest, AUserMoveMakesAListPrivateSinceItsStopPublicAgain) {
    work([&](ShareWork& w) { return w.stop_list_by_privacy(l); });
    const std::string clock = text("SELECT hlc FROM field_clocks WHERE entity = 'list' AND field = 'is_private'");
    // The entry maps the list's id to the very clock that is_private got from the stop, which ties
    // the entry to that one write.
    EXPECT_EQ(meta("share_stopped_lists"), R"({")" + l + R"(":")" + clock + R"("})");
    EXPECT_TRUE(read<bool>([&](ShareWork& w) { return w.still_private_since_stop(l); }));

    // The agent's move keeps it private and its entry in place.
    move(agent(), group);
    EXPECT_EQ(count("SELECT is_private FROM lists WHERE id = '" + l + "'"), 1);
    EXPECT_TRUE(read<bool>([&](ShareWork& w) { return w.still_private_since_stop(l); }));
    EXPECT_EQ(by_agent(), std::set<std::string>{l});

    // Emptied so that the checks below see only what the user's move records.
    run("DELETE FROM outbox");
    move(*db, std::nullopt);
    EXPECT_EQ(count("SELECT is_private FROM lists WHERE id = '" + l + "'"), 0);
    EXPECT_EQ(meta("share_stopped_lists"), "{}");
    EXPECT_TRUE(by_agent().empty());
    // Both changes are recorded together, under one clock.
    EXPECT_EQ(text("SELECT group_concat(field, ',') FROM (SELECT field FROM outbox ORDER BY field)"),
              "group_id,is_private");
    EXPECT_EQ(count("SELECT count(DISTINCT hlc) FROM outbox"), 1);
}

TEST_F(GroupFollowTest, AnAgentMoveQueuesTheListUnlessItLandsInARunningShare) {
    // Each case puts the list on one side of the move, adds shares and a queue entry, then moves
    // it as an agent. Only a running share that this account owns takes the list off the queue:
    // "active" and "pending_key" both turn queued_before true into false, while a collaborator's
    // or a stopped share ends with the list queued.
    const struct {
        const char* name;
        std::optional<ShareState> group_share;  // of `group`
        std::optional<std::string> own_share_status;
        bool into_group;
        // An undoing move leaves the queue as it was: the same move into an owned, active share
        // that clears the entry in the case before keeps it here.
        bool undoing;
        bool queued_before;
        bool queued_after;
    } cases[] = {
        {"into an unshared group", std::nullopt, std::nullopt, true, false, false, true},
        {"into a group this account shares", share_row("g", "group", "", ShareRole::owner), std::nullopt, true, false,
         true, false},
        {"the same while undoing", share_row("g", "group", "", ShareRole::owner), std::nullopt, true, true, true,
         true},
        {"into a group awaiting its key", share_row("g", "group", "", ShareRole::owner, "pending_key"), std::nullopt,
         true, false, true, false},
        {"into someone else's group", share_row("g", "group", "", ShareRole::collaborator), std::nullopt, true,
         false, false, true},
        {"into a stopped group share", share_row("g", "group", "", ShareRole::owner, "stopped"), std::nullopt, true,
         false, false, true},
        {"out of groups with a running share", std::nullopt, "active", false, false, false, false},
        {"out of groups with a share waiting", std::nullopt, "pending_key", false, false, true, true},
        {"out of groups with a stopped share", std::nullopt, "stopped", false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old shares go before the starting move, so that move meets no share from the
        // previous case.
        run("DELETE FROM share_state; DELETE FROM meta WHERE key LIKE 'share_%'");
        // Start from the other side of the move.
        move(*db, c.into_group ? std::nullopt : std::optional(group));
        if (c.group_share) {
            auto s = *c.group_share;
            // The table leaves local_id empty; the row counts as this group's share only once it
            // names the group.
            s.local_id = group.to_string();
            add_share(s);
        }
        // A running share of the list's own leaves the queue alone when the list leaves its group:
        // false stays false for "active" and true stays true for "pending_key". With "stopped" the
        // list is queued.
        if (c.own_share_status) add_share(share_row("own", "list", l, ShareRole::owner, *c.own_share_status));
        // Written after the starting move, because a user's move takes the list off this queue.
        if (c.queued_before) set_meta_text(kListsByAgent, R"([")" + l + R"("])");
        move(c.undoing ? agent().undoing_agent_action() : agent(), c.into_group ? std::optional(group) : std::nullopt);
        EXPECT_EQ(by_agent().contains(l), c.queued_after);
    }
}

TEST_F(GroupFollowTest, StopEntriesStayOnTheAgentPathAndGoOnTheUserPath) {
    // Raw JSON values, quotes included, pasted into the object after the list's id. They give
    // {"id":null}, {"id":""} and {"id":"read"}, none of which holds a clock.
    const char* entries[] = {"null", "\"\"", "\"read\""};
    for (const char* e : entries) {
        for (const bool by_agent_move : {true, false}) {
            SCOPED_TRACE(std::string(e) + (by_agent_move ? " agent" : " user"));
            run("DELETE FROM share_state");
            // The list starts outside the group, and its old share and entry are added only
            // afterwards, since a user's move would clear them.
            move(*db, std::nullopt);
            add_share(share_row("old", "list", l, ShareRole::collaborator, "left"));
            set_meta_text("share_stopped_lists", R"({")" + l + R"(":)" + e + "}");
            move(by_agent_move ? agent() : *db, group);
            // Both sides are booleans: the object must be empty after the user's move and must not
            // be empty after the agent's.
            EXPECT_EQ(meta("share_stopped_lists") == "{}", !by_agent_move);
            // The row of the share that was left goes with the user's move and stays with the
            // agent's.
            EXPECT_EQ(count("SELECT count(*) FROM share_state"), by_agent_move ? 1 : 0);
        }
    }
}

TEST_F(GroupFollowTest, QueuedListsThatNoLongerQualifyArePruned) {
    const struct {
        const char* name;
        // SQL run after the list is queued and before the prune, so each case breaks one condition
        // that held when the list was added.
        const char* setup;
        bool kept;
    } cases[] = {
        {"qualifies", "", true},
        {"made private", "UPDATE lists SET is_private = 1 WHERE name = 'Groceries'", false},
        {"deleted", "UPDATE lists SET is_deleted = 1 WHERE name = 'Groceries'", false},
        {"has its own share", "INSERT INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, "
                              "created_at, updated_at) SELECT 'own', 'list', id, 'owner', 'o', x'00', 't', 't' FROM "
                              "lists WHERE name = 'Groceries'",
         false},
        {"group share not owned", "UPDATE share_state SET role = 'viewer'", false},
        {"group share stopped", "UPDATE share_state SET status = 'stopped'", false},
        {"moved out of the group", "UPDATE lists SET group_id = NULL WHERE name = 'Groceries'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets only the list's flags and the shares. The group is put back by the move below,
        // which matters for a case that follows one that cleared group_id.
        run("DELETE FROM share_state; UPDATE lists SET is_private = 0, is_deleted = 0 WHERE name = 'Groceries'");
        move(*db, group);
        add_share(share_row("g", "group", group.to_string(), ShareRole::owner));
        // The second id has no row in lists, so it must be pruned in every case, also in the one
        // where the real list qualifies.
        const std::string queued[] = {l, "no-such-list"};
        work([&](ShareWork& w) { return w.add_lists_to_start(queued); });
        run(c.setup);
        work([](ShareWork& w) { return w.prune_lists_to_start(); });
        EXPECT_EQ(meta(kListsToStart), c.kept ? R"([")" + l + R"("])" : "[]");
    }
    // Sharing the group takes its lists out of the agent queue into the start queue.
    run("DELETE FROM share_state; UPDATE lists SET is_private = 0, is_deleted = 0, group_id = '" + group.to_string() +
        "' WHERE name = 'Groceries'");
    // The id "a" belongs to no list of the group. It must stay in the agent queue when the group
    // is shared, which shows that the queue is filtered and not emptied.
    set_meta_text(kListsByAgent, R"(["a",")" + l + R"("])");
    set_meta_text(kListsToStart, "[]");
    work([&](ShareWork& w) -> DbResult<void> {
        const bool made = TRY(w.adopt_group_stream(share_row("g2", "group", group.to_string(), ShareRole::owner), kT0));
        EXPECT_TRUE(made);
        return {};
    });
    EXPECT_EQ(meta(kListsByAgent), R"(["a"])");
    EXPECT_EQ(meta(kListsToStart), R"([")" + l + R"("])");
}

TEST_F(GroupFollowTest, PlacementClockIsTheNewestReadableOne) {
    // The newer of the group_id and is_private clocks wins, and one that can't be read is passed
    // over. 7:0001:n beats 7:0000:zz because the middle part is compared before the last, though
    // zz sorts after n. With two unreadable clocks there is no result.
    const struct {
        const char* group_clock;
        const char* private_clock;
        std::optional<std::string> want;
    } cases[] = {
        {"bad", "5:0000:n", "5:0000:n"},
        {"7:0001:n", "7:0000:zz", "7:0001:n"},
        {"bad", "worse", std::nullopt},
    };
    for (const auto& c : cases) {
        // Recorded clocks of the list and those of the previous case would collide with the
        // insert, as entity, id and field are unique together.
        run("DELETE FROM field_clocks WHERE entity = 'list'");
        run("INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('list', '" + l + "', 'group_id', '" +
            c.group_clock + "'), ('list', '" + l + "', 'is_private', '" + c.private_clock + "')");
        const auto got = read<std::optional<domain::Hlc>>([&](ShareWork& w) { return w.list_placement_clock(l); });
        EXPECT_EQ(got ? std::optional(domain::write_hlc(*got)) : std::nullopt, c.want) << c.group_clock;
    }
}

TEST_F(GroupFollowTest, AdoptingAStreamClearsWhatTheOldShareLeft) {
    // Three leftovers are set up: the privacy with its entry, a stopped share row and a place in
    // the agent queue. Adopting the new stream must clear them all in one unit of work.
    work([&](ShareWork& w) { return w.stop_list_by_privacy(l); });
    add_share(share_row("old", "list", l, ShareRole::owner, "stopped"));
    set_meta_text(kListsByAgent, R"([")" + l + R"("])");
    work([&](ShareWork& w) -> DbResult<void> {
        const auto adopted = TRY(w.adopt_stream(share_row("new", "list", l, ShareRole::owner), std::nullopt, kT0));
        EXPECT_TRUE(adopted && adopted->adopted);
        return {};
    });
    EXPECT_EQ(count("SELECT is_private FROM lists WHERE id = '" + l + "'"), 0);
    EXPECT_EQ(meta("share_stopped_lists"), "{}");
    EXPECT_EQ(meta(kListsByAgent), "[]");
    EXPECT_EQ(text("SELECT group_concat(stream_id) FROM share_state"), "new");

    // A privacy choice from the share sheet restamps without changing the row.
    run("DELETE FROM outbox");
    // The list is already public, so the row can't show this call. What shows is one recorded
    // is_private=0 with a new clock, the same in the outbox and in field_clocks.
    work([&](ShareWork& w) { return w.reset_list_share_marks(l, true); });
    EXPECT_EQ(text("SELECT field || '=' || value_json FROM outbox"), "is_private=0");
    EXPECT_EQ(text("SELECT hlc FROM outbox"),
              text("SELECT hlc FROM field_clocks WHERE entity = 'list' AND field = 'is_private'"));
    // Recorded writes are refused in a read.
    auto r = db->share_read([&](ShareWork& w) { return w.stop_list_by_privacy(l); });
    EXPECT_FALSE(r);
}

TEST_F(GroupFollowTest, ADeletedSharedGroupsShareEndsThoughTheGroupIsRestored) {
    const auto ends = [&](std::string_view stream) {
        // A failed call is reported by the EXPECT and then answered as false, so the lambda never
        // reads a missing value.
        auto r = db->group_share_ends(group, stream);
        EXPECT_TRUE(r) << to_string(r.error());
        return r && *r;
    };
    const auto restore = [&] {
        auto r = db->agent_work(std::nullopt, [&](AgentWork& w) -> DbResult<bool> {
            TRY(AgentListWork(w).restore_group(group, {}));
            return true;
        });
        ASSERT_TRUE(r) << to_string(r.error());
    };
    // Counts operations that carry the whole group (no field) on the account's own stream (no
    // stream id), split by the is_deleted value inside their JSON.
    const auto whole_ops = [&](int deleted) {
        return count("SELECT count(*) FROM outbox WHERE entity = 'list_group' AND field IS NULL AND stream_id IS NULL "
                     "AND json_extract(value_json, '$.is_deleted') = " + std::to_string(deleted));
    };
    // Not shared: the share of a deleted group ends, of a restored one not; the delete goes out as usual.
    ASSERT_TRUE(db->remove_list_group(group));
    EXPECT_TRUE(ends("g"));
    restore();
    EXPECT_FALSE(ends("g"));
    // The counts can't be negative, so a sum of zero means neither the delete nor the restore was
    // queued whole.
    EXPECT_EQ(whole_ops(1) + whole_ops(0), 0);

    // Shared: the delete and a restore before the share ended also go to the account's own stream whole,
    // and the restored group stays unshared.
    add_share(share_row("g", "group", group.to_string(), ShareRole::owner));
    ASSERT_TRUE(db->remove_list_group(group));
    EXPECT_EQ(whole_ops(1), 1);
    restore();
    EXPECT_EQ(whole_ops(0), 1);
    // The end sticks to the stream that was shared when the group was deleted: "g" stays ended
    // after the restore, while "g2" is not touched by it.
    EXPECT_TRUE(ends("g"));
    EXPECT_FALSE(ends("g2"));  // a later share of it is its own

    // Purged with its tombstone kept.
    run("DELETE FROM list_groups; INSERT INTO field_clocks (entity, entity_id, field, hlc) SELECT 'list_group', '" +
        group.to_string() + "', 'deleted', 'x'");
    EXPECT_TRUE(ends("g2"));
}

}  // namespace
}  // namespace orvane::db::testing
