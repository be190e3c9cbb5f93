// The requests agents leave waiting for the user. Caller's connection,
// inside its unit of work; one thread.
#pragma once

#include "core/connection.hpp"
#include "orvane/db/store/agent_work.hpp"

namespace orvane::db {

// A row read with the columns id, client_id, operation, payload_json,
// status, result_json, created_at, decided_at, expires_at.
DbResult<AgentConfirmation> read_confirmation(const Statement& st);

DbResult<QueuedConfirmation> queue_agent_confirmation(Connection& conn, std::string_view client_id,
                                                      std::string_view operation, std::string_view payload_json,
                                                      domain::Timestamp now);

}  // namespace orvane::db
