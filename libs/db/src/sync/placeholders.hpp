// Empty rows for entities a pulled operation names before their creation has
// arrived: every field carries the zero clock, so the first real value wins.
#pragma once

#include "sync/apply_context.hpp"

namespace orvane::db::sync {

class RowLook;

// True when the row now exists; false for a step whose parent is unknown.
// With a look at the row, its zero clocks are the look's to write.
DbResult<bool> create_placeholder(ApplyContext& ctx, const RemoteOp& op, OpOrder ops, Entity e, std::string_view id,
                                  RowLook* look = nullptr);

}  // namespace orvane::db::sync
