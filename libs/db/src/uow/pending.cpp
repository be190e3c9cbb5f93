// Placeholders until each module lands.
#include "orvane/db/change_recorder.hpp"
#include "orvane/db/entity_snapshot.hpp"
#include "orvane/db/outbox.hpp"
#include "orvane/db/retention.hpp"
#include "orvane/db/retime.hpp"
#include "orvane/db/share_scope.hpp"
#include "orvane/db/snapshot_filters.hpp"
#include "orvane/db/store_entry_points.hpp"
#include "orvane/db/stream_snapshots.hpp"
#include "orvane/db/sync_seeding.hpp"
#include "orvane/db/task_changes.hpp"
#include "orvane/db/user_data.hpp"

namespace orvane::db {
namespace {
// Shared by the placeholders that can report an error.
DbError pending() { return DbError::internal("not built yet"); }
}  // namespace

ZoneConversions tz_zone_conversions(const base::TimeZoneProvider&) { return {}; }
// False whatever the arguments, and store keeps nothing, so a fingerprint handed to store is not
// found again here.
bool RetimeMemo::matches(const std::string&, const RetimeFingerprint&) const { return false; }
void RetimeMemo::store(std::string, RetimeFingerprint) {}
// Fails before touching the pool or the memo, so stored tasks stay as they were.
DbResult<RetimeOutcome> retime_floating_tasks(ConnectionPool&, RetimeMemo&, const std::optional<std::string>&, const ZoneConversions&, const DbEnv&) { return std::unexpected(pending()); }
// The answer is null, so test the pointer before using it.
const date::time_zone* computer_zone(const StoreDatabase&) { return nullptr; }

}  // namespace orvane::db
