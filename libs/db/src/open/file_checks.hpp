// Checks of the open database file as SQLite sees it: how many schema
// objects it holds, the integrity check's answer and a truncating WAL
// checkpoint. They run on the caller's connection, outside any transaction.
#pragma once

#include <cstdint>
#include <string>

#include "core/connection.hpp"

namespace orvane::db {

DbResult<std::int64_t> count_schema_objects(Connection& conn);
// The first line: "ok" for a sound file.
DbResult<std::string> read_integrity_check(Connection& conn);
// The first column of PRAGMA cipher_version.
DbResult<std::string> read_cipher_version(Connection& conn);

struct WalCheckpoint {
    std::int64_t busy = 0;
    std::int64_t log_frames = 0;
    std::int64_t checkpointed_frames = 0;
    friend bool operator==(const WalCheckpoint&, const WalCheckpoint&) = default;
};
DbResult<WalCheckpoint> checkpoint_wal_truncate(Connection& conn);

}  // namespace orvane::db
