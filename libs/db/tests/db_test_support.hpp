// Temporary database folders, a fixed test key, a log capture and a fresh
// encrypted database for the db tests.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orvane/db/database_files.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/temp_folder.hpp"
#include "db_internals.hpp"

namespace orvane::db::testing {

inline DataKey test_key(std::uint8_t seed = 7) {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
    return DataKey(bytes);
}

struct TempDir : ::orvane::testing::TempFolder {
    TempDir() : ::orvane::testing::TempFolder("orvane-db-test") {}
};

struct LogCapture : ::orvane::testing::CapturedLogs {
    DbEnv env() const { return DbEnv{base::Logger(router, "orvane_db"), nullptr}; }
};

// A keyed, prepared connection on `path`.
inline Connection open_keyed(const std::filesystem::path& path, const DataKey& key = test_key()) {
    auto conn = Connection::open(path);
    EXPECT_TRUE(conn.has_value());
    auto configured = configure_connection(*conn, key);
    EXPECT_TRUE(configured.has_value()) << (configured ? "" : to_string(configured.error()));
    return std::move(*conn);
}

// Applies the migrations up to and including `version`, as an older build did.
inline void migrate_to(Connection& conn, std::uint32_t version) {
    ASSERT_TRUE(ensure_migrations_table(conn));
    for (const auto& m : migrations()) {
        if (m.version > version) break;
        if (m.foreign_keys_off) {
            ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = OFF"));
        }
        auto r = apply_migration(conn, m);
        ASSERT_TRUE(r) << to_string(r.error());
        if (m.foreign_keys_off) {
            ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = ON"));
        }
    }
}

inline std::string text_of(Connection& conn, std::string_view sql) {
    auto v = conn.query_optional_text(sql);
    EXPECT_TRUE(v.has_value()) << (v ? "" : to_string(v.error()));
    return v && *v ? **v : std::string("<none>");
}

inline std::int64_t int_of(Connection& conn, std::string_view sql) {
    auto v = conn.query_int64(sql);
    EXPECT_TRUE(v.has_value()) << (v ? "" : to_string(v.error()));
    return v ? *v : -1;
}

#define ASSERT_OK(expr)                                                              \
    do {                                                                             \
        auto&& ok_result_ = (expr);                                                  \
        ASSERT_TRUE(ok_result_.has_value()) << ::orvane::db::to_string(ok_result_.error()); \
    } while (0)

// A fresh encrypted file opened through the façade, with SQL reads and
// writes on its pool for checking what the façade did.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // (Re)opens the file, closing any database open before.
    void open(const OpenOptions& options = {}) {
        NullProgressSink quiet;
        db.reset();
        auto opened = open_database(file(), test_key(), quiet, options);
        ASSERT_TRUE(opened) << to_string(opened.error());
        db.emplace(std::move(*opened));
    }
    std::filesystem::path file() const { return dir.path() / "data" / "orvane.db"; }
    // A connection from the database's own pool.
    PooledConnection connection() {
        auto conn = DatabaseAccess::handle(*db).connection();
        EXPECT_TRUE(conn) << to_string(conn.error());
        return std::move(*conn);
    }
    std::int64_t count(std::string_view sql) { return int_of(connection().get(), sql); }
    void run(std::string_view sql) { ASSERT_TRUE(connection().get().execute_batch(sql)); }
    TempDir dir;
    std::optional<Database> db;
};

}  // namespace orvane::db::testing
