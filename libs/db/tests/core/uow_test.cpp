/*
 * Exercises a unit of work on a real connection: beginning it opens a transaction, a capture
 * snapshots an entity, plain SQL changes rows, and emitting compares the two states and writes
 * field_clocks and outbox rows under one stamp. Committing makes all of it durable and may call
 * the hook; dropping the unit undoes it. The capture has to come before the SQL, or there is no
 * earlier state to compare with. Most tests go through record, which takes the capture and the
 * write as two callables and returns the stamp. Others spell the steps out to stop, fail or
 * inspect between them.
 */
#include <thread>
#include <set>
#include <stdexcept>

#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

// Rows go into a set, so order and repeats are lost: tests that care about the number of rows also
// run a count. The sharing tests wrap nullable columns in coalesce, so that a NULL shows up as a
// mark of its own.
std::set<std::string> texts(Connection& c, std::string_view sql) {
    std::set<std::string> out;
    auto st = c.prepare(sql);
    // GoogleTest's fatal assertions need a function returning void, so only the non-fatal form
    // compiles here.
    EXPECT_TRUE(st);
    while (*st->step()) out.insert(*st->text(0));
    return out;
}

using UnitOfWorkTest = UowDb;

// The stored text must equal "1" exactly: surrounding spaces are not trimmed and "true" does not
// count as on.
TEST_F(UnitOfWorkTest, SyncCaptureOnlyForExactlyOne) {
    const struct {
        std::optional<const char*> value;
        bool capture;
    } cases[] = {{std::nullopt, false}, {"0", false}, {" 1", false}, {"1 ", false}, {"true", false}, {"1", true}};
    for (const auto& c : cases) {
        if (c.value) {
            ASSERT_OK(set_meta(conn, "sync_enabled", *c.value));
        } else {
            // An absent row is a case apart from "0", so the row left by an earlier case has to
            // go.
            ASSERT_OK(conn.execute("DELETE FROM meta WHERE key = 'sync_enabled'"));
        }
        // The unit is dropped at the end of each pass, which closes its transaction; otherwise the
        // next pass would be refused as nested.
        auto uow = begin_unit_of_work(conn, ctx);
        ASSERT_TRUE(uow);
        EXPECT_EQ(uow->sync_capture(), c.capture) << c.value.value_or("<absent>");
    }
}

// Leaving the inner scope without a commit is the rollback under test, so every check on the final
// state stands after it.
TEST_F(UnitOfWorkTest, DropRollsBackAndNestingFails) {
    sync(true);
    {
        auto uow = begin_unit_of_work(conn, ctx);
        ASSERT_TRUE(uow);
        // The refused inner begin must leave the outer transaction usable: the capture, insert and
        // emit below still work in it.
        EXPECT_FALSE(begin_unit_of_work(conn, ctx).has_value());
        auto changes = task_capture(*uow, kTaskA);
        // The insert runs on the connection that holds the open transaction, so it is undone
        // together with the clocks and outbox rows.
        insert_task(conn, kTaskA);
        ASSERT_OK(emit_changes(*uow, std::move(changes), "1:0000:n"));
        // Shows that there was something to undo; without it the zero counts below would also pass
        // if nothing had been emitted.
        EXPECT_GT(count("SELECT count(*) FROM outbox"), 0);
    }
    EXPECT_TRUE(conn.is_autocommit());
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE id <> ''"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
    EXPECT_EQ(hook_calls, 0);
}

TEST_F(UnitOfWorkTest, FailedCommitRollsBackWithoutHook) {
    sync(true);
    auto uow = begin_unit_of_work(conn, ctx);
    ASSERT_TRUE(uow);
    // A deferred foreign key makes COMMIT itself fail.
    ASSERT_OK(conn.execute_batch("PRAGMA defer_foreign_keys = ON"));
    auto changes = std::vector<EntityChange>{};
    changes.push_back(*snapshot_entity(*uow, Entity::subtask, kById, kStep1));
    // No task kTaskB is inserted in this test. With the check deferred the insert and the emit
    // succeed, and the broken reference surfaces only at COMMIT.
    insert_step(conn, kStep1, kTaskB);
    ASSERT_OK(emit_changes(*uow, std::move(changes), "1:0000:n"));
    ASSERT_GT(count("SELECT count(*) FROM outbox"), 0);
    EXPECT_FALSE(commit_unit_of_work(std::move(*uow)));
    // SQLite keeps a transaction open when COMMIT fails on a deferred foreign key, so autocommit
    // is back only because the failed commit also rolled back.
    EXPECT_TRUE(conn.is_autocommit());
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks"), 0);
    EXPECT_EQ(hook_calls, 0);
}

// Neither unit writes anything, yet the second begin fails: the write lock is taken at begin, not
// at the first write.
TEST_F(UnitOfWorkTest, SecondWriterWaitsThenFailsBusy) {
    auto other = open_keyed(dir.path() / "tasks.db");
    // The second writer waits out its busy timeout before failing, so 50 ms keeps the test short.
    ASSERT_OK(other.execute_batch("PRAGMA busy_timeout = 50"));
    auto first = begin_unit_of_work(conn, ctx);
    ASSERT_TRUE(first);
    auto second = begin_unit_of_work(other, ctx);
    ASSERT_FALSE(second);
    // The error comes from SQLite's lock, as this connection has no open unit of its own that
    // would make the begin a nested one.
    EXPECT_TRUE(second.error().is_sqlite());
}

TEST_F(UnitOfWorkTest, HookOnlyAfterOutboxRowsAndOnlyTheLatest) {
    int first_hook = 0;
    // The second set replaces the first callback instead of adding to it, so first_hook has to
    // stay 0 to the end.
    ctx.hook->set([&] { ++first_hook; });
    ctx.hook->set([this] { ++hook_calls; });
    sync(true);
    {  // nothing written: no hook
        auto uow = begin_unit_of_work(conn, ctx);
        ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    }
    EXPECT_EQ(hook_calls, 0);
    // The hook runs once a commit, not once a row: a new task writes 34 outbox rows but brings one
    // call.
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); }, [&](Connection& c) { insert_task(c, kTaskA); });
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(first_hook, 0);
}

TEST_F(UnitOfWorkTest, NewTaskGivesOneClockAndOperationPerCapturedField) {
    sync(true);
    // The capture runs while the task does not exist yet, so every captured field counts as
    // changed once the row is there.
    const auto stamp = record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
                              [&](Connection& c) { insert_task(c, kTaskA); });
    const auto clocks = texts(conn, "SELECT field FROM field_clocks WHERE entity = 'task'");
    const auto ops = texts(conn, "SELECT field FROM outbox WHERE entity = 'task'");
    EXPECT_EQ(clocks.size(), 34u);
    // The set sizes cannot show a field sent twice; 34 rows for 34 distinct names can.
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 34);
    EXPECT_EQ(clocks, ops);
    for (const char* kept : {"id", "tags", "description", "is_deleted", "list_id", "is_locked"})
        EXPECT_TRUE(clocks.contains(kept)) << kept;
    for (const char* dropped : {"updated_at", "version", "hlc_timestamp", "device_id", "sync_list_id", "is_private",
                                "day_mark", "series_mark"})
        EXPECT_FALSE(clocks.contains(dropped)) << dropped;
    // One stamp serves the whole unit: all clocks equal the stamp on the task row, which is also
    // the one record returned. The subquery relies on there being a single task.
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE hlc <> (SELECT hlc_timestamp FROM tasks)"), 0);
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM tasks"), stamp);
    // A new row sends its empty fields too: a NULL description goes out as JSON null, and a task
    // without tags as an empty array.
    EXPECT_EQ(text_of(conn, "SELECT value_json FROM outbox WHERE field = 'description'"), "null");
    EXPECT_EQ(text_of(conn, "SELECT value_json FROM outbox WHERE field = 'tags'"), "[]");
    // Counting 34 again proves the conditions for every row: no share means no stream, a context
    // without an actor means none is recorded, and 36 is the length of a hyphenated UUID.
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE list_id = '00000000-0000-4000-8000-000000000001' AND "
                    "stream_id IS NULL AND actor IS NULL AND length(op_id) = 36"),
              34);
    EXPECT_EQ(hook_calls, 1);
}

TEST_F(UnitOfWorkTest, OneFieldEditGivesExactlyOneClockAndOperation) {
    sync(true);
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); }, [&](Connection& c) { insert_task(c, kTaskA); });
    // Moving the clock on sets the edit's stamp apart from the insert's, so the query on hlc below
    // finds the edit's clocks alone.
    clock.advance(std::chrono::seconds(5));
    const auto outbox_before = count("SELECT count(*) FROM outbox");
    const auto stamp = record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
                              [&](Connection& c) {
                                  // Three columns change, but version and updated_at are not
                                  // captured fields, so title alone yields a clock and an
                                  // operation.
                                  ASSERT_OK(c.execute("UPDATE tasks SET title = 'Renamed', version = version + 1, "
                                                      "updated_at = '2026-02-01T00:00:00+00:00'"));
                              });
    EXPECT_EQ(count("SELECT count(*) FROM outbox") - outbox_before, 1);
    EXPECT_EQ(texts(conn, "SELECT field FROM field_clocks WHERE hlc = '" + stamp + "'"),
              std::set<std::string>{"title"});
    // Values are stored as JSON, hence the quotes within the text; the highest rowid is the newest
    // operation.
    EXPECT_EQ(text_of(conn, "SELECT value_json FROM outbox ORDER BY rowid DESC LIMIT 1"), "\"Renamed\"");
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM tasks"), stamp);
    EXPECT_EQ(hook_calls, 2);
}

// The update touches version alone, which is not captured, so the comparison finds no difference:
// no new rows, the old stamp stays on the task, and the hook count remains at the insert's one.
TEST_F(UnitOfWorkTest, UnchangedRowRecordsNothing) {
    sync(true);
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); }, [&](Connection& c) { insert_task(c, kTaskA); });
    const auto before = text_of(conn, "SELECT hlc_timestamp FROM tasks");
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
           [&](Connection& c) { ASSERT_OK(c.execute("UPDATE tasks SET version = version + 1")); });
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 34);
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM tasks"), before);
    EXPECT_EQ(hook_calls, 1);
}

// Clocks are kept whether or not sync is on; the setting decides only about outbox rows, and
// without those the hook has no reason to run.
TEST_F(UnitOfWorkTest, SyncOffWritesClocksButNoOutboxAndNoHook) {
    sync(false);
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); }, [&](Connection& c) { insert_task(c, kTaskA); });
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks"), 34);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
    EXPECT_EQ(hook_calls, 0);
}

TEST_F(UnitOfWorkTest, HardDeleteLeavesOnlyTheDeletedClock) {
    sync(true);
    // Inserted outside a unit, the task leaves no clocks or operations, and the ones found below
    // come from the step.
    insert_task(conn, kTaskA);
    // Capturing a task takes in its steps: the step is recorded though the capture names only the
    // task.
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
           [&](Connection& c) { insert_step(c, kStep1, kTaskA); });
    // The step must start with several clocks, so that the single one found after the delete shows
    // they were replaced.
    ASSERT_GT(count("SELECT count(*) FROM field_clocks WHERE entity_id = '" + std::string(kStep1) + "'"), 1);
    const auto stamp = record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
                              [&](Connection& c) { ASSERT_OK(c.execute("DELETE FROM subtasks")); });
    EXPECT_EQ(texts(conn, "SELECT field || '@' || hlc FROM field_clocks WHERE entity = 'subtask'"),
              std::set<std::string>{"deleted@" + stamp});
    // The deleted step still reports a list, the Inbox that its task lies in.
    EXPECT_EQ(text_of(conn, "SELECT value_json || ' ' || list_id FROM outbox WHERE field = 'deleted'"),
              std::string("true ") + kInbox);
    // The id comes back: its deletion clock goes.
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
           [&](Connection& c) { insert_step(c, kStep1, kTaskA); });
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field = 'deleted'"), 0);
}

TEST_F(UnitOfWorkTest, SoftDeleteIsOneFieldChange) {
    sync(true);
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); }, [&](Connection& c) { insert_task(c, kTaskA); });
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
           [&](Connection& c) { ASSERT_OK(c.execute("UPDATE tasks SET is_deleted = 1")); });
    // The insert gives 34 operations and the soft delete one more. Unlike a hard delete, the row
    // and its other clocks stay.
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 35);
    // The column's integer goes out as 1, where the hard delete's own operation carries the JSON
    // value true.
    EXPECT_EQ(text_of(conn, "SELECT field || '=' || value_json FROM outbox ORDER BY rowid DESC LIMIT 1"),
              "is_deleted=1");
}

TEST_F(UnitOfWorkTest, ChangedTagsStampUnstampedLinks) {
    sync(false);
    insert_task(conn, kTaskA);
    ASSERT_OK(conn.execute("INSERT INTO tags (id, name, created_at) VALUES ('tag-1', 'home', '2026-01-01')"));
    // The body leaves the link without a stamp; recording the tag change fills it in with the
    // unit's own, even with sync off.
    const auto stamp = record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
                              [&](Connection& c) {
                                  ASSERT_OK(c.execute("INSERT INTO task_tags (task_id, tag_id, assigned_at) "
                                                      "VALUES (?1, 'tag-1', '2026-01-01')",
                                                      kTaskA));
                              });
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM task_tags"), stamp);
}

TEST_F(UnitOfWorkTest, MovingIntoAShareSendsWholeItemsOnce) {
    add_list(kListS);
    share(kListS, "owner");
    sync(true);
    // Task and step are written before the unit begins, so the outbox holds nothing but the move's
    // rows.
    insert_task(conn, kTaskA);
    insert_step(conn, kStep1, kTaskA);
    auto uow = begin_unit_of_work(conn, ctx);
    ASSERT_TRUE(uow);
    EXPECT_TRUE(uow->sharing());
    auto changes = task_capture(*uow, kTaskA);
    // One update changes two fields with different fates: list_id brings the task into the share,
    // while do_date stays the user's own and goes out without a stream.
    ASSERT_OK(conn.execute("UPDATE tasks SET list_id = ?1, do_date = '2026-03-01'", kListS));
    ASSERT_OK(emit_changes(*uow, std::move(changes), "5:0000:n"));
    ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    // An asterisk marks a NULL field, meaning a whole item, and a dash a NULL stream. The move
    // gives one whole task and one whole step on stream-1, plus do_date on no stream.
    EXPECT_EQ(texts(conn, "SELECT entity || ':' || coalesce(field, '*') || ':' || coalesce(stream_id, '-') FROM outbox"),
              (std::set<std::string>{"task:*:stream-1", "subtask:*:stream-1", "task:do_date:-"}));
    // The task's field ops that route to the share are not repeated; the step
    // moves with its task.
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity = 'task'"), 2);
    // The share copy carries shared fields only.
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE field IS NULL AND entity = 'task' AND "
                    "json_extract(value_json, '$.title') = 'Task' AND json_type(value_json, '$.horizon') IS NULL"),
              1);
}

TEST_F(UnitOfWorkTest, OwnerTakingOutWithdrawsMemberIsRefused) {
    add_list(kListS);
    share(kListS, "owner");
    sync(true);
    insert_task(conn, kTaskA, kListS);
    // The owner's move out gives three rows: a withdrawal on the share's stream, the whole task on
    // no stream, and the list_id change itself.
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
           [&](Connection& c) { ASSERT_OK(c.execute("UPDATE tasks SET list_id = ?1", kInbox)); });
    EXPECT_EQ(texts(conn, "SELECT coalesce(field, '*') || ':' || coalesce(stream_id, '-') FROM outbox"),
              (std::set<std::string>{"withdrawn:stream-1", "*:-", "list_id:-"}));

    ASSERT_OK(conn.execute("UPDATE share_state SET role = 'collaborator'"));
    // Putting the task back by plain SQL, outside a unit, adds no operations, so the row count
    // taken next is a fair baseline.
    ASSERT_OK(conn.execute("UPDATE tasks SET list_id = ?1", kListS));
    const auto rows = count("SELECT count(*) FROM outbox");
    {
        auto uow = begin_unit_of_work(conn, ctx);
        auto changes = task_capture(*uow, kTaskA);
        ASSERT_OK(conn.execute("UPDATE tasks SET list_id = ?1", kInbox));
        // The refusal comes only at the emit, when the update has already run. A caller must then
        // drop the unit, as the end of this scope does, to undo the move.
        auto r = emit_changes(*uow, std::move(changes), "9:0000:n");
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().is_share_role());
        EXPECT_EQ(r.error().message, "only the owner can take a task out of a share");
    }
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), rows);
    EXPECT_EQ(text_of(conn, "SELECT list_id FROM tasks"), kListS);
}

TEST_F(UnitOfWorkTest, RolledFieldsSettleWhenASharedFieldIsWritten) {
    sync(false);
    insert_task(conn, kTaskA);
    // Sets up both outcomes: do_date is now 2026-01-08 against a rolled 2026-01-01, while due_date
    // equals its rolled value. The rolled values are JSON, so they carry quotes.
    ASSERT_OK(conn.execute("UPDATE tasks SET do_date = '2026-01-08', due_date = '2026-01-09T00:00:00+00:00'"));
    ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) VALUES "
                           "(?1, 'task', ?1, 'do_date', '\"2026-01-01\"'), "
                           "(?1, 'task', ?1, 'due_date', '\"2026-01-09T00:00:00+00:00\"')",
                           kTaskA));
    // The body writes only status, yet this also settles the task's rolled fields, and with sync
    // off too.
    const auto stamp = record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
                              [&](Connection& c) { ASSERT_OK(c.execute("UPDATE tasks SET status = 'completed'")); });
    // do_date was moved on locally: its clock now stands for the moved value;
    // due_date still held its rolled value and only loses its row.
    EXPECT_EQ(texts(conn, "SELECT field FROM field_clocks WHERE hlc = '" + stamp + "'"),
              (std::set<std::string>{"status", "do_date"}));
    EXPECT_EQ(count("SELECT count(*) FROM rolled_fields"), 0);
}

// The actor belongs to the unit of work, not to a thread: a body whose steps
// an offload or a coroutine moves to other threads still records it.
TEST_F(UnitOfWorkTest, AgentActorRidesOnOperationsWhateverThreadRunsTheSteps) {
    sync(true);
    UowContext agent = ctx;
    agent.actor = agent_actor("  Claude  ");
    auto uow = begin_unit_of_work(conn, agent);
    ASSERT_TRUE(uow) << to_string(uow.error());
    std::vector<EntityChange> changes;
    // Each thread is joined at once, so the steps change threads but never overlap on the
    // connection.
    std::thread([&] { changes = task_capture(*uow, kTaskA); }).join();
    insert_task(uow->connection(), kTaskA);
    std::thread([&] {
        // The stamp is made while the changes are still whole, since the emit consumes them. A
        // failed assertion here leaves only this lambda, not the test.
        auto stamp = stamp_changes(*uow, changes, now_ms());
        ASSERT_TRUE(stamp);
        auto n = emit_changes(*uow, std::move(changes), *stamp);
        ASSERT_TRUE(n) << to_string(n.error());
    }).join();
    ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    // The comparison is on exact text, so key order and the trimmed name both matter.
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE actor = '{\"k\":\"agent\",\"n\":\"Claude\"}'"), 34);
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE actor IS NULL OR actor <> '{\"k\":\"agent\",\"n\":\"Claude\"}'"), 0);
    // A unit begun without an actor records none.
    record([&](UnitOfWork& u) { return task_capture(u, kTaskB); }, [&](Connection& c) { insert_task(c, kTaskB); });
    EXPECT_GT(count("SELECT count(*) FROM outbox WHERE actor IS NULL"), 0);
}

// The limit counts characters, not bytes: é and 39 b's are 40 characters in 41 bytes and stay
// whole, while the emoji after them is the 41st and goes. A name of blanks alone becomes no name.
TEST(AgentActor, NameIsTrimmedAndCutToFortyCharacters) {
    const struct {
        std::string in;
        std::optional<std::string> name;
    } cases[] = {
        {"  bot  ", "bot"},
        {std::string(50, 'a'), std::string(40, 'a')},
        {std::string(45, 'a') + "", std::string(40, 'a')},
        {"   ", std::nullopt},
        {"é" + std::string(39, 'b') + "🙂", "é" + std::string(39, 'b')},
    };
    for (const auto& c : cases) {
        const auto actor = agent_actor(c.in);
        EXPECT_EQ(actor.k, "agent");
        EXPECT_EQ(actor.n, c.name) << c.in;
    }
    // Without a name the n key is left out rather than written as null.
    EXPECT_EQ(actor_to_json(agent_actor(" ")), R"({"k":"agent"})");
}

}  // namespace
}  // namespace orvane::db::testing
