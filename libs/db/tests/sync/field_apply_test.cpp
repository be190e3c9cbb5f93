// Pulled fields merged one at a time: placeholders, last writer wins by
// field clock, pending local changes, the completion rule, deletes and tags.
#include "orvane/domain/hlc.hpp"
#include "sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

constexpr std::string_view kTask = "11111111-1111-4111-8111-111111111111";
constexpr std::string_view kList = "22222222-2222-4222-8222-222222222222";
// Kept as std::string because the SQL in these tests is joined with +, which does not combine a
// string literal with a string_view. Both ids go into the SQL unescaped, which works as they hold
// only digits and dashes.
const std::string T(kTask);
const std::string L(kList);

using FieldApplyTest = SyncDbTest;

TEST_F(FieldApplyTest, AFieldOfAnUnknownTaskMakesAPlaceholderThatFillsIn) {
    // Neither op creates the task outright. The first one to arrive makes the row, with status,
    // list and the rest at defaults, and the second finds it there, so both count as applied.
    auto r = pull({field_op("task", T, "title", "Buy milk", at(0)), field_op("task", T, "horizon", "today", at(1))});
    EXPECT_EQ(r.applied, 2u);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(text("SELECT title || '|' || status || '|' || horizon || '|' || list_id || '|' || device_id FROM tasks"),
              "Buy milk|active|today|" + std::string(kInboxListId) + "|aa");
    // Every field of the placeholder has a clock; the written ones the remote one, as shared base.
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE entity = 'task'"), 36);  // 35 columns and the tag set
    // 36 clocks less the two written fields, title and horizon, leaves 34 at zero. A zero clock
    // loses to a real one, so a field that arrives later can still replace the placeholder's
    // default.
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE entity = 'task' AND hlc = '0:0000'"), 34);
    EXPECT_EQ(text("SELECT hlc || '|' || base_hlc FROM field_clocks WHERE field = 'title'"), at(0) + "|" + at(0));
    // The row's own clock follows the newest field merged into it: at(0) from the title, then
    // at(1) from the horizon.
    EXPECT_EQ(text("SELECT hlc_timestamp FROM tasks"), at(1));
    // A pulled write is no local change: nothing waits to be pushed.
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
}

TEST_F(FieldApplyTest, TheFieldClockDecides) {
    // The stored clock is at(0, 5, "bb") in each case. Equal clocks change nothing, so pulling the
    // same op twice is harmless. At the same wall time counter 6 beats 5, but a wall time one
    // lower loses even with counter 9, because the wall time is compared before the counter.
    const struct {
        const char* name;
        std::string remote;
        std::string expected;
    } cases[] = {
        {"equal clock keeps the local value", at(0, 5, "bb"), "first"},
        {"one counter higher wins", at(0, 6, "bb"), "second"},
        {"an older clock loses", at(-1, 9, "bb"), "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        run("DELETE FROM tasks; DELETE FROM field_clocks");
        pull({field_op("task", T, "title", "first", at(0, 5, "bb"), "bb")});
        pull({field_op("task", T, "title", "second", c.remote, "bb")});
        EXPECT_EQ(text("SELECT title FROM tasks"), c.expected);
    }
}

TEST_F(FieldApplyTest, ARowFromBeforeClocksTakesItsRowClockForTheFieldsWithoutOne) {
    // The row's clock is at(10) and the table starts without field clocks. For the horizon, at(5)
    // loses to at(10) and at(20) beats it; with an own clock of at(30), at(20) loses although it
    // is newer than the row. A losing value still becomes the shared base, hence the third part of
    // each expected string.
    const struct {
        const char* name;
        const char* field;
        nlohmann::json value;
        std::string remote;
        std::string kept_clock;  // "": the horizon had none before the pull
        std::string expected;    // field value, its clock and base afterwards
    } cases[] = {
        {"an older value loses to the row's clock", "horizon", "today", at(5, 0, "bb"), "",
         "inbox|" + at(10) + "|" + at(5, 0, "bb")},
        {"a newer value wins", "horizon", "today", at(20, 0, "bb"), "",
         "today|" + at(20, 0, "bb") + "|" + at(20, 0, "bb")},
        {"a field's own clock counts, not the row's", "horizon", "today", at(20, 0, "bb"), at(30),
         "inbox|" + at(30) + "|" + at(20, 0, "bb")},
        {"a repeat mark's first value always counts", "series_mark", "m1", at(5, 0, "bb"), "",
         "m1|" + at(5, 0, "bb") + "|" + at(5, 0, "bb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        run("DELETE FROM tasks; DELETE FROM field_clocks");
        // Written by plain SQL rather than a pull, so the row has a clock of its own but none in
        // field_clocks, like a row stored before field clocks were kept.
        run("INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id) VALUES ('" + T +
            "', 'old', '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '" + at(10) + "', 'aa')");
        // Gives the horizon alone a clock, without a base. The pull must respect this one and fill
        // in the others around it.
        if (!c.kept_clock.empty())
            run("INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('task', '" + T + "', 'horizon', '" +
                c.kept_clock + "')");
        pull({field_op("task", T, c.field, c.value, c.remote, "bb")});
        const std::string f = c.field;
        // The two tables are joined without a condition. That gives a single line only because
        // there is one task and one clock row for the field, so the deletes at the top of the loop
        // matter here.
        EXPECT_EQ(text("SELECT " + f + " || '|' || hlc || '|' || base_hlc FROM tasks, field_clocks WHERE field = '" +
                       f + "'"),
                  c.expected);
        // Every other field starts at the row's clock, the repeat marks at zero, without a shared base.
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE entity = 'task'"), 36);
        // The total of 36 splits differently by case but leaves 33 both times. For the horizon: 36
        // less the horizon and the two marks. For series_mark: 36 less the horizon, series_mark
        // itself and day_mark, which sits at zero and so fails the clock condition.
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field NOT IN ('horizon', '" + f + "') AND hlc = '" +
                        at(10) + "' AND base_hlc IS NULL"),
                  33);
        // A mark that started at the row's clock of at(10) would reject a first value stamped
        // at(5), which is why marks start at zero. The mark just pulled is left out here, so one
        // zero remains in that case and two in the others.
        EXPECT_EQ(text("SELECT group_concat(hlc) FROM field_clocks WHERE field IN ('series_mark', 'day_mark') AND "
                       "field <> '" + f + "'"),
                  f == "series_mark" ? "0:0000" : "0:0000,0:0000");
    }
}

TEST_F(FieldApplyTest, ARowClockedButForSomeFieldsGetsJustThose) {
    // Few missing clocks go in a row at a time, more in one list: both sides of the line.
    const struct {
        // The two counts add up to the number of names in the missing list: four names give 3 + 1,
        // five give 3 + 2. Four and five lie on either side of the switch between the two ways of
        // inserting, so a change to that limit should move these cases along with it.
        const char* name;
        std::string missing;  // SQL list of the fields without a clock
        int at_row_clock;     // of them, those that start at the row's clock
        int marks;            // and the repeat marks, which start at zero
    } cases[] = {
        {"the tag set alone", "'tags'", 1, 0},
        {"four", "'tags', 'series_mark', 'due_date', 'title'", 3, 1},
        {"five", "'tags', 'series_mark', 'due_date', 'title', 'day_mark'", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        run("DELETE FROM tasks; DELETE FROM field_clocks");
        run("INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id) VALUES ('" + T +
            "', 'old', '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '" + at(10) + "', 'aa')");
        // Clocks every field at at(30) except the missing ones. The names come from the table
        // itself, plus the tag set, which is no column. The eight columns named here carry no
        // field clock; a new column in tasks that should have none must be added to this list, and
        // one that should have one changes the totals of 36 and 35.
        run("INSERT INTO field_clocks (entity, entity_id, field, hlc) SELECT 'task', '" + T + "', name, '" + at(30) +
            "' FROM (SELECT name FROM pragma_table_info('tasks') UNION ALL SELECT 'tags') WHERE name NOT IN ('id', "
            "'version', 'owner_id', 'device_id', 'updated_at', 'deleted_at', 'sync_list_id', 'hlc_timestamp', " +
            c.missing + ")");
        pull({field_op("task", T, "horizon", "today", at(20, 0, "bb"), "bb")});
        // The remote value loses to the field's own clock and only raises its base.
        EXPECT_EQ(text("SELECT horizon || '|' || hlc || '|' || base_hlc FROM tasks, field_clocks WHERE field = "
                       "'horizon'"),
                  "inbox|" + at(30) + "|" + at(20, 0, "bb"));
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE entity = 'task'"), 36);
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field IN (" + c.missing + ") AND hlc = '" + at(10) +
                        "' AND base_hlc IS NULL"),
                  c.at_row_clock);
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field IN (" + c.missing +
                        ") AND hlc = '0:0000' AND base_hlc IS NULL"),
                  c.marks);
        // Of 36 clocks the horizon is set apart, leaving 35, and those just filled in do not stand
        // at at(30). With four missing that is 35 - 3 - 1 = 31. A lower count would mean that
        // filling the gaps had overwritten clocks that were already there.
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field <> 'horizon' AND hlc = '" + at(30) + "'"),
                  35 - c.at_row_clock - c.marks);
    }
}

TEST_F(FieldApplyTest, AFarAheadClockIsStoredAsWrittenAndMovesThisClockFiveMinutesAtMost) {
    // Five hours in milliseconds. The field and the row keep this clock unchanged, since other
    // devices compare against the same value; only this computer's own running clock is held back.
    const auto ahead = at(5 * 3600 * 1000);
    pull({field_op("task", T, "title", "ahead", ahead)});
    EXPECT_EQ(text("SELECT hlc || '|' || base_hlc FROM field_clocks WHERE field = 'title'"), ahead + "|" + ahead);
    EXPECT_EQ(text("SELECT hlc_timestamp FROM tasks"), ahead);
    const auto last = domain::parse_hlc(text("SELECT value FROM meta WHERE key = 'hlc_last'"));
    // Has to stop the test on failure, as the next line dereferences the optional.
    ASSERT_TRUE(last);
    // 300000 ms is the five-minute limit. Without it one device with a wrong clock would drag this
    // computer's later stamps hours ahead as well. The op that hit the limit is recorded in
    // sync_clamped_ops.
    EXPECT_LE(last->wall, kNow + 300000);
    EXPECT_EQ(count("SELECT count(*) FROM sync_clamped_ops"), 1);
}

// The computer here runs two hours ahead of the sender, which took in at most
// five minutes of this computer's clock and stamped its edit below it.
TEST_F(FieldApplyTest, AnEditMadeAfterSeeingAValueFromAClockAheadWinsThoughStampedBelowIt) {
    const std::int64_t ahead = 2 * 3600 * 1000;
    const auto theirs = at(ahead, 0, "bb");
    // Five minutes plus a counter of 3, far below the two hours of the stored value. By clock
    // order alone this edit would lose in all four cases, so what decides them is the base it
    // carries.
    const auto below = at(300000, 3, "cc");
    // A base at or above the stored clock shows that the sender had seen the stored value, so its
    // edit wins without a conflict. A base of at(0) lies below the stored clock, and a missing
    // base proves nothing; in both cases the higher clock keeps its value and the clash is
    // recorded.
    const struct {
        const char* name;
        std::optional<std::string> base;
        const char* title;
        int conflicts;
    } cases[] = {
        {"made after seeing it", theirs, "after", 0},
        {"made after seeing a later value of the field", at(ahead + 5, 0, "bb"), "after", 0},
        {"made apart from it", at(0, 0, "bb"), "mine", 1},
        {"sent without a base", std::nullopt, "mine", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        run("DELETE FROM tasks; DELETE FROM field_clocks; DELETE FROM sync_conflicts");
        // The second argument is the current time for the merge. Set two hours on, it makes the
        // first value an ordinary present-time one here, not one from the future.
        pull({field_op("task", T, "title", "mine", theirs, "bb")}, kNow + ahead);
        auto op = field_op("task", T, "title", "after", below, "cc");
        op.b = c.base;
        pull({op}, kNow + ahead);
        EXPECT_EQ(text("SELECT title FROM tasks"), c.title);
        EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts WHERE resolved = 0"), c.conflicts);
        if (c.conflicts == 0) {
            // The field's clock moves backwards, from two hours to five minutes ahead. Code that
            // reads field_clocks must therefore not assume that a field's clock only grows.
            EXPECT_EQ(text("SELECT hlc || '|' || base_hlc FROM field_clocks WHERE field = 'title'"), below + "|" + below);
        }
    }
}

TEST_F(FieldApplyTest, ASendersLaterEditsWinOverItsEarlierOneHoweverFarAheadItsClockRuns) {
    const std::int64_t ahead = 24 * 3600 * 1000;
    pull({field_op("task", T, "title", "first", at(ahead, 0, "bb"), "bb")});
    // The base of at(0) lies far below the stored clock, which from another device would mean a
    // clash. Here both edits come from bb, so their own order counts: ten milliseconds later is
    // later.
    auto second = field_op("task", T, "title", "second", at(ahead + 10, 0, "bb"), "bb");
    second.b = at(0);  // both edits made before the first was sent
    pull({second});
    EXPECT_EQ(text("SELECT title FROM tasks"), "second");
    auto older = field_op("task", T, "title", "older", at(ahead + 5, 0, "bb"), "bb");
    // This base covers the stored value, which was enough for another device to win in the test
    // above. It is not enough against the sender's own later edit: at(ahead + 5) is below at(ahead
    // + 10), so the older title is dropped.
    older.b = at(ahead + 10, 0, "bb");
    pull({older});
    EXPECT_EQ(text("SELECT title FROM tasks"), "second");
}

TEST_F(FieldApplyTest, IdUnknownAndTombstonedFieldsAreCounted) {
    // Order matters: the delete comes before the title. The title's clock of at(9) is newer than
    // the tombstone's at(2) and still does not bring the task back, so a deleted id stays deleted
    // whatever is stamped later.
    auto r = pull({field_op("task", T, "id", "x", at(0)), field_op("task", T, "no_such", 1, at(1)),
                   field_op("task", T, "deleted", true, at(2)), field_op("task", T, "title", "late", at(9))});
    EXPECT_EQ(r.applied, 0u);  // the task never existed here: only the tombstone is written
    EXPECT_EQ(r.unknown_field, 1u);
    EXPECT_EQ(r.tombstoned, 1u);
    EXPECT_EQ(count("SELECT count(*) FROM tasks"), 0);
    EXPECT_EQ(text("SELECT group_concat(field) FROM field_clocks"), "deleted");
}

TEST_F(FieldApplyTest, APendingLocalChangeKeepsItsBaseAndItsOutboxRow) {
    pull({field_op("task", T, "title", "shared", at(0, 0, "bb"), "bb")});
    // Stands in for an edit made here and not yet pushed: the field's clock moves to at(10) while
    // its base stays at at(0), the value both sides last shared. The outbox row carries the same
    // clock.
    const auto mine = at(10, 0, node());
    run("UPDATE field_clocks SET hlc = '" + mine + "' WHERE field = 'title'");
    run("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES ('mine', 'task', '" + T +
        "', 'title', '\"local\"', '" + mine + "')");
    pull({field_op("task", T, "title", "theirs", at(20, 0, "bb"), "bb")});
    EXPECT_EQ(text("SELECT title FROM tasks"), "theirs");
    // The newer remote value wins the field, but the base stays at at(0) and not at(20). The
    // waiting change was made on top of at(0), and a raised base would claim that it had seen the
    // remote title.
    EXPECT_EQ(text("SELECT hlc || '|' || base_hlc FROM field_clocks WHERE field = 'title'"),
              at(20, 0, "bb") + "|" + at(0, 0, "bb"));
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 1);
}

TEST_F(FieldApplyTest, ALosingRemoteValueRaisesTheBaseOnlyForward) {
    pull({field_op("task", T, "title", "x", at(100, 0, "bb"), "bb")});
    // Sets the base below the field's clock of at(100), so that the losing values that follow have
    // room to raise it.
    run("UPDATE field_clocks SET base_hlc = '" + at(50, 0, "bb") + "' WHERE field = 'title'");
    pull({field_op("task", T, "title", "older", at(60, 0, "cc"), "cc")});
    EXPECT_EQ(text("SELECT base_hlc FROM field_clocks WHERE field = 'title'"), at(60, 0, "cc"));
    // at(55) is below the base of at(60) reached a moment ago, so the base stays. Taking whichever
    // value came last would lower it and forget a value already seen.
    pull({field_op("task", T, "title", "oldest", at(55, 0, "cc"), "cc")});
    EXPECT_EQ(text("SELECT base_hlc FROM field_clocks WHERE field = 'title'"), at(60, 0, "cc"));
    EXPECT_EQ(text("SELECT title FROM tasks"), "x");
}

TEST_F(FieldApplyTest, ACompletionBeatsAReopenWithinAMinute) {
    // The window is 60,000 ms and includes its end. Walls of 1,000,000 and 1,060,000 are exactly a
    // minute apart, so the completion wins from either side, even with the older clock; one
    // millisecond more and the later write wins again.
    const struct {
        const char* local_status;
        std::int64_t local_wall;
        const char* remote_status;
        std::int64_t remote_wall;
        const char* expected;
        bool reversed;  // the rule overrode plain last-writer-wins
    } cases[] = {
        {"completed", 1'000'000, "active", 1'060'000, "completed", true},
        {"completed", 1'000'000, "active", 1'060'001, "active", false},
        {"active", 1'060'000, "completed", 1'000'000, "completed", true},
        {"active", 1'060'001, "completed", 1'000'000, "active", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local_status) + "@" + std::to_string(c.local_wall) + " vs " + c.remote_status);
        run("DELETE FROM tasks; DELETE FROM field_clocks");
        // Taking off 2,000,000 turns the walls into offsets of about -1,000,000 and -940,000, in
        // the past relative to at(0), so the limit on clocks from the future plays no part.
        pull({field_op("task", T, "status", c.local_status, at(c.local_wall - 2'000'000, 0, "bb"), "bb")});
        // No base on either side: this computer's status edit is unseen by the sender.
        run("UPDATE field_clocks SET base_hlc = NULL WHERE field = 'status'");
        auto remote = field_op("task", T, "status", c.remote_status, at(c.remote_wall - 2'000'000, 0, "cc"), "cc");
        // Shares the status op's clock, which marks the two as one change. In the first case this
        // time would win on its own, as nothing newer stands in completed_at here, yet it must be
        // dropped along with the reopen that it came with.
        auto done_at = field_op("task", T, "completed_at", "2023-11-14T22:00:00+00:00", remote.hlc, "cc");
        pull({remote, done_at});
        EXPECT_EQ(text("SELECT status FROM tasks"), c.expected);
        // The completion time of the same change follows a reversed status.
        if (!c.reversed) continue;
        // If the remote status won, its completion time is taken over; if the local one won, the
        // column stays empty, because the local side never sent a time.
        const bool remote_won = std::string(c.expected) == c.remote_status;
        EXPECT_EQ(text("SELECT coalesce(completed_at, '-') FROM tasks"),
                  remote_won ? "2023-11-14T22:00:00+00:00" : "-");
    }
}

TEST_F(FieldApplyTest, ASnapshotsCompletionTimeFollowsItsOwnStatusThoughItComesFirstByName) {
    // A snapshot's members are merged in name order, so its completed_at
    // comes before the status whose clash rule it must follow.
    const struct {
        const char* local_status;
        const char* remote_status;
        const char* remote_done_at;
        const char* expected_status;
        const char* expected_done_at;
    } cases[] = {
        {"completed", "active", nullptr, "completed", "2023-11-14T22:00:00+00:00"},
        {"active", "completed", "2023-11-15T08:00:00+00:00", "completed", "2023-11-15T08:00:00+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local_status) + " here, " + c.remote_status + " in the snapshot");
        run("DELETE FROM tasks; DELETE FROM field_clocks");
        const bool done_here = std::string(c.local_status) == "completed";
        // The reopening side always has the later clock, by exactly a minute, so plain last writer
        // wins would leave the task active in both cases.
        const std::int64_t local_wall = done_here ? 0 : 60'000;
        auto status = field_op("task", T, "status", c.local_status, at(local_wall, 0, "bb"), "bb");
        auto done_at = field_op("task", T, "completed_at",
                                done_here ? nlohmann::json("2023-11-14T22:00:00+00:00") : nlohmann::json(), status.hlc,
                                "bb");
        pull({status, done_at});
        run("UPDATE field_clocks SET base_hlc = NULL WHERE field IN ('status', 'completed_at')");
        // Within the minute of the other side's edit: the completion wins whichever came later.
        const std::int64_t remote_wall = done_here ? 60'000 : 0;
        // nlohmann::json keeps object members sorted by key, so completed_at comes before status
        // however they are written here. The null is a real value that clears the column, not an
        // absent member.
        nlohmann::json val = {{"status", c.remote_status}, {"completed_at", nullptr}};
        if (c.remote_done_at) val["completed_at"] = c.remote_done_at;
        pull({snapshot_op("task", T, val, at(remote_wall, 0, "cc"), "cc")});
        EXPECT_EQ(text("SELECT status || '|' || coalesce(completed_at, '-') FROM tasks"),
                  std::string(c.expected_status) + "|" + c.expected_done_at);
    }
}

TEST_F(FieldApplyTest, DeletesLeaveATombstoneAndSpareTheInbox) {
    pull({field_op("list", L, "name", "Errands", at(0)), field_op("task", T, "list_id", L, at(1)),
          field_op("task", T, "title", "t", at(2))});
    EXPECT_EQ(text("SELECT list_id FROM tasks"), L);

    // The refused delete must not leave a tombstone either, or later writes to the Inbox, where
    // tasks of deleted lists end up, would be turned away.
    auto inbox = pull({field_op("list", std::string(kInboxListId), "deleted", true, at(3))});
    EXPECT_EQ(inbox.applied, 0u);
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE entity_id = '" + std::string(kInboxListId) + "'"), 0);

    auto r = pull({field_op("list", L, "deleted", true, at(10))});
    EXPECT_EQ(r.applied, 1u);
    // The list's row stays, marked as deleted, and its tasks move to the Inbox. Of the list's
    // field clocks only the tombstone is left; the one for its name is gone.
    EXPECT_EQ(text("SELECT list_id FROM tasks"), kInboxListId);
    EXPECT_EQ(count("SELECT is_deleted FROM lists WHERE id = '" + L + "'"), 1);
    EXPECT_EQ(text("SELECT group_concat(field || '=' || hlc) FROM field_clocks WHERE entity = 'list'"),
              "deleted=" + at(10));
    // An older delete leaves the newer tombstone; a later move to the list lands in the Inbox.
    pull({field_op("list", L, "deleted", true, at(5)), field_op("task", T, "list_id", L, at(20))});
    EXPECT_EQ(text("SELECT hlc FROM field_clocks WHERE entity = 'list' AND field = 'deleted'"), at(10));
    EXPECT_EQ(text("SELECT list_id FROM tasks"), kInboxListId);
}

TEST_F(FieldApplyTest, AStepNeedsItsParent) {
    const std::string S = "33333333-3333-4333-8333-333333333333";
    // A step cannot be a placeholder as a task can: without a task id there is no parent to attach
    // it to, so the op is counted as not created.
    auto orphan = pull({field_op("subtask", S, "title", "step", at(0))});
    EXPECT_EQ(orphan.not_created, 1u);
    // The parent may come later in the same batch, in the step's own snapshot.
    auto r = pull({field_op("task", T, "title", "t", at(0)), field_op("subtask", S, "title", "step", at(1)),
                   snapshot_op("subtask", S, {{"task_id", T}, {"order_index", 2}}, at(2))});
    EXPECT_EQ(r.not_created, 0u);
    EXPECT_EQ(text("SELECT title || '|' || task_id || '|' || order_index FROM subtasks"), "step|" + T + "|2");
}

TEST_F(FieldApplyTest, AStepSplitAcrossTwoPagesKeepsEveryField) {
    pull({field_op("task", T, "title", "t", at(0))});
    // A new step's fields go out in name order, its task id near the end;
    // a page may end anywhere inside them.
    const std::vector<std::pair<std::string, nlohmann::json>> fields = {
        {"completed_at", "2025-03-10T12:01:40+00:00"}, {"created_at", "2025-03-10T12:00:00+00:00"},
        {"is_completed", 1}, {"order_index", 3}, {"source_type", "manual"}, {"task_id", T}, {"title", "step"}};
    // Tries each cut from after the first field to before the last. For cuts 1 to 5 the first page
    // lacks the task id, so its fields cannot be stored in a row yet and must still be there once
    // the second page brings the parent.
    for (std::size_t split = 1; split < fields.size(); ++split) {
        char id[48];
        // A new id per cut, so no step left by an earlier cut can hide a lost field. The prefix of
        // 24 characters plus 12 digits makes 36, which fits the buffer with its terminator.
        std::snprintf(id, sizeof id, "33333333-3333-4333-8333-%012zu", split);
        std::vector<RemoteOp> first;
        std::vector<RemoteOp> second;
        for (std::size_t i = 0; i < fields.size(); ++i)
            (i < split ? first : second).push_back(field_op("subtask", id, fields[i].first, fields[i].second, at(1)));
        pull(first);
        pull(second);
        EXPECT_EQ(text(std::string("SELECT title || '|' || task_id || '|' || order_index || '|' || is_completed || '|' "
                                   "|| completed_at FROM subtasks WHERE id = '") +
                       id + "'"),
                  "step|" + T + "|3|1|2025-03-10T12:01:40+00:00")
            << "split after " << split;
    }
    // Fields held over from a first page must leave nothing behind in this table once the step
    // exists.
    EXPECT_EQ(count("SELECT count(*) FROM sync_refused_ops"), 0);
}

TEST_F(FieldApplyTest, ATaskTagSetLinksEachNameOnce) {
    // The number is skipped and the second "a" adds no second link, so four members give two tags.
    pull({field_op("task", T, "tags", nlohmann::json::array({"a", 5, "a", "b"}), at(0))});
    EXPECT_EQ(text("SELECT group_concat(name) FROM (SELECT t.name FROM task_tags x JOIN tags t ON t.id = x.tag_id "
                   "ORDER BY t.name)"),
              "a,b");
    // A tag made from a name in a task's set gets an id computed from that name, so the test can
    // work it out as well. Its name takes the clock of the task's op, as value and as shared base.
    auto a_id = stable_row_uuid("a");
    ASSERT_TRUE(a_id);
    EXPECT_EQ(count("SELECT count(*) FROM tags WHERE id = '" + *a_id + "'"), 1);
    EXPECT_EQ(text("SELECT hlc || '|' || base_hlc FROM field_clocks WHERE entity = 'tag' AND entity_id = '" + *a_id +
                   "' AND field = 'name'"),
              at(0) + "|" + at(0));
    // A value that is no array counts as an empty set: with the newer clock it wins and removes
    // the links.
    pull({field_op("task", T, "tags", "not a list", at(1))});
    EXPECT_EQ(count("SELECT count(*) FROM task_tags"), 0);
}

TEST_F(FieldApplyTest, ATagRenameOntoAnotherNameMergesTheTwo) {
    const std::string work = "00000000-0000-4000-8000-0000000000aa";  // not name-derived: survives
    const std::string T2 = "44444444-4444-4444-8444-444444444444";
    pull({field_op("tag", work, "name", "Work", at(0)), field_op("task", T, "tags", nlohmann::json::array({"Errands"}), at(1)),
          field_op("task", T2, "tags", nlohmann::json::array({"Work", "Errands"}), at(2))});
    // T2's "Work" is the tag above, found by name.
    EXPECT_EQ(count("SELECT count(*) FROM task_tags WHERE tag_id = '" + work + "'"), 1);
    // Differs from "Errands" only in case, which is enough to count as the same name. The tag with
    // the name-derived id gives way and its links move over. Before the rename there are three
    // links, one for T and two for T2; afterwards T2's two fall together, leaving two.
    auto r = pull({field_op("tag", work, "name", "errands", at(3))});
    EXPECT_EQ(r.applied, 1u);
    EXPECT_EQ(text("SELECT group_concat(id || '=' || name) FROM tags"), work + "=errands");
    // The inner ORDER BY fixes the order in which group_concat sees the rows; without it the
    // comparison would depend on how they happen to be stored.
    EXPECT_EQ(text("SELECT group_concat(task_id) FROM (SELECT task_id FROM task_tags WHERE tag_id = '" + work +
                   "' ORDER BY task_id)"),
              T + "," + T2);
    EXPECT_EQ(count("SELECT count(*) FROM task_tags"), 2);
}

TEST_F(FieldApplyTest, TasksTaggedAfterATagDeleteKeepATagOfThatName) {
    const std::string old_tag = "00000000-0000-4000-8000-0000000000bb";
    const std::string T2 = "44444444-4444-4444-8444-444444444444";
    pull({field_op("tag", old_tag, "name", "home", at(0)), field_op("task", T, "tags", nlohmann::json::array({"home"}), at(1)),
          field_op("task", T2, "tags", nlohmann::json::array({"home"}), at(9))});
    // The delete at at(5) falls between the two tag sets. T's set, from at(1), is older and loses
    // the tag. T2's set, from at(9), is newer and keeps the name, but the old id is now deleted,
    // so the link goes to a tag with the id derived from "home".
    pull({field_op("tag", old_tag, "deleted", true, at(5))});
    auto derived = stable_row_uuid("home");
    ASSERT_TRUE(derived);
    EXPECT_EQ(text("SELECT group_concat(task_id || '>' || tag_id) FROM task_tags"), T2 + ">" + *derived);
    EXPECT_EQ(count("SELECT count(*) FROM tags WHERE id = '" + old_tag + "'"), 0);
}

}  // namespace
}  // namespace orvane::db::testing
