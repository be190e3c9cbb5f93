// Checks of the open database file as SQLite sees it: the cipher library's
// version and a truncating WAL checkpoint. They run on the caller's connection, outside any transaction.
#pragma once

#include <cstdint>
#include <string>

#include "core/connection.hpp"

namespace orvane::db {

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
