// The schema migrator: the 27 migrations of this build, applied in order, one
// transaction each, recorded in schema_migrations. Runs on one connection on
// the opening thread, before any pool exists.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"

namespace orvane::db {

struct Migration {
    std::string_view name;  // also its description, "001_initial_schema"
    std::string_view sql;
    std::uint32_t version = 0;
    bool foreign_keys_off = false;
};

// Versions 1 to kLatestSchemaVersion in order.
std::span<const Migration> migrations();
inline constexpr std::int32_t kLatestSchemaVersion = 33;

// Called with (i, n): migration i of n pending ones, i counting from 1.
using MigrationProgress = std::function<void(std::uint32_t i, std::uint32_t n)>;

// The migrator logs at target orvane_db::migrator.
using MigrationEnv = DbEnv;

DbResult<void> refuse_newer_schema(Connection& conn, const MigrationEnv& env = {});
DbResult<void> run_migrations(Connection& conn, const MigrationProgress& progress = {},
                              const MigrationEnv& env = {});
// Makes schema_migrations when missing.
DbResult<void> ensure_migrations_table(Connection& conn);
DbResult<std::vector<std::int32_t>> applied_versions(Connection& conn);
DbResult<std::optional<std::int32_t>> current_schema_version(Connection& conn);
// Applies and records one migration in its own transaction.
DbResult<void> apply_migration(Connection& conn, const Migration& m, const MigrationEnv& env = {});
// "PRAGMA foreign_key_check" rows as "<table> <rowid|?> -> <parent>".
DbResult<std::vector<std::string>> foreign_key_problems(Connection& conn);

}  // namespace orvane::db
