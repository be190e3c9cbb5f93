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

DbResult<SnapshotMap> load_entity_json(Connection&, Entity, std::string_view, std::string_view) { return std::unexpected(pending()); }
bool snapshot_flag(const Snapshot&, std::string_view) { return false; }
std::optional<std::string> snapshot_text(const Snapshot&, std::string_view) { return std::nullopt; }
std::optional<ScopeStream> effective_stream(const ChangeScope&) { return std::nullopt; }
DbResult<bool> sharing_active(Connection&) { return false; }
DbResult<ChangeScope> share_scope_of_change(Connection&, Entity, const Snapshot&) { return ChangeScope{}; }
ShareScope share_field_scope(Entity, std::string_view) { return ShareScope::not_shared; }
namespace share_route {
Route route(Entity, std::string_view, const std::optional<ScopeStream>&, bool, bool, bool) { return RoutePersonal{}; }
}
bool is_unsynced_key(std::string_view) { return false; }
DbResult<void> insert_field_clock(UnitOfWork&, Entity, std::string_view, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<void> write_outbox_op(UnitOfWork&, const OutboxOp&, const std::optional<std::string>&) { return std::unexpected(pending()); }
DbResult<bool> route_outbox_op(UnitOfWork&, OutboxOp, const ChangeScope&, const std::optional<std::string>&) { return std::unexpected(pending()); }
DbResult<void> write_entity_op(UnitOfWork&, Entity, std::string_view, const Snapshot&, std::string_view, const std::optional<std::string>&) { return std::unexpected(pending()); }
DbResult<void> write_field_op(UnitOfWork&, Entity, std::string_view, std::string_view, nlohmann::json, std::string_view) { return std::unexpected(pending()); }
DbResult<void> write_field_change(FieldChangeContext&, std::string_view, const std::optional<std::string>&, std::string_view, nlohmann::json, const ChangeScope&, const std::optional<std::string>&) { return std::unexpected(pending()); }
DbResult<void> record_field_change(UnitOfWork&, Entity, std::string_view, std::string_view, std::string_view, nlohmann::json, const std::optional<std::string>&, const ChangeScope&, std::int64_t&) { return std::unexpected(pending()); }
DbResult<PendingOutboxRow> complete_outbox_row(PendingOutboxRow, std::string_view, const std::optional<std::string>&) { return std::unexpected(pending()); }
DbResult<PendingOutboxRow> outbox_row_from_row(const Statement&) { return std::unexpected(pending()); }
DbResult<std::vector<PendingOutboxRow>> read_outbox_batch(Connection&, const std::optional<std::string>&, std::int64_t, std::int64_t) { return std::unexpected(pending()); }
std::optional<Entity> entity_from_name(std::string_view) { return std::nullopt; }
DbResult<EntityChange> snapshot_entity(UnitOfWork&, Entity, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::array<EntityChange, 2>> capture_task_state(UnitOfWork&, std::string_view) { return std::unexpected(pending()); }
DbResult<std::string> stamp_changes(UnitOfWork&, const std::vector<EntityChange>&, std::int64_t) { return std::unexpected(pending()); }
DbResult<std::string> stamp_for_write(Connection&, const std::optional<std::string>&, std::int64_t, const DbEnv&) { return std::unexpected(pending()); }
DbResult<std::int64_t> emit_changes(UnitOfWork&, std::vector<EntityChange>, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> record_one_change(UnitOfWork&, EntityChange, std::string_view) { return std::unexpected(pending()); }
bool task_field_check(Entity, std::string_view) { return false; }
DbResult<std::vector<RolledField>> load_rolled_fields(Connection&, std::string_view) { return std::unexpected(pending()); }
DbResult<void> apply_rolled_fields(Connection&, Entity, std::string_view, Snapshot&) { return std::unexpected(pending()); }
DbResult<std::optional<StreamRole>> task_share_role(Connection&, std::string_view) { return std::unexpected(pending()); }
std::optional<std::string> first_row_clock(const std::vector<const Snapshot*>&) { return std::nullopt; }
std::optional<std::string> newest_row_clock(const std::vector<const Snapshot*>&) { return std::nullopt; }
std::optional<CarriedClock> first_carried_clock(const std::vector<const nlohmann::json*>&, std::size_t) { return std::nullopt; }
std::string carried_batch_clock(std::string start, const std::vector<const nlohmann::json*>&) { return start; }
bool hlc_not_before(const domain::Hlc&, std::string_view) { return false; }
DbResult<std::vector<ShareItem>> collect_share_items(UnitOfWork&, std::string_view) { return std::unexpected(pending()); }
DbResult<bool> write_snapshot_op(UnitOfWork&, Entity, std::string_view, const std::optional<std::string>&, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_list_snapshot(UnitOfWork&, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_share_snapshot(UnitOfWork&, std::string_view, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_item_field_ops(UnitOfWork&, Entity, std::string_view, const Snapshot&, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_entity_field_ops(UnitOfWork&, Entity, std::string_view, std::string_view, std::string_view) { return std::unexpected(pending()); }
DbResult<std::int64_t> write_share_field_ops(UnitOfWork&, std::string_view, std::string_view, std::string_view) { return std::unexpected(pending()); }
bool member_is_dropped(std::string_view, const nlohmann::json&) { return false; }
std::vector<SnapshotMember> whole_item_members(const Snapshot&, Entity, bool) { return {}; }
std::vector<SnapshotMember> push_members(Snapshot, Entity, PushScope) { return {}; }
Snapshot seed_fields(Snapshot row) { return row; }
std::vector<StoppedShareEntry> stopped_share_entries(const std::map<std::string, std::optional<std::string>>&) { return {}; }
DbResult<std::int64_t> enable_sync_capture(Connection&, const UowContext&) { return std::unexpected(pending()); }
DbResult<std::int64_t> enable_sync_capture_pooled(ConnectionPool&, const UowContext&) { return std::unexpected(pending()); }
DbResult<std::int64_t> seed_outbox_deletions(UnitOfWork&, std::string_view) { return std::unexpected(pending()); }
DbResult<void> seed_row_change(UnitOfWork&, Entity, std::string_view, Snapshot, std::string_view) { return std::unexpected(pending()); }
DbResult<FieldClockRow> field_clock_from_row(const Statement&) { return std::unexpected(pending()); }
bool clock_seen_by_server(std::string_view, const std::optional<std::string>&) { return false; }
bool PurgeCounts::any() const { return false; }
DbResult<RetentionReport> run_retention_purge(ConnectionPool&, domain::Timestamp, const std::optional<std::filesystem::path>&, const DbEnv&) { return std::unexpected(pending()); }
DbResult<PurgeCounts> purge_old_rows(Connection&, domain::Timestamp) { return std::unexpected(pending()); }
DbResult<void> vacuum_database(Connection&) { return std::unexpected(pending()); }
base::Result<std::int64_t, std::error_code> sweep_quarantine(const std::filesystem::path&, domain::Timestamp, const DbEnv&) { return 0; }
DbResult<std::int64_t> expire_old_confirmations(Connection&, domain::Timestamp) { return std::unexpected(pending()); }
DbResult<std::int64_t> latest_task_change_seq(Connection&) { return std::unexpected(pending()); }
DbResult<std::vector<base::Uuid>> removed_task_ids_since(Connection&, std::int64_t) { return std::unexpected(pending()); }
DbResult<std::vector<base::Uuid>> query_id_list(Connection&, std::string_view) { return std::unexpected(pending()); }
namespace task_changes {
DbResult<TaskChangesAnswer> since(ConnectionPool&, std::int64_t) { return std::unexpected(pending()); }
}
ZoneConversions tz_zone_conversions(const base::TimeZoneProvider&) { return {}; }
bool RetimeMemo::matches(const std::string&, const RetimeFingerprint&) const { return false; }
void RetimeMemo::store(std::string, RetimeFingerprint) {}
DbResult<RetimeOutcome> retime_floating_tasks(ConnectionPool&, RetimeMemo&, const std::optional<std::string>&, const ZoneConversions&, const DbEnv&) { return std::unexpected(pending()); }
const date::time_zone* computer_zone(const StoreDatabase&) { return nullptr; }
DbResult<bool> database_holds_user_data(Connection&) { return std::unexpected(pending()); }

}  // namespace orvane::db
