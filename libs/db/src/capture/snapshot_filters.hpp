// The member filters that strip a row snapshot of its bookkeeping before it
// travels as a sync operation, and the pick of entries from the record of
// stopped shares. Pure; any thread.
#pragma once

#include <map>
#include <optional>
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

enum class PushScope : std::uint8_t { all, shared_only, not_shared_only };
std::vector<SnapshotMember> push_members(Snapshot row, Entity kind, PushScope mode);

// The kept members as a new snapshot.
Snapshot seed_fields(Snapshot row);

struct StoppedShareEntry {
    std::string list_id;
    bool was_absent = false;
    friend bool operator==(const StoppedShareEntry&, const StoppedShareEntry&) = default;
};
// Entries whose value is absent, empty or "read", in key order.
std::vector<StoppedShareEntry> stopped_share_entries(const std::map<std::string, std::optional<std::string>>& record);

}  // namespace orvane::db
