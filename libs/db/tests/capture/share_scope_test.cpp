/*
 * Checks how a change is judged against a share, from fixed rules up to stored rows. The first
 * tests need no database: they pin the scope of single fields and the route chosen from field,
 * role and flag. The database tests then load a row as JSON and derive its scope from the share
 * state, the list and the private flags. The last one checks the loaded snapshots themselves, as
 * the scope is read from their sync_list_id.
 */
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

TEST(ShareFieldScope, FixedTables) {
    // The scope depends on the entity as well as the field: deleted is shared for a task but not
    // for a tag, and order_key is personal for a group but not shared for a step.
    const struct {
        Entity kind;
        const char* field;
        ShareScope scope;
    } cases[] = {
        {Entity::task, "title", ShareScope::shared},        {Entity::task, "tags", ShareScope::shared},
        {Entity::task, "do_date", ShareScope::personal},    {Entity::task, "day_mark", ShareScope::personal},
        {Entity::task, "is_private", ShareScope::not_shared}, {Entity::task, "is_locked", ShareScope::not_shared},
        {Entity::task, "deleted", ShareScope::shared},      {Entity::list, "withdrawn", ShareScope::shared},
        {Entity::list, "group_id", ShareScope::personal},   {Entity::list, "color_hex", ShareScope::shared},
        {Entity::subtask, "is_completed", ShareScope::shared}, {Entity::subtask, "order_key", ShareScope::not_shared},
        {Entity::list_group, "order_key", ShareScope::personal}, {Entity::tag, "name", ShareScope::not_shared},
        {Entity::tag, "deleted", ShareScope::not_shared},
    };
    for (const auto& c : cases) EXPECT_EQ(share_field_scope(c.kind, c.field), c.scope) << c.field;
}

TEST(ShareRoute, RulesInOrder) {
    // All three use the same stream, so differing routes come from the role alone.
    const ScopeStream owner{"s", StreamRole::owner}, collab{"s", StreamRole::collaborator},
        viewer{"s", StreamRole::viewer};
    const Route personal = RoutePersonal{}, share = RouteShare{"s"}, refused = RouteRefused{};
    // Without a stream everything here is personal. A flagged task is personal to its owner and
    // refused to a collaborator. Otherwise a shared task field goes to the share for owner and
    // collaborator and is refused to a viewer. Two list fields differ from that: a collaborator
    // may not change the name, and a viewer's color_hex stays personal instead of being refused.
    const struct {
        Entity kind;
        const char* field;
        std::optional<ScopeStream> stream;
        bool flagged;
        Route want;
    } cases[] = {
        {Entity::task, "title", std::nullopt, false, personal},
        {Entity::tag, "name", owner, false, personal},
        {Entity::task, "title", owner, true, personal},
        {Entity::task, "title", collab, true, refused},
        {Entity::task, "title", owner, false, share},
        {Entity::task, "do_date", owner, false, personal},
        {Entity::task, "title", collab, false, share},
        {Entity::subtask, "title", collab, false, share},
        {Entity::task, "title", viewer, false, refused},
        {Entity::list, "name", collab, false, refused},
        {Entity::list, "color_hex", viewer, false, personal},
        {Entity::task, "do_date", viewer, false, personal},
        {Entity::task, "is_private", collab, false, refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(share_route::route(c.kind, c.field, c.stream, false, c.flagged, false), c.want) << c.field;
}

using ShareScopeDb = UowDb;

TEST_F(ShareScopeDb, ScopeOfRows) {
    EXPECT_EQ(sharing_active(conn), false);
    add_list(kListS);
    share(kListS, "collaborator");
    // A stream bound to its list counts while it waits for its key; one taken up and not bound
    // yet, or over, does not.
    const struct {
        // The active state has to stay last: each round overwrites the share row, and the scopes
        // checked below need a stream in effect.
        const char* status;
        const char* local_id;
        bool in_effect;
    } states[] = {{"pending_key", kListS, true}, {"pending_key", "stream-1", false}, {"left", kListS, false},
                  {"stopped", kListS, false}, {"active", kListS, true}};
    for (const auto& c : states) {
        ASSERT_OK(conn.execute("UPDATE share_state SET status = ?1, local_id = ?2", c.status, c.local_id));
        EXPECT_EQ(sharing_active(conn), c.in_effect) << c.status << ' ' << c.local_id;
    }
    insert_task(conn, kTaskA, kListS);
    insert_step(conn, kStep1, kTaskA);
    ASSERT_OK(conn.execute("UPDATE tasks SET is_private = 1"));
    ASSERT_OK(conn.execute("UPDATE lists SET is_private = 1 WHERE id = ?1", kListS));

    // Loads the row as stored now and derives the scope from it, so changes made above are seen.
    auto scope = [&](Entity kind, const char* id) {
        auto rows = load_entity_json(conn, kind, kById, id);
        EXPECT_TRUE(rows);
        auto s = share_scope_of_change(conn, kind, rows->at(id));
        EXPECT_TRUE(s);
        return *s;
    };
    const ScopeStream stream{"stream-1", StreamRole::collaborator};
    EXPECT_EQ(scope(Entity::list, kListS), (ChangeScope{stream, true, false, false}));
    EXPECT_EQ(scope(Entity::task, kTaskA), (ChangeScope{stream, true, true, false}));
    // The step has no private mark of its own here, yet its scope equals that of its task.
    EXPECT_EQ(scope(Entity::subtask, kStep1), (ChangeScope{stream, true, true, false}));
    // A list outside any share gives the default scope, and so does a row whose sync_list_id is
    // null.
    EXPECT_EQ(scope(Entity::list, kInbox), ChangeScope{});
    EXPECT_EQ(share_scope_of_change(conn, Entity::task, nlohmann::json::object({{"sync_list_id", nullptr}})),
              ChangeScope{});
}

// A role text this program does not know, as a file from another build may
// hold, grants what a viewer has: a change of the list's tasks is written,
// not refused as an unreadable row.
TEST_F(ShareScopeDb, AnUnknownStoredRoleIsAViewer) {
    add_list(kListS);
    // SQLite would otherwise reject the role text through the table's CHECK. The setting is turned
    // off again at once so that the later insert is checked as usual.
    ASSERT_OK(conn.execute("PRAGMA ignore_check_constraints = ON"));
    share(kListS, "member");
    ASSERT_OK(conn.execute("PRAGMA ignore_check_constraints = OFF"));
    insert_task(conn, kTaskA, kListS);
    auto rows = load_entity_json(conn, Entity::task, kById, kTaskA);
    ASSERT_OK(rows);
    const auto scope = share_scope_of_change(conn, Entity::task, rows->at(kTaskA));
    ASSERT_OK(scope);
    EXPECT_EQ(scope->stream, (ScopeStream{"stream-1", StreamRole::viewer}));
}

TEST_F(ShareScopeDb, SnapshotsOfRows) {
    insert_task(conn, kTaskB);
    // Tag b is created and assigned before a, so the expected order a, b can't come from the order
    // of insertion.
    ASSERT_OK(conn.execute("INSERT INTO tags (id, name, created_at) VALUES ('t2', 'b', 'x'), ('t1', 'a', 'x')"));
    ASSERT_OK(conn.execute("INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES (?1, 't2', 'x'), (?1, 't1', 'x')",
                           kTaskB));
    auto tasks = load_entity_json(conn, Entity::task, kLiveRows);
    ASSERT_TRUE(tasks);
    const auto& t = tasks->at(kTaskB);
    EXPECT_EQ(t["tags"], nlohmann::json::parse(R"(["a","b"])"));
    // A task inserted without naming a list reports the inbox as its list.
    EXPECT_EQ(t["sync_list_id"], kInbox);
    EXPECT_EQ(t.begin().key(), "archived_at");  // members in name order
    auto lists = load_entity_json(conn, Entity::list, kById, kInbox);
    // For a list, sync_list_id is its own id, so lists and tasks can be looked up in the share
    // state the same way.
    EXPECT_EQ(lists->at(kInbox)["sync_list_id"], kInbox);
    // Two placeholders but one value. SQLite itself would treat the unbound one as NULL and simply
    // match nothing; the loader reports an error instead.
    auto bad = load_entity_json(conn, Entity::task, "x.id = ?1 AND x.title = ?2", "x");
    EXPECT_FALSE(bad);
}

}  // namespace
}  // namespace orvane::db::testing
