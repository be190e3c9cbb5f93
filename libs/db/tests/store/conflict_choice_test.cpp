// Settling a title conflict by the page's word keeps the text the word names,
// whichever side the clocks had put on the task, and sends that text out so
// the other computer closes its side; a value that arrives written with both
// sides in view closes the conflict here.
#include "sync/sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

const std::string T = "11111111-1111-4111-8111-111111111111";

using ConflictChoiceTest = SyncDbTest;

TEST_F(ConflictChoiceTest, TheWordDecidesTheTextWhicheverSideWon) {
    const struct {
        const char* name;
        std::int64_t remote_offset;  // against the local edit at 5
        const char* word;
        const char* strategy;
        const char* titles;  // every live task's title, sorted
        const char* sent;    // the task's title as the settling sends it
    } cases[] = {
        {"theirs won, keep mine", 9, "keep_local", "keep_local_text", "mine", "mine"},
        {"theirs won, keep theirs", 9, "keep_other", "keep_local", "theirs", "theirs"},
        {"theirs won, keep both", 9, "keep_both", "keep_both_local_text", "mine,theirs", "theirs"},
        {"mine won, keep mine", 2, "keep_this", "keep_local", "mine", "mine"},
        {"mine won, keep theirs", 2, "keep_remote", "keep_remote", "theirs", "theirs"},
        {"mine won, keep both", 2, "keep_both", "keep_both", "mine,theirs", "mine"},
    };
    ASSERT_TRUE(db->enable_sync_capture());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM tasks; DELETE FROM field_clocks; DELETE FROM sync_conflicts; DELETE FROM outbox; DELETE FROM "
            "meta WHERE key = 'sync_cursor'");
        pull({field_op("task", T, "title", "base", at(0, 0, "bb"), "bb")});
        run("UPDATE tasks SET title = 'mine'; UPDATE field_clocks SET hlc = '" + at(5, 0, node()) +
            "' WHERE field = 'title'");
        pull({field_op("task", T, "title", "theirs", at(c.remote_offset, 0, "cc"), "cc")});
        const auto id = text("SELECT conflict_id FROM sync_conflicts");
        auto settled = db->settle_sync_conflict(id, c.word);
        ASSERT_TRUE(settled) << to_string(settled.error());
        EXPECT_EQ(settled->strategy, c.strategy);
        EXPECT_TRUE(settled->open.empty());
        EXPECT_EQ(text("SELECT group_concat(title) FROM (SELECT title FROM tasks WHERE is_deleted = 0 ORDER BY title)"),
                  c.titles);
        EXPECT_EQ(text("SELECT value_json FROM outbox WHERE entity_id = '" + T + "' AND field = 'title' ORDER BY "
                       "rowid DESC LIMIT 1"),
                  nlohmann::json(c.sent).dump());
        // The settled title goes out under the newest clock, its base past both sides.
        EXPECT_EQ(text("SELECT CAST(count(*) AS TEXT) FROM field_clocks WHERE entity_id = '" + T + "' AND field = 'title' AND "
                       "hlc > '" + at(c.remote_offset, 0, "cc") + "' AND base_hlc >= '" +
                       at(std::max<std::int64_t>(c.remote_offset, 5), 0, "") + "'"),
                  "1");
        // Settled once only: keeping this computer's text asks the store,
        // which knows it settled; the other words find no open conflict.
        const bool mine = std::string_view(c.word) == "keep_local" || std::string_view(c.word) == "keep_this";
        auto again = db->settle_sync_conflict(id, c.word);
        ASSERT_FALSE(again);
        EXPECT_EQ(again.error().kind, mine ? DbError::Kind::invalid_state : DbError::Kind::not_found);
        if (mine) {
            EXPECT_EQ(again.error().message, "Sync conflict " + id + " has already been resolved");
        }
    }
}

TEST_F(ConflictChoiceTest, AValueWrittenWithBothSidesInViewClosesTheConflict) {
    const struct {
        const char* name;
        std::optional<std::int64_t> seen;  // the arriving title's base, against mine at 5 and theirs at 9
        bool notes_apart;
        const char* open;  // what stays open, as on_title,on_notes
    } cases[] = {
        {"settled there after both", 9, false, ""},
        {"written there before mine", 2, false, "1,0"},
        {"written there with no base", std::nullopt, false, "1,0"},
        {"the notes still apart", 9, true, "0,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM tasks; DELETE FROM field_clocks; DELETE FROM sync_conflicts; DELETE FROM meta WHERE key = "
            "'sync_cursor'");
        pull({field_op("task", T, "title", "base", at(0, 0, "bb"), "bb")});
        run("UPDATE tasks SET title = 'mine'; UPDATE field_clocks SET hlc = '" + at(5, 0, node()) +
            "' WHERE field = 'title'");
        pull({field_op("task", T, "title", "theirs", at(9, 0, "cc"), "cc")});
        if (c.notes_apart) run("UPDATE sync_conflicts SET remote_notes = 'their notes'");
        auto settled = field_op("task", T, "title", "settled", at(20, 0, "cc"), "cc");
        if (c.seen) settled.b = at(*c.seen, 0, "cc");
        pull({settled});
        EXPECT_EQ(text("SELECT title FROM tasks"), "settled");
        EXPECT_EQ(text("SELECT coalesce(group_concat((local_title <> remote_title) || ',' || "
                       "(coalesce(local_notes, '') <> coalesce(remote_notes, ''))), '') FROM sync_conflicts "
                       "WHERE resolved = 0"),
                  c.open);
    }
}

TEST_F(ConflictChoiceTest, UnknownWordsAndGoneConflictsAreRefused) {
    pull({field_op("task", T, "title", "base", at(0, 0, "bb"), "bb")});
    run("INSERT INTO sync_conflicts (conflict_id, task_id, local_title, remote_title, local_hlc, remote_hlc, "
        "remote_device_id) VALUES ('c1', '" + T + "', 'a', 'b', '1:0000', '2:0000', 'bb')");
    const struct {
        const char* id;
        const char* word;
        DbError::Kind kind;
    } cases[] = {
        {"c1", "keep_mine", DbError::Kind::validation},
        {"c1", "KEEP_LOCAL", DbError::Kind::validation},
        {"nope", "keep_local", DbError::Kind::not_found},
    };
    for (const auto& c : cases) {
        auto r = db->settle_sync_conflict(c.id, c.word);
        ASSERT_FALSE(r) << c.word;
        EXPECT_EQ(r.error().kind, c.kind) << c.word;
    }
    // With its task gone, the text check finds nothing; keeping this
    // computer's text needs none, and the store closes the conflict.
    run("UPDATE tasks SET is_deleted = 1");
    auto r = db->settle_sync_conflict("c1", "keep_remote");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, DbError::Kind::not_found);
    auto closed = db->settle_sync_conflict("c1", "keep_local");
    ASSERT_TRUE(closed) << closed.error().message;
    EXPECT_TRUE(closed->open.empty());
}

}  // namespace
}  // namespace orvane::db::testing
