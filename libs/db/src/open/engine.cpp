/*
 * Opens the encrypted database and hands back a handle with a connection pool. A first connection
 * does the one-time work in a fixed order: set the key, copy the file if existing data is about to
 * be migrated, migrate, then build the indexes, digest and planner statistics. Failures up to and
 * including the migrations end the open, while the last three steps just log a warning. The pool
 * is made after that connection's scope has ended, so pooled connections meet a migrated schema.
 */
#include "open/engine.hpp"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "schema/migrator.hpp"
#include "schema/planner_statistics.hpp"
#include "schema/read_indexes.hpp"
#include "store/client_lookups.hpp"
#include "store/task_digest.hpp"
#include "core/transaction.hpp"
#include "upkeep/backup_writer.hpp"

namespace orvane::db {

namespace {

constexpr std::string_view kOpenTarget = "orvane_db::connection::encrypted";

std::string io_kind_text(const std::error_code& ec) {
    // The short description of the failure's kind, e.g. "permission denied".
    std::string text = ec.message();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Counts the known migrations not recorded as applied. Without a schema_migrations table all of
// them count, and `table_exists` tells the caller not to query that table.
DbResult<std::uint32_t> pending_count(Connection& conn, bool& table_exists) {
    table_exists = TRY(conn.query_int64(
        "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_migrations')"));
    if (!table_exists) return static_cast<std::uint32_t>(migrations().size());
    const auto applied = TRY(applied_versions(conn));
    std::uint32_t n = 0;
    for (const auto& m : migrations())
        if (std::find(applied.begin(), applied.end(), static_cast<std::int32_t>(m.version)) == applied.end()) ++n;
    return n;
}

}  // namespace

// The total is raised by one, so finished migrations alone do not show 100 percent. With 4
// migrations and 2 done, this reports step 3 of 5 at 40 percent; with all 4 done, step 5 at 80.
void report_migration_progress(ProgressSink& sink, std::uint32_t done, std::uint32_t total) {
    const std::uint32_t steps = total + 1;
    const std::uint32_t pct = std::min(done, steps) * 100 / steps;
    OpenProgress p;
    p.phase = ProgressPhase::upgrading;
    p.step = done + 1;
    p.steps = steps;
    p.percent = pct > 255 ? std::uint8_t{0} : static_cast<std::uint8_t>(pct);
    p.label = "Updating your tasks";
    sink.report(p);
}

DbResult<bool> pre_migration_backup_needed(Connection& conn, const DbEnv& env) {
    // Comes first, so a file from a newer build is refused before any copy is written or migration
    // run.
    TRY(refuse_newer_schema(conn, env));
    bool table = false;
    const auto pending = TRY(pending_count(conn, table));
    if (table) {
        const auto applied = TRY(applied_versions(conn));
        // With recorded versions, any pending migration calls for a copy: 3 of 5 applied gives
        // true. With none recorded, what matters is whether the file holds anything besides the
        // migrations table, so a brand-new file needs no copy.
        if (!applied.empty()) return pending > 0;
        return TRY(conn.query_int64("SELECT count(*) FROM sqlite_master WHERE name <> 'schema_migrations'")) > 0;
    }
    return TRY(conn.query_int64("SELECT count(*) FROM sqlite_master")) > 0;
}

DbResult<std::filesystem::path> write_pre_migration_copy(Connection& conn, const DataKey& key,
                                                         const std::filesystem::path& folder, std::int32_t version) {
    return write_pre_migration_backup(conn, key, folder, version);
}

// An empty result means no copy was needed, which open_encrypted tells apart from a failure. The
// copy is labelled with the first listed migration not yet applied: with 1 and 2 applied out of 1
// to 4, the version is 3 and the progress shows 3 steps. Without a migrations table it is 1.
DbResult<std::optional<std::filesystem::path>> take_pre_migration_backup(Connection& conn, const DataKey& key,
                                                                         const std::filesystem::path& folder,
                                                                         ProgressSink& progress,
                                                                         const BackupWriter& writer,
                                                                         const DbEnv& env) {
    if (!TRY(pre_migration_backup_needed(conn, env))) return std::optional<std::filesystem::path>{};
    bool table = false;
    const auto pending = TRY(pending_count(conn, table));
    std::int32_t version = 1;
    if (table) {
        const auto applied = TRY(applied_versions(conn));
        for (const auto& m : migrations())
            if (std::find(applied.begin(), applied.end(), static_cast<std::int32_t>(m.version)) == applied.end()) {
                version = static_cast<std::int32_t>(m.version);
                break;
            }
    }
    OpenProgress p;
    p.phase = ProgressPhase::backing_up;
    p.step = 1;
    p.steps = pending + 1;
    p.percent = 0;
    p.label = "Saving a backup";
    progress.report(p);
    env.log.with_target(std::string(kOpenTarget))
        .info("Migration pending; taking a pre-migration backup", {{"version", version}});
    // A writer given in the options replaces the standard one; either way its error stops the open
    // before any migration runs.
    auto written = writer ? writer(conn, key, folder, version) : write_pre_migration_copy(conn, key, folder, version);
    return std::optional<std::filesystem::path>(TRY(std::move(written)));
}

DbResult<DbHandle> open_encrypted(const std::filesystem::path& path, const DataKey& key, ProgressSink& progress,
                                        const EngineOptions& options) {
    const DbEnv& env = options.env;
    const auto parent = path.parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        const bool made = std::filesystem::create_directories(parent, ec);
        if (ec)
            return std::unexpected(DbError::internal("Failed creating parent directories for database path: " +
                                                     io_kind_text(ec)));
        // Only a folder made by this call is narrowed to its owner; one that was already there
        // keeps its permissions.
        if (made) std::filesystem::permissions(parent, std::filesystem::perms::owner_all, ec);
    }
    std::error_code exists_ec;
    // Must be asked before the connection is opened, because opening can create the file and it
    // would then count as old.
    const bool existed = std::filesystem::exists(path, exists_ec);
    env.log.with_target(std::string(kOpenTarget)).info("Opening encrypted SQLite database", {{"file", path}});

    {
        auto first = TRY(Connection::open(path));
        // User data: a new file is the user's alone (SQLite gives its
        // journal files the same mode).
        if (!existed) {
            std::error_code ec;
            std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
        }
        // Errors from here to the migrations pass through classify_key_error, since a wrong key
        // may only show once the file is read.
        if (auto r = configure_connection(first, key); !r) return std::unexpected(classify_key_error(r.error()));
        const auto backups = parent.empty() ? std::filesystem::path("backups") : parent / "backups";
        auto backup = take_pre_migration_backup(first, key, backups, progress, options.backup_writer, env);
        if (!backup) return std::unexpected(classify_key_error(backup.error()));
        NullProgressSink quiet;
        // Migration progress is shown only when a copy was taken, meaning there was data to
        // upgrade. A new database runs its migrations silently.
        ProgressSink& sink = backup->has_value() ? progress : static_cast<ProgressSink&>(quiet);
        auto migrated = run_migrations(
            first, [&](std::uint32_t i, std::uint32_t n) { report_migration_progress(sink, i, n); }, env);
        if (!migrated) return std::unexpected(classify_key_error(migrated.error()));
        // They only speed reads up: a file that cannot take them (a full disk) still opens.
        if (auto indexed = ensure_read_indexes(first); !indexed)
            env.log.with_target(std::string(kOpenTarget))
                .warn("read indexes not made", {{"kind", std::string(db_error_kind(indexed.error()))}});
        // The views and the full load fall back to the child tables while it is missing.
        if (auto digest = make_task_digest_at_open(first); !digest)
            env.log.with_target(std::string(kOpenTarget))
                .warn("task digest not remade", {{"kind", std::string(db_error_kind(digest.error()))}});
        // Last, so that the tables it looks at hold all the open made.
        if (auto optimized = optimize_at_open(first); !optimized)
            env.log.with_target(std::string(kOpenTarget))
                .warn("planner statistics not made", {{"kind", std::string(db_error_kind(optimized.error()))}});
    }

    // One shared copy of the key serves the connection maker and the handle, so it outlives the
    // caller's reference for as long as either needs it.
    auto shared_key = std::make_shared<const DataKey>(key);
    ConnectionMaker maker = [path, shared_key]() -> DbResult<Connection> {
        auto conn = TRY(Connection::open(path));
        TRY(configure_connection(conn, *shared_key));
        return conn;
    };
    auto pool = std::make_shared<ConnectionPool>(maker, options.pool, env.log);
    {
        // Takes a connection once, so that a pool unable to supply one fails the open and not the
        // first query. The scope gives it back before the handle is built.
        auto probe = pool->get();
        if (!probe) return std::unexpected(std::move(probe).error());
    }
    DbHandle db;
    db.pool = std::move(pool);
    db.uow.env = env;
    db.uow.hook = std::make_shared<CommitHookSlot>();
    db.zones = options.zones;
    db.key = std::move(shared_key);
    // The maker is moved only now, after the pool was given its own copy; the client lookups thus
    // open connections with the same path and key.
    db.client_lookups = std::make_shared<ClientLookups>(std::move(maker));
    return db;
}

}  // namespace orvane::db
