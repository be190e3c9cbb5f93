// A pulled delete: the row goes (or is marked deleted) and a tombstone keeps
// every later field of it out. The Inbox is never deleted.
#pragma once

#include "orvane/domain/hlc.hpp"
#include "sync/apply_context.hpp"

namespace orvane::db::sync {

DbResult<void> apply_remote_delete(ApplyContext& ctx, Entity e, std::string_view id, const domain::Hlc& clock);

}  // namespace orvane::db::sync
