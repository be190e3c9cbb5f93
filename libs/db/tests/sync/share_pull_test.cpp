// Pulled pages of a share stream: only shared fields are taken, the owner's
// withdrawals take items off a member's computer, and the stream's cursor
// moves with the page and never back.
#include "sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

const std::string T = "11111111-1111-4111-8111-111111111111";
const std::string T2 = "22222222-2222-4222-8222-222222222222";
const std::string S = "33333333-3333-4333-8333-333333333333";
const std::string L = "44444444-4444-4444-8444-444444444444";

class SharePullTest : public SyncDbTest {
protected:
    ApplyReport share_pull(std::vector<RemoteOp> ops, bool is_owner = false, std::optional<std::int64_t> seq = {}) {
        std::int64_t last = 0;
        for (const auto& op : ops) last = std::max(last, op.seq);
        auto r = db->apply_share_pull("s1", ops, seq.value_or(last), kNow, is_owner);
        EXPECT_TRUE(r.has_value());
        return r ? *r : ApplyReport{};
    }
    // A list with two tasks, one with a tagged step, pulled through the stream.
    void hold_list() {
        share_pull({snapshot_op("list", L, {{"name", "Shared"}}, at(0)),
                    snapshot_op("task", T, {{"title", "one"}, {"list_id", L}}, at(1)),
                    snapshot_op("task", T2, {{"title", "two"}, {"list_id", L}}, at(2)),
                    snapshot_op("subtask", S, {{"task_id", T}, {"title", "step"}}, at(3))});
        run("INSERT INTO tags (id, name, created_at) VALUES ('tg', 'x', 't'); INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES ('" + T + "', 'tg', 't')");
    }
    // Rows of the item itself and its field clocks.
    std::int64_t rows_of(const std::string& id) {
        return count("SELECT (SELECT count(*) FROM tasks WHERE id = '" + id + "') + (SELECT count(*) FROM lists WHERE "
                     "id = '" + id + "') + (SELECT count(*) FROM subtasks WHERE id = '" + id + "') + (SELECT count(*) "
                     "FROM field_clocks WHERE entity_id = '" + id + "')");
    }
    void fresh_database() {
        db.reset();
        std::filesystem::remove_all(file().parent_path());
        open();
    }
};

TEST_F(SharePullTest, OnlySharedFieldsAreTaken) {
    auto snap = snapshot_op("task", T, {{"title", "shared"}, {"do_date", "2030-01-05"}, {"is_pinned", 1}}, at(0));
    snap.fc = std::map<std::string, std::string>{{"title", at(0)}, {"do_date", at(0)}, {"is_pinned", at(0)}};
    auto r = share_pull({snap, field_op("task", T, "horizon", "today", at(1)),
                         field_op("task", T, "description", "notes", at(2)), field_op("tag", "tg", "name", "x", at(3)),
                         field_op("widget", T, "title", "x", at(4))});
    EXPECT_EQ(text("SELECT title || '|' || coalesce(do_date, '-') || '|' || is_pinned || '|' || horizon || '|' || "
                   "description FROM tasks"),
              "shared|-|0|" + text("SELECT horizon FROM tasks") + "|notes");
    EXPECT_NE(text("SELECT horizon FROM tasks"), "today");
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field IN ('do_date', 'is_pinned', 'horizon') AND hlc <> "
                    "'0:0000'"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM tags"), 0);
    EXPECT_EQ(r.applied, 2u);
    // The local clock has seen the newest clock the batch took.
    EXPECT_TRUE(domain::compare_hlc_text(text("SELECT value FROM meta WHERE key = 'hlc_last'"), at(2)) > 0);
}

TEST_F(SharePullTest, WithdrawnItemsLeaveAMembersComputerOnly) {
    const struct {
        const char* name;
        std::string entity;
        std::string id;
        bool is_owner;
        bool changed;
        std::vector<std::string> gone;  // of L, T, T2, S
    } cases[] = {
        {"a task, on a member's computer", "task", T, false, true, {T, S}},
        {"the same, on the owner's", "task", T, true, false, {}},
        {"a step", "subtask", S, false, true, {S}},
        {"the list", "list", L, false, true, {L, T, T2, S}},
        {"a list group", "list_group", L, false, false, {}},
        {"a tag", "tag", "tg", false, false, {}},
        {"an item not held here", "task", "99999999-9999-4999-8999-999999999999", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_database();
        hold_list();
        auto r = share_pull({field_op(c.entity, c.id, "withdrawn", true, at(10))}, c.is_owner);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.applied, 0u);
        for (const auto& id : {L, T, T2, S}) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), id) != c.gone.end();
            EXPECT_EQ(rows_of(id) == 0, gone) << id;
        }
        const bool tag_link_gone = std::find(c.gone.begin(), c.gone.end(), T) != c.gone.end();
        EXPECT_EQ(count("SELECT count(*) FROM task_tags"), tag_link_gone ? 0 : 1);
    }
}

TEST_F(SharePullTest, TheCursorMovesWithThePageAndNeverBack) {
    share_pull({field_op("task", T, "title", "a", at(0))}, false, 500);
    share_pull({field_op("task", T, "title", "b", at(1))}, false, 300);
    EXPECT_EQ(count("SELECT last_seq FROM share_cursors WHERE stream_id = 's1'"), 500);
    EXPECT_EQ(text("SELECT title FROM tasks"), "b");

    // A page with an operation newer than this build reads is refused whole.
    auto newer = field_op("task", T, "title", "c", at(2));
    newer.v = 2;
    auto r = db->apply_share_pull("s1", std::vector{field_op("task", T, "title", "d", at(3)), newer}, 900, kNow, false);
    ASSERT_FALSE(r);
    EXPECT_EQ(std::get<OpTooNew>(r.error()).version, 2);
    EXPECT_EQ(count("SELECT last_seq FROM share_cursors WHERE stream_id = 's1'"), 500);
    EXPECT_EQ(text("SELECT title FROM tasks"), "b");

    // Below the stream's own read-again mark only the added fields count.
    run("UPDATE share_cursors SET read_again_until = 1000000");
    share_pull({field_op("task", T, "title", "e", at(4)), field_op("task", T, "series_mark", "m1", at(5)),
                field_op("task", T, "day_mark", "2030-01-01", at(6))});
    // day_mark is each member's own, so never taken from a share stream.
    EXPECT_EQ(text("SELECT title || '|' || series_mark || '|' || coalesce(day_mark, '-') FROM tasks"), "b|m1|-");
    EXPECT_EQ(count("SELECT read_again_until FROM share_cursors"), 1000000);
}

// The page, its cursor and who changed and completed its tasks go in one
// write: authors written after the cursor moved would be lost when their
// write fails, as the page is never read again.
TEST_F(SharePullTest, TaskAuthorsAreWrittenWithThePageOrNotAtAll) {
    const std::vector<PulledAuthor> authors = {{T, "grace", false, std::nullopt}, {T, "alan", true, at(1)}};
    auto authors_of = [&] {
        return text("SELECT coalesce(group_concat(task_id || ':' || changed_by || ':' || coalesce(completed_by, '-')), "
                     "'') FROM share_authors");
    };
    const std::vector page = {snapshot_op("list", L, {{"name", "Shared"}}, at(0)),
                              snapshot_op("task", T, {{"title", "a"}, {"list_id", L}, {"status", "completed"}}, at(1))};
    run("CREATE TRIGGER no_room BEFORE INSERT ON share_authors BEGIN SELECT RAISE(ABORT, 'no room'); END");
    auto failed = db->apply_share_pull("s1", page, 40, kNow, false, authors, "2027-01-01T00:00:00Z");
    ASSERT_FALSE(failed);
    EXPECT_TRUE(std::holds_alternative<DbError>(failed.error()));
    EXPECT_EQ(count("SELECT count(*) FROM share_cursors"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tasks"), 0);
    EXPECT_EQ(authors_of(), "");

    run("DROP TRIGGER no_room");
    auto read = db->apply_share_pull("s1", page, 40, kNow, false, authors, "2027-01-01T00:00:00Z");
    ASSERT_TRUE(read);
    EXPECT_EQ(text("SELECT title FROM tasks"), "a");
    EXPECT_EQ(count("SELECT last_seq FROM share_cursors WHERE stream_id = 's1'"), 40);
    EXPECT_EQ(authors_of(), T + ":alan:alan");
}

}  // namespace
}  // namespace orvane::db::testing
