// The outbox as the push side sees it: how many operations wait, and the
// count of refused pushes each carries. The handle ones take a pooled
// connection of their own; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/db_handle.hpp"

namespace orvane::db {

// Pending operations; never negative.
DbResult<std::int64_t> count_outbox_ops(const DbHandle& db);
// Adds one refused push to each operation; an empty list changes nothing.
DbResult<std::int64_t> bump_outbox_attempts(Connection& conn, const std::vector<std::string>& op_ids);
DbResult<std::int64_t> bump_outbox_attempts(const DbHandle& db, const std::vector<std::string>& op_ids);
// Parks operations the server will never take: their count goes to the limit.
DbResult<std::int64_t> park_outbox_ops(const DbHandle& db, const std::vector<std::string>& op_ids);
// The operations whose count was above 0.
DbResult<std::int64_t> reset_outbox_attempts(const DbHandle& db);

}  // namespace orvane::db
