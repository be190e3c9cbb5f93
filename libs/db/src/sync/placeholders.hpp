// Empty rows for entities a pulled operation names before their creation has
// arrived: every field carries the zero clock, so the first real value wins.
#pragma once

#include "sync/apply_context.hpp"

namespace orvane::db::sync {

// True when the row now exists; false for a step whose parent is unknown.
DbResult<bool> create_placeholder(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, Entity e, std::string_view id);

}  // namespace orvane::db::sync
