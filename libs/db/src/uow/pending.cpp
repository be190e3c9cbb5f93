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
DbError pending() { return DbError::internal("not built yet"); }
}  // namespace

DbResult<std::vector<ShareItem>> collect_share_items(UnitOfWork&, std::string_view) { return std::unexpected(pending()); }
DbResult<bool> write_snapshot_op(UnitOfWork&, Entity, std::string_view, const std::optional<std::string>&, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_list_snapshot(UnitOfWork&, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_share_snapshot(UnitOfWork&, std::string_view, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_item_field_ops(UnitOfWork&, Entity, std::string_view, const Snapshot&, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_entity_field_ops(UnitOfWork&, Entity, std::string_view, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_share_field_ops(UnitOfWork&, std::string_view, std::string_view, std::string_view) { return std::unexpected(pending()); }
ZoneConversions tz_zone_conversions(const base::TimeZoneProvider&) { return {}; }
bool RetimeMemo::matches(const std::string&, const RetimeFingerprint&) const { return false; }
void RetimeMemo::store(std::string, RetimeFingerprint) {}
DbResult<RetimeOutcome> retime_floating_tasks(ConnectionPool&, RetimeMemo&, const std::optional<std::string>&, const ZoneConversions&, const DbEnv&) { return std::unexpected(pending()); }
const date::time_zone* computer_zone(const StoreDatabase&) { return nullptr; }
DbResult<bool> database_holds_user_data(Connection&) { return std::unexpected(pending()); }

}  // namespace orvane::db
