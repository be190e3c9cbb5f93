// A migrated temporary database with a log capture, and raw row writers for
// the task store tests.
#pragma once

#include <string>
#include <string_view>

#include <chrono>
#include <functional>

#include "db_test_support.hpp"
#include "orvane/base/clock.hpp"
#include "settings/meta_store.hpp"
#include "store/task_rows.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::db::testing {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = open_keyed(dir.path() / "store.db");
        migrate_to(conn, 26);
    }

    // A plain valid task row; `extra` is "col = value, ..." applied after insert.
    void raw_task(std::string_view id, std::string_view title, std::string_view extra = {},
                  std::string_view created = "2025-01-01T10:00:00+00:00") {
        auto r = conn.execute(
            "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key) "
            "VALUES (?1, ?2, ?3, ?3, '0000000000001:0000000000:dev', 'dev', 'n0')",
            std::string(id), std::string(title), std::string(created));
        ASSERT_TRUE(r) << to_string(r.error());
        if (!extra.empty()) {
            // Damaged rows may break the schema's own links.
            ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = OFF"));
            auto u = conn.execute("UPDATE tasks SET " + std::string(extra) + " WHERE id = ?1", std::string(id));
            // Enforcement comes back on before the update's result is checked, because ASSERT
            // returns at once and would leave it off for the rest of the test.
            ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = ON"));
            ASSERT_TRUE(u) << to_string(u.error());
        }
    }
    // Lists made here share the order key 'n1', so a test about order must set the keys itself.
    void raw_list(std::string_view id, std::string_view name) {
        auto r = conn.execute(
            "INSERT INTO lists (id, name, owner_id, order_key, created_at, updated_at, hlc_timestamp) "
            "VALUES (?1, ?2, 'me', 'n1', '2025-01-01T00:00:00+00:00', '2025-01-01T00:00:00+00:00', '')",
            std::string(id), std::string(name));
        ASSERT_TRUE(r) << to_string(r.error());
    }
    std::size_t warnings(std::string_view message) const {
        std::size_t n = 0;
        for (const auto& r : logs.sink->lines())
            if (r.message == message) ++n;
        return n;
    }
    std::string field(std::string_view message, std::string_view name, std::size_t nth = 0) const {
        for (const auto& r : logs.sink->lines()) {
            if (r.message != message) continue;
            if (nth-- != 0) continue;
            return r.field(name).value_or("<none>");
        }
        return "<none>";
    }

    void sync(bool on) {
        auto r = set_meta(conn, "sync_enabled", on ? "1" : "0");
        ASSERT_TRUE(r) << to_string(r.error());
    }

    // One unit of work around `op`, committed when it succeeds.
    template <class Op>
    auto in_uow(Op op) -> decltype(op(std::declval<UnitOfWork&>())) {
        UowContext ctx{env, hook, {}, {}};
        auto uow = begin_unit_of_work(conn, ctx);
        EXPECT_TRUE(uow) << to_string(uow.error());
        auto r = op(*uow);
        // A failed `op` skips the commit, and the unit ends with this function. The caller gets
        // `op`'s own result either way; a failed commit shows as a test failure, not in that
        // result.
        if (r) {
            auto c = commit_unit_of_work(std::move(*uow));
            EXPECT_TRUE(c) << to_string(c.error());
        }
        return r;
    }

    // A valid new task at the clock's now, without a clock text of its own.
    domain::Task new_task(std::string_view id, std::string_view title) const {
        domain::Task t;
        t.id = *base::Uuid::parse(id);
        t.title = std::string(title);
        t.created_at = t.updated_at = now();
        t.device_id = "dev";
        t.version = 1;
        return t;
    }
    domain::Timestamp now() const {
        // Splits the clock's time into whole seconds and the nanoseconds left over; the starting
        // time gives 1741608000 and 0. The clock must not be set before 1970, where the remainder
        // could be negative.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.now().time_since_epoch()).count();
        return *domain::Timestamp::from_unix(ns / 1'000'000'000, static_cast<std::uint32_t>(ns % 1'000'000'000));
    }
    std::int64_t count(std::string_view sql) { return int_of(conn, sql); }

    // The order of these members matters. conn is destroyed before dir, so the file is closed
    // before its directory goes, and env's initializer uses logs and clock, which must already
    // exist.
    TempDir dir;
    Connection conn;
    LogCapture logs;
    // 2025-03-10T12:00:00Z
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1741608000))};
    DbEnv env = [this] {
        auto e = logs.env();
        // env keeps a pointer, so advancing the clock in a test changes the time that later store
        // calls see.
        e.clock = &clock;
        return e;
    }();
    int hook_calls = 0;
    // The hook counts its calls in hook_calls, so a test can tell whether it ran.
    std::shared_ptr<CommitHookSlot> hook = [this] {
        auto slot = std::make_shared<CommitHookSlot>();
        slot->set([this] { ++hook_calls; });
        return slot;
    }();
};

// Opens the parse result unchecked, so pass only well-formed ids.
inline base::Uuid uuid(std::string_view text) { return *base::Uuid::parse(text); }

}  // namespace orvane::db::testing
