// Outbox operations built from local rows when a share stream starts, is
// joined, changes hands or stops: whole items, or per-field operations that
// carry each field's own clock. Only with sync capture on; inside the
// caller's unit of work, on its thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/entity_snapshot.hpp"
#include "core/uow.hpp"

namespace orvane::db {

struct ShareItem {
    std::string entity_id;
    Entity kind = Entity::task;
    Snapshot row;
};

// The list, then its live tasks that are neither private nor locked (id
// order), each followed by its steps. Empty for a missing or private list
// and with sync capture off.
DbResult<std::vector<ShareItem>> collect_share_items(UnitOfWork& uow, std::string_view list_id);
// Gives whether a row exists under the id.
DbResult<bool> write_snapshot_op(UnitOfWork& uow, Entity kind, std::string_view entity_id,
                                 const std::optional<std::string>& stream_id, std::string_view hlc);
// The list, all its live tasks and their steps into the personal stream.
DbResult<std::int64_t> write_list_snapshot(UnitOfWork& uow, std::string_view list_id, std::string_view hlc);
// One operation per shared field, each with its own clock (else `fallback_hlc`).
DbResult<std::int64_t> write_item_field_ops(UnitOfWork& uow, Entity kind, std::string_view entity_id,
                                            const Snapshot& row, std::string_view stream_id,
                                            std::string_view fallback_hlc);
DbResult<std::int64_t> write_entity_field_ops(UnitOfWork& uow, Entity kind, std::string_view entity_id,
                                              std::string_view stream_id, std::string_view fallback_hlc);
DbResult<std::int64_t> write_share_field_ops(UnitOfWork& uow, std::string_view list_id, std::string_view stream_id,
                                             std::string_view fallback_hlc);

}  // namespace orvane::db
