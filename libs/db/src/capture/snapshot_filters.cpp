/*
 * Strips a row snapshot down to the members worth sending, either as a list of pairs or as a new
 * snapshot. Both forms apply member_is_dropped, and only the list form can also narrow the row to
 * its shared fields; a row that is not a JSON object gives an empty result.
 */
#include "capture/snapshot_filters.hpp"

#include "capture/outbox.hpp"
#include "capture/share_scope.hpp"

namespace orvane::db {

bool member_is_dropped(std::string_view name, const nlohmann::json& value) {
    if (is_unsynced_key(name)) return true;
    if ((name == "day_mark" || name == "series_mark") && value.is_null()) return true;
    // Only the integer 0 is dropped; a 1 stays, and so does a JSON false, which is not a number.
    return name == "is_private" && value.is_number_integer() && value.get<std::int64_t>() == 0;
}

std::vector<SnapshotMember> whole_item_members(const Snapshot& row, Entity kind, bool to_share_stream) {
    std::vector<SnapshotMember> out;
    if (!row.is_object()) return out;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (member_is_dropped(it.key(), *it)) continue;
        if (to_share_stream && share_field_scope(kind, it.key()) != ShareScope::shared) continue;
        out.emplace_back(it.key(), *it);
    }
    return out;
}

Snapshot seed_fields(Snapshot row) {
    Snapshot out = nlohmann::json::object();
    if (!row.is_object()) return out;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!member_is_dropped(it.key(), *it)) out[it.key()] = std::move(*it);
    return out;
}

}  // namespace orvane::db
