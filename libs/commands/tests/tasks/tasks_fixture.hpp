// A real encrypted database in a temporary folder behind a plain task
// context, and the ways the tests call the task commands and look at rows.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "orvane/db/database_files.hpp"
#include "orvane/commands/tasks.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/testing/find_row.hpp"
#include "orvane/testing/task_command_call.hpp"
#include "orvane/testing/local_task_context.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/settable_time_zone.hpp"

namespace orvane::commands::tasks::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using ::orvane::testing::call_task_command;

// 2025-03-10T10:00:00Z, a Monday.
inline std::chrono::system_clock::time_point test_start() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1741600800));
}

// Each test gets its own folder and open database. Members are destroyed in reverse order, so db
// and ctx go before the clock and zones they were given.
struct TaskDb : ::testing::Test {
    fs::path dir;
    std::array<std::uint8_t, 32> key{};
    base::ManualClock clock{test_start()};
    base::SettableTimeZoneProvider zones{std::string("UTC")};
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource locale_source;
    std::optional<i18n::Localisation> l10n;
    std::optional<LocalTaskContext> ctx;
    std::optional<db::Database> db;

    void SetUp() override {
        // The process id keeps parallel test processes apart and the counter keeps one process's
        // tests apart: process 812 makes folders ending in 812-0, then 812-1.
        static std::atomic<int> n{0};
        dir = fs::temp_directory_path() / ("orvane-tasks-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(dir);
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 5 + 3);
        locale_source.ui_languages = {"en-US"};
        locale_source.locale_name = "en_US.UTF-8";
        l10n.emplace(env, locale_source);
        ctx.emplace(clock, zones, *l10n);
        db::NullProgressSink progress;
        db::OpenOptions options;
        // The deleter does nothing because the fixture owns zones; the default one would delete a
        // member object. zones must outlive the database.
        options.zones = std::shared_ptr<const base::TimeZoneProvider>(&zones, [](const auto*) {});
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(key), progress, options);
        // A fatal failure here makes GoogleTest skip the test body, so tests may dereference db
        // without checking it.
        ASSERT_TRUE(opened) << db::to_string(opened.error());
        db.emplace(*opened);
        ctx->install_database(*db);
    }

    void TearDown() override {
        // The database closes with its last copy, so both holders let go before the folder is
        // deleted.
        ctx.reset();
        db.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The reply's JSON text, or the error text.
    Reply call(std::string_view name, const std::string& message = "{}") {
        return call_task_command(*ctx, name, message);
    }
    // A refusal fails the test without stopping it and gives null JSON, so a caller that then
    // reads an id as a string gets an exception.
    nlohmann::json ok(std::string_view name, const std::string& message = "{}") {
        auto r = call(name, message);
        EXPECT_TRUE(r) << name << ": " << (r ? "" : r.error());
        return r ? nlohmann::json::parse(*r) : nlohmann::json();
    }
    std::string refused(std::string_view name, const std::string& message = "{}") {
        auto r = call(name, message);
        EXPECT_FALSE(r) << name << " answered " << (r ? *r : "");
        return r ? std::string() : ipc::failure_text(r.error());
    }
    // Saves a task from payload members given as JSON object text.
    nlohmann::json save(const std::string& payload) { return ok("save_task", R"({"payload":)" + payload + "}"); }
    std::string save_refused(const std::string& payload) {
        return refused("save_task", R"({"payload":)" + payload + "}");
    }
    domain::Task stored(const std::string& id) {
        // Two layers to unwrap: the read can fail, and a read that worked can find no task. Either
        // gives a default task. id must parse as a UUID.
        auto t = db->load_task(*base::Uuid::parse(id));
        EXPECT_TRUE(t && *t);
        return t && *t ? **t : domain::Task{};
    }

    // Runs SQL on the file from outside the library; the first column of
    // the first row.
    std::optional<std::string> raw(const std::string& sql) {
        sqlite3* h = nullptr;
        std::optional<std::string> out;
        if (sqlite3_open((dir / "orvane.db").c_str(), &h) == SQLITE_OK) {
            std::string hex;
            for (auto b : key) {
                static const char* digits = "0123456789abcdef";
                hex += digits[b >> 4];
                hex += digits[b & 15];
            }
            // The x'...' form hands SQLCipher the 64 hex digits as the key itself, with no
            // passphrase derivation. It has to run before the first read of the file.
            const std::string keying = "PRAGMA key = \"x'" + hex + "'\"; PRAGMA cipher_compatibility = 4;";
            sqlite3_exec(h, keying.c_str(), nullptr, nullptr, nullptr);
            // The fixture's own database is still open on this file, so wait up to five seconds
            // for its locks.
            sqlite3_busy_timeout(h, 5000);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
                // One step runs a statement without rows, such as ALTER TABLE, to its end and
                // leaves out empty; a NULL first column does too.
                if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
                    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            } else {
                ADD_FAILURE() << "SQL: " << sqlite3_errmsg(h);
            }
            // Finalizing comes first because sqlite3_close refuses a connection that still has
            // statements; both calls accept null.
            sqlite3_finalize(st);
        }
        sqlite3_close(h);
        return out;
    }
};

}  // namespace orvane::commands::tasks::testing
