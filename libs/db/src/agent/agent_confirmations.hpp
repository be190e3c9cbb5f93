// The requests agents leave waiting for the user. Caller's connection,
// inside its unit of work; one thread.
#pragma once

#include "core/connection.hpp"
#include "orvane/db/store/agent_work.hpp"

namespace orvane::db {

DbResult<QueuedConfirmation> queue_agent_confirmation(Connection& conn, std::string_view client_id,
                                                      std::string_view operation, std::string_view payload_json,
                                                      domain::Timestamp now);

}  // namespace orvane::db
