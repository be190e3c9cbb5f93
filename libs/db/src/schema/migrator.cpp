/*
 * Brings a database up to the schema this build knows, one migration at a time, and records each
 * in schema_migrations. run_migrations first refuses a database with a higher version, then
 * creates the record table if needed, and applies what is not recorded yet. Each migration has its
 * own transaction, which also writes its record, so a failure keeps the earlier ones and the next
 * run goes on from there. Errors travel up through TRY, and the first one ends the run.
 */
#include "schema/migrator.hpp"

#include <algorithm>

#include "clock/now_text.hpp"
#include "core/transaction.hpp"

namespace orvane::db {

namespace {

constexpr std::string_view kTarget = "orvane_db::migrator";

base::Logger migrator_log(const MigrationEnv& env) { return env.log.with_target(std::string(kTarget)); }

std::string label(const Migration& m) {
    return std::to_string(m.version) + " (" + std::string(m.name) + ")";
}

// The migration's own error is returned ahead of one from restoring the setting, as it tells more.
// If the setting was off before, it stays off.
DbResult<void> apply_with_foreign_keys_off(Connection& conn, const Migration& m, const MigrationEnv& env) {
    const auto was_on = TRY(conn.query_int64("PRAGMA foreign_keys"));
    TRY(conn.execute_batch("PRAGMA foreign_keys = OFF"));
    auto applied = apply_migration(conn, m, env);
    // The setting cannot change inside a transaction, so it is put back
    // after the migration's own transaction, whatever its outcome.
    auto restored = conn.execute_batch(was_on != 0 ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF");
    if (!applied) return applied;
    return restored;
}

}  // namespace

DbResult<void> ensure_migrations_table(Connection& conn) {
    return conn.execute_batch(
        "CREATE TABLE IF NOT EXISTS schema_migrations ("
        " version INTEGER PRIMARY KEY,"
        " description TEXT NOT NULL,"
        " applied_at TEXT NOT NULL)");
}

// Only reads, and runs before the record table is created, so a refused database is left
// unchanged. A database without that table counts as new.
DbResult<void> refuse_newer_schema(Connection& conn, const MigrationEnv& env) {
    const auto exists = TRY(conn.query_int64(
        "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_migrations')"));
    if (!exists) return {};
    auto st = TRY(conn.prepare("SELECT MAX(version) FROM schema_migrations"));
    // MAX over an empty table still gives one row, holding NULL, so a successful step alone does
    // not mean that a version was found.
    if (!TRY(st.step()) || st.is_null(0)) return {};
    const std::int32_t highest = TRY(st.int32(0));
    if (highest > kLatestSchemaVersion) {
        migrator_log(env).warn("the database was saved by a newer Orvane",
                               {{"found", highest}, {"supported", kLatestSchemaVersion}});
        return std::unexpected(DbError::schema_from_newer_version(highest, kLatestSchemaVersion));
    }
    return {};
}

DbResult<std::vector<std::int32_t>> applied_versions(Connection& conn) {
    auto st = TRY(conn.prepare("SELECT version FROM schema_migrations ORDER BY version ASC"));
    std::vector<std::int32_t> out;
    while (TRY(st.step())) out.push_back(TRY(st.int32(0)));
    return out;
}

DbResult<std::optional<std::int32_t>> current_schema_version(Connection& conn) {
    auto st = TRY(conn.prepare("SELECT MAX(version) FROM schema_migrations"));
    if (!TRY(st.step()) || st.is_null(0)) return std::optional<std::int32_t>{};
    return std::optional<std::int32_t>(TRY(st.int32(0)));
}

// Each problem reads like 'tasks 7 -> lists': child table, rowid, parent table. The rowid is NULL
// for a WITHOUT ROWID table, shown as '?'.
DbResult<std::vector<std::string>> foreign_key_problems(Connection& conn) {
    auto st = TRY(conn.prepare("PRAGMA foreign_key_check"));
    std::vector<std::string> out;
    while (TRY(st.step())) {
        std::string row = TRY(st.text(0));
        row += ' ';
        row += st.is_null(1) ? std::string("?") : std::to_string(TRY(st.int64(1)));
        row += " -> ";
        row += TRY(st.text(2));
        out.push_back(std::move(row));
    }
    return out;
}

DbResult<void> apply_migration(Connection& conn, const Migration& m, const MigrationEnv& env) {
    return detail::in_transaction(conn, detail::TxMode::deferred, [&]() -> DbResult<void> {
        if (auto r = conn.execute_batch(m.sql); !r)
            return std::unexpected(DbError::migration("Failed executing migration " + label(m) + ": " + r.error().message));
        // With enforcement off nothing stopped the SQL from leaving orphans, so they are looked
        // for here, before the commit. The check covers the whole database, so orphans from before
        // the migration fail it too.
        if (m.foreign_keys_off) {
            const auto problems = TRY(foreign_key_problems(conn));
            if (!problems.empty()) {
                std::string text = "Migration " + label(m) + " left " + std::to_string(problems.size()) +
                                   " broken foreign key reference(s): ";
                for (std::size_t i = 0; i < problems.size(); ++i) {
                    if (i) text += ", ";
                    text += problems[i];
                }
                return std::unexpected(DbError::migration(std::move(text)));
            }
        }
        TRY(conn.execute("INSERT INTO schema_migrations (version, description, applied_at) VALUES (?1, ?2, ?3)",
                         static_cast<std::int64_t>(m.version), m.name, detail::stored_now_text(env.clock)));
        return {};
    });
}

DbResult<void> run_migrations(Connection& conn, const MigrationProgress& progress, const MigrationEnv& env) {
    TRY(refuse_newer_schema(conn, env));
    TRY(ensure_migrations_table(conn));
    const auto applied = TRY(applied_versions(conn));
    std::vector<const Migration*> pending;
    // Compares version by version, not with the highest one: with 13 and 15 recorded, 14 is still
    // applied.
    for (const auto& m : migrations())
        if (std::find(applied.begin(), applied.end(), static_cast<std::int32_t>(m.version)) == applied.end())
            pending.push_back(&m);
    if (pending.empty()) return {};
    const auto log = migrator_log(env);
    const auto n = static_cast<std::uint32_t>(pending.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const Migration& m = *pending[i];
        if (progress) progress(i + 1, n);
        log.info("Applying SQLite migration", {{"version", m.version}, {"description", m.name}});
        if (m.foreign_keys_off) TRY(apply_with_foreign_keys_off(conn, m, env));
        else TRY(apply_migration(conn, m, env));
        log.info("Migration successfully applied", {{"version", m.version}, {"description", m.name}});
    }
    return {};
}

}  // namespace orvane::db
