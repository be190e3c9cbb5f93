#include "open/file_checks.hpp"

#include "core/first_row.hpp"

namespace orvane::db {

DbResult<std::string> read_cipher_version(Connection& conn) {
    auto st = TRY(first_row(conn, "PRAGMA cipher_version"));
    return st.text(0);
}

DbResult<WalCheckpoint> checkpoint_wal_truncate(Connection& conn) {
    auto st = TRY(first_row(conn, "PRAGMA wal_checkpoint(TRUNCATE)"));
    // A blocked checkpoint still returns a row, with busy non-zero, rather than an error.
    return WalCheckpoint{TRY(st.int64(0)), TRY(st.int64(1)), TRY(st.int64(2))};
}

}  // namespace orvane::db
