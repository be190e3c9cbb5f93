/*
 * Puts tasks, lists, shares and clock rows in place, turns capture on with enable_sync_capture,
 * and then reads the outbox to see what was seeded. The rows have to exist before that call, since
 * seeding works from what the database holds at that moment. The tests check which rows are
 * queued, in what order and for which stream, and that a failed call queues nothing. The
 * connection, context and hook counter come from the shared fixture.
 */
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

using SyncSeeding = UowDb;

// Flattens each row to entity:id:field:list so that a whole outbox compares as one vector.
// Ordering by rowid makes the comparison cover the order of insertion too.
std::vector<std::string> outbox_rows(Connection& c) {
    // In SQLite, joining with NULL gives NULL, so both nullable columns need coalesce. A
    // whole-item row, whose field is NULL, shows '*' there.
    auto st = c.prepare(
        "SELECT entity || ':' || entity_id || ':' || coalesce(field, '*') || ':' || coalesce(list_id, '-') FROM outbox "
        "ORDER BY rowid");
    std::vector<std::string> out;
    while (*st->step()) out.push_back(*st->text(0));
    return out;
}

TEST_F(SyncSeeding, SeedsLiveRowsAndUnseenDeletionsOnce) {
    add_list(kListS, "Theirs");
    share(kListS, "collaborator");
    insert_task(conn, kTaskA);                 // seeded
    insert_task(conn, kTaskB, kListS);         // someone else's share: not seeded
    insert_step(conn, kStep1, kTaskA);         // seeded
    const char* kGone = "10000000-0000-4000-8000-00000000000d";
    const char* kSeen = "10000000-0000-4000-8000-00000000000e";
    insert_task(conn, kGone);
    insert_task(conn, kSeen);
    // Both tasks look the same here; only the clock row added next for kSeen tells them apart.
    ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1 WHERE id IN (?1, ?2)", kGone, kSeen));
    // A deletion whose hlc equals its base_hlc is not seeded (kSeen, step-seen), while step-gone
    // is, with 7:0001 against a base of 7:0000. The clock for kStep1 has no base, but that step is
    // still live and goes only as a whole item. The 'widget' clock adds no row.
    ASSERT_OK(conn.execute(
        "INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES "
        "('task', ?1, 'is_deleted', '5:0000:n', '5:0000:n'), "
        "('subtask', 'step-gone', 'deleted', '7:0001:n', '7:0000:n'), "
        "('subtask', 'step-seen', 'deleted', '7:0001:n', '7:0001:n'), "
        "('subtask', ?2, 'deleted', '8:0000:n', NULL), "
        "('widget', 'w', 'deleted', '9:0000:n', NULL)",
        kSeen, kStep1));

    auto n = enable_sync_capture(conn, ctx, false);
    ASSERT_TRUE(n) << to_string(n.error());
    const std::string inbox = kInbox, a = kTaskA, s1 = kStep1, gone = kGone;
    // Live rows come first, list before task before subtask, and the deletions follow. A subtask
    // carries the list of its task.
    EXPECT_EQ(outbox_rows(conn),
              (std::vector<std::string>{"list:" + inbox + ":*:" + inbox, "task:" + a + ":*:" + inbox,
                                        "subtask:" + s1 + ":*:" + inbox, "task:" + gone + ":*:" + inbox,
                                        "subtask:step-gone:deleted:" + inbox}));
    EXPECT_EQ(*n, std::optional<std::int64_t>(5));
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'sync_enabled'"), "1");
    // The seeded deletion keeps the clock it already had instead of getting a new stamp.
    EXPECT_EQ(text_of(conn, "SELECT hlc FROM outbox WHERE field = 'deleted'"), "7:0001:n");
    EXPECT_EQ(hook_calls, 1);
    // The whole-item value carries no bookkeeping.
    const auto task_value = nlohmann::json::parse(
        text_of(conn, std::string("SELECT value_json FROM outbox WHERE field IS NULL AND entity_id = '") + a + "'"));
    for (const char* k : {"updated_at", "version", "hlc_timestamp", "device_id", "is_private", "sync_list_id"})
        EXPECT_FALSE(task_value.contains(k)) << k;
    EXPECT_EQ(task_value["tags"], nlohmann::json::array());

    // A repeated call answers zero, not an empty optional, and adds no rows to the five.
    EXPECT_EQ(enable_sync_capture(conn, ctx, false).value(), std::optional<std::int64_t>(0));
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 5);
}

TEST_F(SyncSeeding, AfterARestoreEveryDeletionGoesAgainAndAnOwnedListsToItsStream) {
    // Deletions the server had seen: in the account, in a list this computer
    // shares as its owner, in a list someone else shares, and one purged.
    const char* kTheirs = "30000000-0000-4000-8000-000000000002";
    const char* kMine = "10000000-0000-4000-8000-00000000000d";
    const char* kOurs = "10000000-0000-4000-8000-00000000000e";
    const char* kOthers = "10000000-0000-4000-8000-00000000000f";
    add_list(kListS, "Ours");
    share(kListS, "owner");
    add_list(kTheirs, "Theirs");
    share(kTheirs, "collaborator", "stream-2");
    insert_task(conn, kMine);
    insert_task(conn, kOurs, kListS);
    insert_task(conn, kOthers, kTheirs);
    ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1"));
    ASSERT_OK(conn.execute(
        "INSERT INTO field_clocks (entity, entity_id, field, hlc, base_hlc) VALUES "
        "('task', ?1, 'is_deleted', '5:0000:n', '5:0000:n'), ('task', ?2, 'is_deleted', '5:0000:n', '5:0000:n'), "
        "('task', ?3, 'is_deleted', '5:0000:n', '5:0000:n'), "
        "('subtask', 'step-seen', 'deleted', '7:0001:n', '7:0001:n')",
        kMine, kOurs, kOthers));

    // With the last argument true, equal hlc and base_hlc no longer hold a deletion back, as they
    // did for kSeen and step-seen in the test above.
    auto n = enable_sync_capture(conn, ctx, false, true);
    ASSERT_TRUE(n) << to_string(n.error());
    auto st = conn.prepare("SELECT entity_id || ':' || coalesce(field, '*') || ':' || coalesce(stream_id, '-') "
                           "FROM outbox WHERE entity <> 'list' ORDER BY rowid");
    std::vector<std::string> seeded;
    while (*st->step()) seeded.push_back(*st->text(0));
    const std::string mine = kMine, ours = kOurs;
    // The task in the owned list goes twice, once on stream-1 and once with no stream. The one in
    // the collaborator's list does not go at all. The purged step has no row left to send, so it
    // goes as a 'deleted' field.
    EXPECT_EQ(seeded, (std::vector<std::string>{mine + ":*:-", ours + ":*:stream-1", ours + ":*:-",
                                                "step-seen:deleted:-"}));
    const auto on_stream = nlohmann::json::parse(text_of(
        conn, "SELECT value_json FROM outbox WHERE stream_id = 'stream-1' AND entity_id = '" + ours + "'"));
    EXPECT_EQ(on_stream["is_deleted"], 1) << on_stream.dump();
}

TEST_F(SyncSeeding, FailureLeavesSyncOff) {
    insert_task(conn, kTaskA);
    // The trigger aborts the first insert into the outbox, so the call fails while seeding. Being
    // TEMP, it exists only on this connection.
    ASSERT_OK(conn.execute_batch(
        "CREATE TEMP TRIGGER refuse BEFORE INSERT ON outbox BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    EXPECT_FALSE(enable_sync_capture(conn, ctx, false));
    EXPECT_EQ(text_of(conn, "SELECT value FROM meta WHERE key = 'sync_enabled'"), "0");
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
    EXPECT_EQ(hook_calls, 0);
}

}  // namespace
}  // namespace orvane::db::testing
