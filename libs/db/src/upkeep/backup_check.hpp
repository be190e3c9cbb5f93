// Whether an encrypted database file can be trusted as a backup (size,
// header, key, schema, page and integrity checks), whether a table exists,
// and the damage check of the open live database. Blocking reads on the
// caller's thread; a file check opens its own read-only connection.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/base/log.hpp"

namespace orvane::db {


// A read-only connection to a WAL-mode file makes "-wal" and "-shm" beside
// it that it cannot remove on close. Those it made hold nothing: the guard
// removes them when it goes (declare it before the connection), never ones
// that were there before.
class CompanionGuard {
public:
    explicit CompanionGuard(const std::filesystem::path& file);
    ~CompanionGuard();
    CompanionGuard(const CompanionGuard&) = delete;
    CompanionGuard& operator=(const CompanionGuard&) = delete;

private:
    std::vector<std::filesystem::path> made_;
};

// Opens the file read-only under the key (SQLCipher 4 settings).
DbResult<Connection> open_keyed_read_only(const std::filesystem::path& path, const DataKey& key);

// SQLite's "corrupt" and "not a database" read as a wrong key.
DbError as_wrong_key(DbError e);

DbResult<bool> table_exists(Connection& conn, std::string_view table);

// Healthy (true) or damaged; a corrupt or unreadable file answers damaged.
DbResult<bool> check_database_integrity(Connection& conn, const base::Logger& log);

}  // namespace orvane::db
