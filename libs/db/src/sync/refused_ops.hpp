// Pulled operations the database refused, kept instead of lost: the cursor
// has moved past them, so this table is the only copy left here. They are
// tried again after an update.
#pragma once

#include "core/connection.hpp"
#include "orvane/db/sync/pulled_ops.hpp"

namespace orvane::db::sync {

DbResult<void> keep_refused_op(Connection& conn, const RemoteOp& op, std::string_view error, std::int64_t now_ms);
// In the order they were first refused.
DbResult<std::vector<RemoteOp>> load_refused_ops(Connection& conn);
DbResult<void> forget_refused_ops(Connection& conn);

// A step's field that came before the step's task id, which a later page
// brings: kept here until the step exists, else its value would be lost.
DbResult<void> keep_waiting_step_op(Connection& conn, const RemoteOp& op, std::int64_t now_ms);
// The kept step operations whose step now exists or was deleted, in the
// order they were kept, taken out of the table.
DbResult<std::vector<RemoteOp>> take_placeable_step_ops(Connection& conn);

nlohmann::json op_to_json(const RemoteOp& op);
// A stored operation that does not read back is the json error.
DbResult<RemoteOp> op_from_json(const nlohmann::json& j);

}  // namespace orvane::db::sync
