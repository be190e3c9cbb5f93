// A migrated temporary database with a log capture, and raw row writers for
// the task store tests.
#pragma once

#include <string>
#include <string_view>

#include "db_test_support.hpp"
#include "orvane/db/repositories/task_rows.hpp"

namespace orvane::db::testing {

// Gives each test its own database file and log. Rows are written by SQL, so a test can create
// states that the store itself might refuse.
class StoreTest : public ::testing::Test {
protected:
    // The schema stops at version 26, so columns added by later migrations do not exist here.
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
        // `extra` is pasted into the UPDATE as SQL, so values in it need their own quotes.
        if (!extra.empty()) {
            // Damaged rows may break the schema's own links.
            ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = OFF"));
            auto u = conn.execute("UPDATE tasks SET " + std::string(extra) + " WHERE id = ?1", std::string(id));
            // Enforcement is switched back on before the update's result is checked; a failed
            // ASSERT returns at once and would otherwise leave it off.
            ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = ON"));
            ASSERT_TRUE(u) << to_string(u.error());
        }
    }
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

    // Members are destroyed in reverse order, so the connection closes before its directory goes.
    TempDir dir;
    Connection conn;
    LogCapture logs;
    DbEnv env = logs.env();
};

inline base::Uuid uuid(std::string_view text) { return *base::Uuid::parse(text); }

}  // namespace orvane::db::testing
