// The set-up of the benchmarks that call task commands: an encrypted
// database in a temporary folder, filled through its own connection by SQL
// (or, written task by task, from a file the SQL filled) before it is
// opened for real, with a task command context on it. The folder goes at
// exit unless ORVANE_BENCH_KEEP is set.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/connection.hpp"
#include "schema/migrator.hpp"
#include "written_task_by_task.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/commands/tasks.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/testing/local_task_context.hpp"

namespace orvane::bench {

class TaskBenchDatabase {
public:
    // `name` tells apart the folders of benchmarks that run at the same time.
    // `task_by_task`: the tasks are written as the program writes them, one
    // unit of work each in random order, with no ANALYZE.
    TaskBenchDatabase(const std::string& name, const std::string& fill_sql, bool task_by_task = false)
        : l10n_(env_, source_) {
        dir_ = std::filesystem::temp_directory_path() / ("orvane-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::array<std::uint8_t, 32> key{};
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i + 11);
        db::NullProgressSink progress;
        {
            auto made = db::open_database(dir_ / "orvane.db", db::DataKey(key), progress);
            if (!made) std::abort();
        }
        auto conn = db::Connection::open(dir_ / "orvane.db");
        if (!conn || !db::configure_connection(*conn, db::DataKey(key))) std::abort();
        auto filled = [&]() -> db::DbResult<void> {
            if (!task_by_task) return conn->execute_batch(fill_sql);
            auto staged = TRY(db::Connection::open(dir_ / "staged.db"));
            TRY(db::configure_connection(staged, db::DataKey(key)));
            TRY(db::run_migrations(staged));
            TRY(staged.execute_batch(fill_sql));
            TRY(write_task_by_task(staged, *conn));
            staged.close();
            return {};
        }();
        if (!filled) {
            std::fprintf(stderr, "seeding failed: %s\n", db::to_string(filled.error()).c_str());
            std::abort();
        }
        conn->close();
        auto opened = db::open_database(dir_ / "orvane.db", db::DataKey(key), progress);
        if (!opened) std::abort();
        db_.emplace(std::move(*opened));
        source_.ui_languages = {"en-US"};
        ctx_.emplace(clock_, zones_, l10n_);
        ctx_->install_database(*db_);
    }
    ~TaskBenchDatabase() {
        ctx_.reset();
        db_.reset();
        std::error_code ignored;
        if (!std::getenv("ORVANE_BENCH_KEEP")) std::filesystem::remove_all(dir_, ignored);
    }
    TaskBenchDatabase(const TaskBenchDatabase&) = delete;
    TaskBenchDatabase& operator=(const TaskBenchDatabase&) = delete;

    commands::tasks::LocalTaskContext& ctx() { return *ctx_; }
    db::Database& db() { return *db_; }

private:
    std::filesystem::path dir_;
    base::SystemClock clock_;
    base::FixedTimeZoneProvider zones_{std::string("Europe/Berlin")};
    i18n::FixedEnvironment env_;
    i18n::FixedLocaleSource source_;
    i18n::Localisation l10n_;
    std::optional<db::Database> db_;
    std::optional<commands::tasks::LocalTaskContext> ctx_;
};

}  // namespace orvane::bench
