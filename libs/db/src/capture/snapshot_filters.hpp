// The member filters that strip a row snapshot of its bookkeeping before it
// travels as a sync operation. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capture/entity_snapshot.hpp"

namespace orvane::db {

// The UNSYNCED keys, a null day_mark or series_mark, an is_private of 0.
bool member_is_dropped(std::string_view name, const nlohmann::json& value);

using SnapshotMember = std::pair<std::string, nlohmann::json>;

// Copies; with a share stream as target only the shared fields stay.
std::vector<SnapshotMember> whole_item_members(const Snapshot& row, Entity kind, bool to_share_stream);

// The kept members as a new snapshot.
Snapshot seed_fields(Snapshot row);

}  // namespace orvane::db
