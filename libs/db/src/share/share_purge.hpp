// A member's copy of a share that ended for it: the list with its tasks,
// steps, tag links and clocks, or the group row, removed without change
// capture, since none of it is this account's to send. On the caller's
// connection, inside its transaction.
#pragma once

#include "core/connection.hpp"

namespace orvane::db::share {

DbResult<void> purge_list_locally(Connection& conn, std::string_view list_id);
DbResult<void> purge_group_locally(Connection& conn, std::string_view group_id);
// Everything queued for the stream goes.
// How many rows went.
DbResult<std::int64_t> delete_stream_outbox(Connection& conn, std::string_view stream_id);
DbResult<void> drop_orphan_outbox(Connection& conn);

}  // namespace orvane::db::share
