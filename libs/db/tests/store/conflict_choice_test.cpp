// Settling a title conflict by the page's word keeps the text the word names,
// whichever side the clocks had put on the task.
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
    } cases[] = {
        {"theirs won, keep mine", 9, "keep_local", "keep_local_text", "mine"},
        {"theirs won, keep theirs", 9, "keep_other", "keep_local", "theirs"},
        {"theirs won, keep both", 9, "keep_both", "keep_both_local_text", "mine,theirs"},
        {"mine won, keep mine", 2, "keep_this", "keep_local", "mine"},
        {"mine won, keep theirs", 2, "keep_remote", "keep_remote", "theirs"},
        {"mine won, keep both", 2, "keep_both", "keep_both", "mine,theirs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("DELETE FROM tasks; DELETE FROM field_clocks; DELETE FROM sync_conflicts; DELETE FROM meta WHERE key = "
            "'sync_cursor'");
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
        // Settled once only.
        auto again = db->settle_sync_conflict(id, c.word);
        ASSERT_FALSE(again);
        EXPECT_EQ(again.error().kind, DbError::Kind::not_found);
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
    run("UPDATE tasks SET is_deleted = 1");
    auto r = db->settle_sync_conflict("c1", "keep_local");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, DbError::Kind::not_found);
}

}  // namespace
}  // namespace orvane::db::testing
