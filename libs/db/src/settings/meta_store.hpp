// The meta table's accessors and the account stream's pull position. The
// connection operations run in the caller's transaction; the handle ones take
// a pooled connection of their own. Any thread, one connection per thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/connection.hpp"
#include "core/db_handle.hpp"

namespace orvane::db {

DbResult<std::optional<std::string>> get_meta(Connection& conn, std::string_view key);
DbResult<void> set_meta(Connection& conn, std::string_view key, std::string_view value);

// A missing or unreadable stored position reads as 0.
DbResult<std::int64_t> read_sync_cursor(Connection& conn);
DbResult<std::int64_t> read_sync_read_again_until(Connection& conn);
DbResult<void> write_sync_cursor(Connection& conn, std::int64_t position);
DbResult<void> clear_sync_read_again_until(Connection& conn);

// Stores the position and clears the read-again mark in one transaction.
DbResult<void> save_sync_cursor(const DbHandle& db, std::int64_t position);
// True when both positions read as 0.
DbResult<bool> sync_cursors_unset(const DbHandle& db);

// The lenient reader behind the positions: trimmed, optional sign, digits,
// within range; anything else gives 0.
std::int64_t parse_position(std::string_view text);

}  // namespace orvane::db
