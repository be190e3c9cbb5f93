// Whole pulled pages: skips and their counters, a refused operation rolled
// back alone and kept, far-ahead replays, the cursor, the read-again mark,
// and text conflicts kept for the user.
#include <map>
#include <set>

#include <sqlite3.h>

#include "db_internals.hpp"
#include "sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

// Most tests keep their row under T. T2 stands for a second task where a row must be created,
// refused or missed independently of T.
const std::string T = "11111111-1111-4111-8111-111111111111";
const std::string T2 = "55555555-5555-4555-8555-555555555555";

using PullBatchTest = SyncDbTest;

TEST_F(PullBatchTest, SkippedOperationsAreCountedByCause) {
    auto bad = field_op("task", T, "title", "x", "not a clock");
    auto kind = field_op("widget", T, "title", "x", at(0));
    auto snap = snapshot_op("task", T, "not an object", at(1));
    // The unreadable clock alone gives bad_clock 1. The unknown entity "widget" and the snapshot
    // whose value is a string instead of an object share one counter, so unknown_field is 2.
    auto r = pull({bad, kind, snap});
    // Every other count stays 0 and nothing changed.
    EXPECT_EQ(r, (ApplyReport{.unknown_field = 2, .bad_clock = 1}));
}

// The refused operation sits between two good ones on purpose. A rollback that reached too far
// would lose "kept", and a page that stopped at the refusal would lose "today".
TEST_F(PullBatchTest, ARefusedOperationIsRolledBackAloneAndKept) {
    auto first = field_op("task", T, "title", "kept", at(0));
    auto refused = field_op("task", T2, "title", nullptr, at(1));  // NOT NULL column
    auto after = field_op("task", T, "horizon", "today", at(2));
    auto r = pull({first, refused, after});
    EXPECT_EQ(r, (ApplyReport{.applied = 2, .refused = 1, .changed = true}));
    // The refused operation's placeholder went with it.
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE id = '" + T2 + "'"), 0);
    EXPECT_EQ(text("SELECT title || '|' || horizon FROM tasks"), "kept|today");
    EXPECT_EQ(count("SELECT count(*) FROM sync_refused_ops"), 1);
    // The kept row is found by the operation's own id, so this shows which operation was stored
    // and not merely that one was.
    EXPECT_EQ(text("SELECT op_id FROM sync_refused_ops"), refused.op_id);

    // Tried again: still refused, still kept, nothing else moves.
    auto again = db->retry_refused_ops(kNow);
    ASSERT_TRUE(again) << to_string(again.error());
    // A refused retry is a successful call that reports refused = 1. The row has to stay, because
    // it is what the next retry works from.
    EXPECT_EQ(again->refused, 1u);
    EXPECT_EQ(count("SELECT count(*) FROM sync_refused_ops"), 1);
    // Once the database takes it, it leaves the table.
    run("UPDATE sync_refused_ops SET op_json = json_set(op_json, '$.val', 'fixed')");
    // The retry reads the operation back from op_json: the value edited there a moment ago is the
    // one that ends up in the title. Since the first attempt left no row for T2, this retry also
    // has to create the task.
    again = db->retry_refused_ops(kNow);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->applied, 1u);
    EXPECT_EQ(count("SELECT count(*) FROM sync_refused_ops"), 0);
    EXPECT_EQ(text("SELECT title FROM tasks WHERE id = '" + T2 + "'"), "fixed");
}

TEST_F(PullBatchTest, InALongPageOnlyTheRefusedOperationsAreLeftOut) {
    // Refusals at the start, inside and at the end of a page longer than the
    // merge groups; a far-ahead operation just before one, in the same group,
    // is still taken as first seen.
    const std::set<int> refused = {0, 17, 39};
    // Operation 16 comes directly before refused operation 17, so undoing 17 must also cope with
    // the clamp record that 16 has just written.
    constexpr int kFarAhead = 16;
    std::vector<RemoteOp> page;
    for (int i = 0; i < 40; ++i) {
        char id[40];
        // The index is padded to twelve digits and fills the last group of the id, so each
        // operation names its own task. The text is 36 characters long and fits the buffer with
        // its terminator.
        std::snprintf(id, sizeof id, "40000000-0000-4000-8000-%012d", i);
        // Clock offsets are in milliseconds. Operation 16 lies an hour ahead, far past the 300'000
        // that a later test shows is still accepted as normal, while the others are 0 to 39 ms
        // from the base.
        const std::int64_t offset = i == kFarAhead ? 3'600'000 : i;
        page.push_back(field_op("task", id, "title",
                                refused.contains(i) ? nlohmann::json() : nlohmann::json("t" + std::to_string(i)),
                                at(offset)));
    }
    auto r = pull(page);
    // 40 operations less the refusals at 0, 17 and 39 leave 37, and each applied one creates its
    // own task.
    EXPECT_EQ(r.applied, 37u);
    EXPECT_EQ(r.refused, 3u);
    // If a clamp record of operation 16 outlived a rollback of its group, a second attempt would
    // take 16 for a replay and count it here, and the task "t16" would be missing.
    EXPECT_EQ(r.clamped_again, 0u);
    EXPECT_EQ(count("SELECT count(*) FROM tasks"), 37);
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE title = 't16'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sync_clamped_ops"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sync_refused_ops WHERE op_id IN ('" + page[0].op_id + "', '" +
                    page[17].op_id + "', '" + page[39].op_id + "')"),
              3);
}

// A long page holds the write lock a few hundred operations at a time, so
// that a save waiting behind it gets in between.
TEST_F(PullBatchTest, ALongPageIsMergedInUnitsThatKeepAClocksOperationsTogether) {
    // With a fixed unit size, 1200 operations make three commits only if a unit holds 400 to 599
    // of them. In the last case operations 400 to 999 share one clock, so the first unit cannot
    // end inside that run and stretches to the page's end: 1000 operations, one commit.
    const struct {
        const char* name;
        int ops;
        int shared_from;  // from here on the operations share one clock; -1: none do
        int units;
    } cases[] = {
        {"a short page", 40, -1, 1},
        {"each operation its own clock", 1200, -1, 3},
        {"one clock from before the first unit's end to the page's end", 1000, 400, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows and clocks of the case before are removed so that the task count below belongs to
        // this case alone.
        run("DELETE FROM tasks; DELETE FROM field_clocks");
        ++n;
        std::vector<RemoteOp> page;
        for (int i = 0; i < c.ops; ++i) {
            char id[40];
            // The case number goes into the first group of the id, so no two cases name the same
            // task.
            std::snprintf(id, sizeof id, "6000000%d-0000-4000-8000-%012d", n, i);
            const bool shared = c.shared_from >= 0 && i >= c.shared_from;
            page.push_back(field_op("task", id, "title", "t" + std::to_string(i), at(shared ? c.shared_from : i)));
        }
        int commits = 0;
        {
            // The next lending gives this connection back: the pool lends the last one returned.
            auto conn = connection();
            // The lambda captures nothing, as a C callback requires, so the counter travels
            // through the user pointer; its n is that pointer and not the case number. It returns
            // 0 because any other value makes SQLite turn the commit into a rollback.
            sqlite3_commit_hook(conn.get().handle(), [](void* n) { return ++*static_cast<int*>(n), 0; }, &commits);
        }
        // The cursor is set five past the last operation's seq, so the check below can tell the
        // caller's cursor from one derived from the operations.
        const std::int64_t cursor = page.back().seq + 5;
        auto r = db->apply_own_pull(page, cursor, kNow);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->applied, static_cast<std::uint64_t>(c.ops));
        EXPECT_EQ(commits, c.units);
        EXPECT_EQ(count("SELECT count(*) FROM tasks"), c.ops);
        EXPECT_EQ(text("SELECT value FROM meta WHERE key = 'sync_cursor'"), std::to_string(cursor));
        // The hook still points at this iteration's commits, so it has to be removed before that
        // variable goes out of scope and the connection is used again.
        auto conn = connection();
        sqlite3_commit_hook(conn.get().handle(), nullptr, nullptr);
    }
}

// The window is 300'000 ms, five minutes, and its edge still counts as inside. One clock beyond it
// is enough to record the operation, whether that is the operation's own or one in fc. The first
// sighting is applied either way; only a second one is skipped.
TEST_F(PullBatchTest, AFarAheadOperationThatComesAgainIsSkipped) {
    const struct {
        const char* name;
        std::int64_t own_offset;
        std::int64_t fc_offset;
        bool ahead;
    } cases[] = {
        {"own clock ahead", 300'001, 0, true},
        {"a field clock ahead", 0, 300'001, true},
        {"just inside the window", 300'000, 300'000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        run("DELETE FROM sync_clamped_ops; DELETE FROM tasks; DELETE FROM field_clocks; DELETE FROM meta WHERE key = "
            "'sync_cursor'");
        auto op = snapshot_op("task", T, {{"title", "ahead"}}, at(c.own_offset));
        op.fc = std::map<std::string, std::string>{{"title", at(c.fc_offset)}};
        auto r = pull({op});
        EXPECT_EQ(r.applied, 1u);
        EXPECT_EQ(count("SELECT count(*) FROM sync_clamped_ops"), c.ahead ? 1 : 0);
        auto replay = op;
        // A replay is the same operation, with the same op_id, arriving under a later seq.
        replay.seq += 1000;
        r = pull({replay});
        EXPECT_EQ(r.clamped_again, c.ahead ? 1u : 0u);
        // A re-read (at or below the mark) is never taken for a replay.
        run("INSERT OR REPLACE INTO meta (key, value) VALUES ('sync_read_again_until', '999999')");
        // The re-read keeps the op_id and seq of the recorded operation but becomes a plain
        // day_mark write, a field that re-reads do take. The op_id is thus known as clamped, and
        // only the mark keeps it from being counted as a replay.
        auto reread = op;
        reread.f = "day_mark";
        reread.val = "2023-11-14";
        reread.fc.reset();
        r = pull({reread});
        EXPECT_EQ(r.clamped_again, 0u);
        // Without this the next case's first pull would run as a re-read and its title would be
        // ignored.
        run("DELETE FROM meta WHERE key = 'sync_read_again_until'");
    }
}

TEST_F(PullBatchTest, ClampRecordsExpireAfterThirtyDays) {
    auto op = field_op("task", T, "title", "ahead", at(400'000));
    pull({op});
    // 2'592'000'000 ms is thirty days. Adding the operation's own lead of 400'000 and one more
    // puts the second pull past the limit whether the days are counted from arrival or from the
    // operation's clock.
    const std::int64_t later = kNow + 400'000 + 2'592'000'000 + 1;
    auto replay = op;
    replay.seq += 1000;
    auto r = pull({replay}, later);
    EXPECT_EQ(r.clamped_again, 0u);
}

TEST_F(PullBatchTest, ANewerPayloadVersionRefusesThePageWhole) {
    auto ok = field_op("task", T, "title", "x", at(0));
    auto newer = field_op("task", T, "horizon", "today", at(1));
    newer.v = 2;
    std::vector<RemoteOp> page{ok, newer};
    // The call is made directly because the error itself is examined. The valid operation comes
    // first, so an empty tasks table shows that it was not applied ahead of the refusal.
    auto r = db->apply_own_pull(page, 900, kNow);
    ASSERT_FALSE(r);
    ASSERT_TRUE(std::holds_alternative<OpTooNew>(r.error()));
    EXPECT_EQ(std::get<OpTooNew>(r.error()).version, 2);
    EXPECT_EQ(count("SELECT count(*) FROM tasks"), 0);
    // The cursor stays at 0 instead of 900, so the page has not been passed over. A missing row
    // would read "-".
    EXPECT_EQ(text("SELECT coalesce((SELECT value FROM meta WHERE key = 'sync_cursor'), '-')"), "0");
}

// The mark goes once the cursor reaches it, equality included: 350 leaves a mark of 400 in place
// and 400 removes it. A mark of "0" is left alone even at cursor 500.
TEST_F(PullBatchTest, TheCursorNeverMovesBackAndTheMarkClearsWhenReached) {
    const struct {
        std::string mark;
        std::int64_t cursor;
        bool mark_left;
    } cases[] = {{"400", 350, true}, {"400", 400, false}, {"0", 500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark + " at " + std::to_string(c.cursor));
        run("INSERT OR REPLACE INTO meta (key, value) VALUES ('sync_cursor', '100'), ('sync_read_again_until', '" +
            c.mark + "')");
        // An empty page still moves the cursor, so these cases need no operations.
        std::vector<RemoteOp> none;
        ASSERT_TRUE(db->apply_own_pull(none, c.cursor, kNow));
        EXPECT_EQ(count("SELECT count(*) FROM meta WHERE key = 'sync_read_again_until'"), c.mark_left ? 1 : 0);
        EXPECT_EQ(text("SELECT value FROM meta WHERE key = 'sync_cursor'"), std::to_string(c.cursor));
    }
    // The last case left the cursor at 500. A lower one is not an error: the call succeeds and the
    // stored value stays.
    std::vector<RemoteOp> none;
    ASSERT_TRUE(db->apply_own_pull(none, 300, kNow));
    EXPECT_EQ(text("SELECT value FROM meta WHERE key = 'sync_cursor'"), "500");
}

TEST_F(PullBatchTest, AReReadKeepsOnlyTheAddedTaskFields) {
    pull({field_op("task", T, "title", "here", at(0))});
    run("INSERT OR REPLACE INTO meta (key, value) VALUES ('sync_read_again_until', '1000000')");
    auto title = field_op("task", T, "title", "re-read", at(10));
    auto mark = field_op("task", T, "day_mark", "2023-11-14", at(10));
    auto missing = field_op("task", T2, "day_mark", "2023-11-14", at(10));
    auto list = field_op("list", "66666666-6666-4666-8666-666666666666", "name", "x", at(10));
    auto snap = snapshot_op("task", T, {{"title", "snap"}, {"series_mark", "s1"}}, at(11));
    // Two of the five are applied: day_mark on T, and the snapshot for its series_mark only. Both
    // titles are dropped despite their newer clocks, the write to T2 creates no task, and the list
    // is ignored.
    auto r = pull({title, mark, missing, list, snap});
    EXPECT_EQ(r.applied, 2u);
    EXPECT_EQ(text("SELECT title || '|' || day_mark || '|' || series_mark FROM tasks"), "here|2023-11-14|s1");
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE id = '66666666-6666-4666-8666-666666666666'"), 0);
}

TEST_F(PullBatchTest, ConcurrentTitleEditsKeepBothTexts) {
    pull({field_op("task", T, "description", "notes", at(0, 0, "bb"), "bb"),
          field_op("task", T, "title", "base", at(0, 0, "bb"), "bb")});
    // This computer edits the title; the edit is not pushed yet.
    const auto mine = at(5, 0, node());
    // Writing the row and its clock by hand imitates a local edit. The base_hlc is left as the
    // pull set it, and a clock beyond its base is what marks the title as not yet shared.
    run("UPDATE tasks SET title = 'mine'; UPDATE field_clocks SET hlc = '" + mine + "' WHERE field = 'title'");

    const struct {
        const char* name;
        std::optional<std::string> base;
        std::int64_t conflicts;
    } cases[] = {{"the sender had seen the local title", mine, 0}, {"a concurrent edit", std::nullopt, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto op = field_op("task", T, "title", "theirs", at(9, 0, "cc"), "cc");
        // The field b carries the clock of the title the sender had seen. Set to the local edit's
        // clock it makes the new title a plain successor; left empty it makes the two edits
        // concurrent.
        op.b = c.base;
        // The first case overwrites the title, so the local edit is put back for the second. The
        // incoming clock, 9 against 5, wins in both.
        run("UPDATE tasks SET title = 'mine'; UPDATE field_clocks SET hlc = '" + mine + "' WHERE field = 'title'");
        auto r = pull({op});
        EXPECT_EQ(r.conflicts, static_cast<std::uint64_t>(c.conflicts));
        EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts"), c.conflicts);
    }
    EXPECT_EQ(text("SELECT local_title || '|' || remote_title || '|' || local_notes || '|' || remote_notes || '|' || "
                   "remote_device_id FROM sync_conflicts"),
              "mine|theirs|notes|notes|cc");
    // The row takes the newer title, so the conflict record is the only place where "mine"
    // survives.
    EXPECT_EQ(text("SELECT title FROM tasks"), "theirs");

    // cc's later title, now over its own, moves only the remote side.
    pull({field_op("task", T, "title", "theirs again", at(12, 0, "cc"), "cc")});
    EXPECT_EQ(text("SELECT local_title || '|' || remote_title || '|' || remote_hlc FROM sync_conflicts"),
              "mine|theirs again|" + at(12, 0, "cc"));
    // The later title from cc updates the existing record, and the local side keeps "mine", the
    // text the user could otherwise lose.
    EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts"), 1);
}

TEST_F(PullBatchTest, AThirdComputerNeverErasesTheTextAConflictKeeps) {
    pull({field_op("task", T, "title", "base", at(0, 0, "bb"), "bb")});
    const auto mine = at(5, 0, node());
    run("UPDATE tasks SET title = 'mine'; UPDATE field_clocks SET hlc = '" + mine + "' WHERE field = 'title'");
    pull({field_op("task", T, "title", "from cc", at(9, 0, "cc"), "cc")});
    pull({field_op("task", T, "title", "from dd", at(20, 0, "dd"), "dd")});
    // dd's title replaces cc's without having seen it, which adds a second record instead of
    // rewriting the first. "mine" would be lost if dd's arrival had replaced it. Sorting by device
    // fixes the order of the joined text.
    EXPECT_EQ(text("SELECT group_concat(local_title || '>' || remote_title, ',') FROM "
                   "(SELECT * FROM sync_conflicts ORDER BY remote_device_id)"),
              "mine>from cc,from cc>from dd");
    EXPECT_EQ(text("SELECT title FROM tasks"), "from dd");
}

TEST_F(PullBatchTest, OwnEchoesEqualTextsAndPlaceholdersRecordNoConflict) {
    const auto own = node();
    pull({field_op("task", T, "title", "first", at(0, 0, own), own)});  // a placeholder's first title
    // A clock with no base looks like an edit that nobody else has seen. The next pull changes the
    // text, so only its sender, this computer itself, keeps it from being a conflict.
    run("UPDATE field_clocks SET hlc = '" + at(5, 0, own) + "', base_hlc = NULL WHERE field = 'title'");
    pull({field_op("task", T, "title", "echo", at(6, 0, own), own)});
    // Now the title belongs to bb and again has no base. cc's newer write carries the same text,
    // so there is nothing to keep for the user.
    run("UPDATE field_clocks SET hlc = '" + at(7, 0, "bb") + "', base_hlc = NULL WHERE field = 'title'");
    pull({field_op("task", T, "title", "echo", at(8, 0, "cc"), "cc")});  // same text
    EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts"), 0);
}

TEST_F(PullBatchTest, ATaskSnapshotLeavesTheRowAsItsMembersPulledOneByOne) {
    // T takes each page as snapshots, T2 as one field operation per member
    // with the member's clock; the rows and their clocks must end alike.
    using Members = std::vector<std::pair<std::string, nlohmann::json>>;
    auto pull_both = [&](const Members& members, const std::string& hlc, const std::map<std::string, std::string>& fc) {
        nlohmann::json val = nlohmann::json::object();
        std::vector<RemoteOp> ops;
        for (const auto& [name, value] : members) val[name] = value;
        RemoteOp snap = snapshot_op("task", T, val, hlc);
        if (!fc.empty()) snap.fc = fc;
        ops.push_back(snap);
        for (const auto& [name, value] : members) {
            auto it = fc.find(name);
            // A member without its own entry in fc takes the snapshot's clock, and the field
            // operation for T2 must use the same one for the two rows to be comparable.
            ops.push_back(field_op("task", T2, name, value, it == fc.end() ? hlc : it->second));
        }
        return pull(ops);
    };
    auto row = [&](const std::string& id) {
        // quote() turns NULL into text, since one NULL would make the whole joined string NULL,
        // and it keeps the number 1 apart from the text '1'. The version is compared too, so a
        // snapshot must raise it as far as the single operations do.
        return text("SELECT quote(title) || '|' || quote(description) || '|' || quote(horizon) || '|' || "
                    "quote(is_pinned) || '|' || quote(do_date) || '|' || quote(status) || '|' || version || '|' || "
                    "quote(hlc_timestamp) FROM tasks WHERE id = '" + id + "'");
    };
    auto clocks = [&](const std::string& id) {
        return text("SELECT group_concat(field || '=' || hlc || '/' || coalesce(base_hlc, '-'), ' ') FROM "
                    "(SELECT * FROM field_clocks WHERE entity = 'task' AND entity_id = '" + id + "' ORDER BY field)");
    };
    pull_both({{"title", "first"}, {"horizon", "inbox"}, {"description", "notes"}}, at(0), {});
    ASSERT_EQ(row(T), row(T2));
    // This computer changed the horizon since: that member loses, the others win.
    run("UPDATE field_clocks SET hlc = '" + at(500, 0, "zz") + "' WHERE entity = 'task' AND field = 'horizon'");
    // The horizon's local clock of 500 beats the snapshot's 100. do_date wins with only 50 because
    // the first page gave that field no clock, and is_pinned comes in at 300.
    const auto r = pull_both({{"description", "later"}, {"do_date", "2026-01-05"}, {"horizon", "today"},
                              {"is_pinned", 1}, {"status", "completed"}, {"title", "second"}},
                             at(100), {{"is_pinned", at(300)}, {"do_date", at(50)}});
    EXPECT_EQ(r.refused, 0u);
    EXPECT_EQ(row(T), row(T2));
    EXPECT_EQ(clocks(T), clocks(T2));
    // The row's timestamp is the highest clock applied, is_pinned's 300, and not the snapshot's
    // own 100.
    EXPECT_EQ(text("SELECT hlc_timestamp FROM tasks WHERE id = '" + T + "'"), at(300));
    EXPECT_EQ(text("SELECT horizon FROM tasks WHERE id = '" + T + "'"), "inbox");
    // A member the database refuses takes the whole snapshot back with it.
    const std::string before = row(T);
    // do_date alone would be accepted. It is paired with a null title to show that no member of a
    // refused snapshot stays behind.
    const auto refused = pull({snapshot_op("task", T, {{"do_date", "2026-02-01"}, {"title", nullptr}}, at(900))});
    EXPECT_EQ(refused.refused, 1u);
    EXPECT_EQ(row(T), before);
}

TEST_F(PullBatchTest, ADeletedTaskTakesItsConflictsWithIt) {
    run("INSERT INTO sync_conflicts (conflict_id, task_id, local_title, remote_title, local_hlc, remote_hlc, "
        "remote_device_id) VALUES ('c1', '" + T + "', 'a', 'b', '1:0000', '2:0000', 'bb')");
    // Writing is_deleted as false is not a deletion, so the conflict has to survive this pull;
    // only the value 1 below removes it.
    pull({field_op("task", T, "title", "t", at(0)), field_op("task", T, "is_deleted", false, at(1))});
    EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts"), 1);
    pull({field_op("task", T, "is_deleted", 1, at(2))});
    EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts"), 0);
}

}  // namespace
}  // namespace orvane::db::testing
