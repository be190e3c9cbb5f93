// An opened encrypted database with its pool, as the pooled store
// operations see it, plus a raw connection for arranging rows.
#pragma once

#include <chrono>

#include "db_test_support.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "open/engine.hpp"
#include "store/store_entry_points.hpp"

namespace orvane::db::testing {

class PooledStore : public ::testing::Test {
protected:
    void SetUp() override {
        NullProgressSink quiet;
        auto engine = open_encrypted(dir.path() / "orvane.db", test_key(), quiet);
        ASSERT_TRUE(engine) << to_string(engine.error());
        db = std::move(*engine);
        db.uow.env = logs.env();
        db.uow.env.clock = &clock;
        auto c = db.pool->get();
        ASSERT_TRUE(c);
        conn.emplace(std::move(*c));
    }
    void TearDown() override { conn.reset(); }

    Connection& raw() { return conn->get(); }
    std::int64_t count(std::string_view sql) { return int_of(raw(), sql); }
    std::string text(std::string_view sql) { return text_of(raw(), sql); }

    TempDir dir;
    LogCapture logs;
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'741'176'000))};  // 2025-03-05 12:00Z
    DbHandle db;
    std::optional<PooledConnection> conn;
};

}  // namespace orvane::db::testing
