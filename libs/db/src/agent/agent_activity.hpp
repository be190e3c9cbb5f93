// The agent activity store: one row per change an agent made (or item it
// was refused), with the undo record and the request key of a retried call.
// Caller's connection, inside its unit of work; one thread.
#pragma once

#include <span>

#include "core/connection.hpp"
#include "orvane/db/store/agent_work.hpp"

namespace orvane::db {

DbResult<std::int64_t> record_agent_activity(Connection& conn, const NewApiActivity& row);
DbResult<std::optional<ApiActivity>> find_replayed_activity(Connection& conn, std::string_view client_id,
                                                            std::string_view key, domain::Timestamp now);
DbResult<void> forget_request_key(Connection& conn, std::string_view client_id, std::string_view key);
DbResult<std::vector<ApiActivity>> list_batch_activity(Connection& conn, std::string_view batch_id);
DbResult<std::vector<ApiActivity>> list_activity_rows(Connection& conn, std::span<const std::int64_t> ids);
DbResult<std::int64_t> count_recent_agent_actions(Connection& conn, std::string_view client_id, std::string_view action,
                                                  std::string_view result_code, domain::Timestamp since);

// Newest first: only the client's rows when one is named, only ids below
// `before` when given.
DbResult<std::vector<ApiActivity>> list_activity_page(Connection& conn, const std::optional<std::string>& client_id,
                                                     std::optional<std::int64_t> before, std::int64_t limit);
// Each stored client's newest "connect" row since it was made (a client
// made again under an old id starts afresh), in client id order.
DbResult<std::vector<ApiActivity>> list_last_connections(Connection& conn);
// False when the row is gone or was undone already.
DbResult<bool> mark_activity_undone(Connection& conn, std::int64_t id, domain::Timestamp now);

}  // namespace orvane::db
