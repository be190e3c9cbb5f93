// A migrated test database with small row writers for the unit-of-work tests.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "db_test_support.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "db_internals.hpp"

namespace orvane::db::testing {

inline constexpr const char* kInbox = "00000000-0000-4000-8000-000000000001";
inline constexpr const char* kTaskA = "10000000-0000-4000-8000-000000000001";
inline constexpr const char* kTaskB = "10000000-0000-4000-8000-000000000002";
inline constexpr const char* kStep1 = "20000000-0000-4000-8000-000000000001";
inline constexpr const char* kStep2 = "20000000-0000-4000-8000-000000000002";
inline constexpr const char* kListS = "30000000-0000-4000-8000-000000000001";

// Tests use `conn` directly to set up rows, then run a unit of work on it with `ctx`. Time comes
// from `clock`, which moves only when a test moves it, and hook calls are counted in `hook_calls`.
class UowDb : public ::testing::Test {
protected:
    void SetUp() override {
        conn = open_keyed(dir.path() / "tasks.db");
        auto m = run_migrations(conn);
        ASSERT_TRUE(m) << to_string(m.error());
        // The context keeps a pointer to the fixture's clock, so moving that clock in a test also
        // moves the time the unit of work sees.
        ctx.env.clock = &clock;
        ctx.hook = std::make_shared<CommitHookSlot>();
        ctx.hook->set([this] { ++hook_calls; });
    }

    void sync(bool on) { ASSERT_OK(set_meta(conn, "sync_enabled", on ? "1" : "0")); }

    // hlc_timestamp starts empty, so a stamp found there later was written after this insert.
    void add_list(const char* id, const char* name = "Shared") {
        ASSERT_OK(conn.execute(
            "INSERT INTO lists (id, name, owner_id, created_at, updated_at, hlc_timestamp) "
            "VALUES (?1, ?2, 'me', '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '')",
            id, name));
    }
    // An active share of the list with this install in `role`.
    void share(const char* list_id, const char* role, const char* stream = "stream-1") {
        ASSERT_OK(conn.execute(
            "INSERT INTO share_state (stream_id, kind, local_id, role, owner_id, owner_public, created_at, "
            "updated_at) VALUES (?1, 'list', ?2, ?3, 'owner', x'00', '2026-01-01', '2026-01-01')",
            stream, list_id, role));
    }

    // Takes the connection as an argument, so it can also run inside the `write` step of record()
    // on the unit of work's own connection.
    static void insert_task(Connection& c, const char* id, const char* list = kInbox, const char* title = "Task") {
        auto r = c.execute(
            "INSERT INTO tasks (id, list_id, title, created_at, updated_at, hlc_timestamp, device_id) "
            "VALUES (?1, ?2, ?3, '2026-01-01T00:00:00+00:00', '2026-01-01T00:00:00+00:00', '', 'dev')",
            id, list, title);
        ASSERT_TRUE(r) << to_string(r.error());
    }
    static void insert_step(Connection& c, const char* id, const char* task, const char* title = "Step") {
        auto r = c.execute(
            "INSERT INTO subtasks (id, task_id, title, created_at) VALUES (?1, ?2, ?3, '2026-01-01T00:00:00+00:00')",
            id, task, title);
        ASSERT_TRUE(r) << to_string(r.error());
    }

    // Begins, lets `write` change rows between capture and recording, then
    // records and commits; gives the stamp.
    template <class Capture, class Write>
    std::string record(Capture capture, Write write) {
        auto uow = begin_unit_of_work(conn, ctx);
        EXPECT_TRUE(uow) << to_string(uow.error());
        // The capture has to come before `write`, since it holds the rows as they were; taken
        // afterwards it would show no difference.
        std::vector<EntityChange> changes = capture(*uow);
        write(uow->connection());
        // Stamping reads `changes`, so it must come before emit_changes, which is given the vector
        // by move.
        auto stamp = stamp_changes(*uow, changes, now_ms());
        EXPECT_TRUE(stamp);
        auto n = emit_changes(*uow, std::move(changes), *stamp);
        EXPECT_TRUE(n) << to_string(n.error());
        // The commit takes over the unit of work, so nothing may use `uow` after this line.
        auto c = commit_unit_of_work(std::move(*uow));
        EXPECT_TRUE(c) << to_string(c.error());
        return *stamp;
    }

    // Fits the `capture` argument of record(): moves the first two captured states, in their
    // order, into the vector that record() stamps and emits.
    std::vector<EntityChange> task_capture(UnitOfWork& uow, const char* id) {
        auto s = capture_task_state(uow, id);
        EXPECT_TRUE(s);
        return {std::move((*s)[0]), std::move((*s)[1])};
    }

    // The manual clock's time in milliseconds, 1,780,000,000,000 until a test moves it.
    std::int64_t now_ms() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count();
    }
    std::int64_t count(std::string_view sql) { return int_of(conn, sql); }

    // Members are destroyed in reverse order, so `conn` closes before `dir` goes, and `ctx` goes
    // before the clock it points to.
    TempDir dir;
    Connection conn;
    // A time in May 2026, later than the 2026-01-01 dates of the row writers, so a time written by
    // the code under test can be told from a row's first one.
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::milliseconds(1'780'000'000'000))};
    UowContext ctx;
    int hook_calls = 0;
};

// The same database with a handle over its file, for the operations that
// take their own connections.
class UowPoolDb : public UowDb {
protected:
    // The base runs first, as the pool needs the keyed, migrated file and the handle needs the
    // filled context.
    void SetUp() override {
        UowDb::SetUp();
        // The path is copied into the lambda, and each new connection gets the key before it is
        // handed out; without it the encrypted file can't be read.
        db.pool = std::make_shared<ConnectionPool>([path = dir.path() / "tasks.db"]() -> DbResult<Connection> {
            auto c = TRY(Connection::open(path));
            TRY(configure_connection(c, test_key()));
            return c;
        });
        // A copy, but its clock pointer and hook slot are shared with `ctx`: moving the clock
        // reaches both, and commits through either are counted in `hook_calls`. Other fields
        // changed in `ctx` later don't reach the handle.
        db.uow = ctx;
    }

    DbHandle db;
};

}  // namespace orvane::db::testing
