/*
 * Turns a list or a group into an owned share: old bookkeeping is cleared or checked, the share
 * row is inserted, and then the content is queued into the share's stream under a fresh clock. The
 * snapshot comes last because nothing may be queued for a stream whose row was not inserted. Items
 * already waiting whole in the outbox are skipped, so a repeated snapshot adds no second copy.
 * Everything runs in the caller's unit of work.
 */
#include "share/share_adopt.hpp"

#include "capture/outbox.hpp"
#include "capture/stream_snapshots.hpp"
#include "clock/clock_service.hpp"
#include "orvane/db/sync/push_ops.hpp"
#include "orvane/domain/hlc.hpp"
#include "share/group_follow.hpp"
#include "share/share_states.hpp"
#include "store/task_writes.hpp"

namespace orvane::db::share {
namespace {

// An outbox row with a NULL field stands for the whole item. Rows that have used up
// kPushAttemptLimit attempts don't count, so such an item is queued afresh.
DbResult<bool> whole_item_queued(Connection& conn, Entity kind, std::string_view entity_id,
                                 std::string_view stream_id) {
    auto st = TRY(conn.prepare(
        "SELECT EXISTS (SELECT 1 FROM outbox WHERE stream_id = ?1 AND entity = ?2 AND entity_id = ?3 "
        "AND field IS NULL AND attempts < ?4)"));
    TRY(st.bind_all(stream_id, entity_name(kind), entity_id, kPushAttemptLimit));
    TRY(st.step());
    return st.boolean(0);
}

}  // namespace

// Gives the number of ops written, not of items found: with ten items, three of them already
// queued whole, the result is 7. All ops share the given clock.
DbResult<std::int64_t> snapshot_list_into_stream(UnitOfWork& uow, std::string_view list_id, std::string_view stream_id,
                                                 std::string_view hlc) {
    auto items = TRY(collect_share_items(uow, list_id));
    const std::optional<std::string> stream{std::string(stream_id)};
    std::int64_t count = 0;
    for (const auto& item : items) {
        if (TRY(whole_item_queued(uow.connection(), item.kind, item.entity_id, stream_id))) continue;
        if (item.kind == Entity::task && uow.context().refresh_series)
            TRY(uow.context().refresh_series(uow, item.entity_id));
        TRY(write_entity_op(uow, item.kind, item.entity_id, item.row, hlc, stream));
        ++count;
    }
    return count;
}

// Gives 1 when an op was written, and 0 when capture is off, the group is already queued whole or
// no snapshot was written.
DbResult<std::int64_t> snapshot_group_into_stream(UnitOfWork& uow, std::string_view group_id,
                                                  std::string_view stream_id, std::string_view hlc) {
    if (!uow.sync_capture()) return 0;
    if (TRY(whole_item_queued(uow.connection(), Entity::list_group, group_id, stream_id))) return 0;
    return TRY(write_snapshot_op(uow, Entity::list_group, group_id, std::string(stream_id), hlc)) ? 1 : 0;
}

DbResult<std::string> floor_hlc(UnitOfWork& uow) {
    auto node = TRY(hlc_node_id(uow.connection(), uow.env()));
    // Wall time 1 sorts below any clock ticked from the present time, so a field stamped with this
    // loses to such a value.
    return domain::write_hlc(domain::Hlc{.node = std::move(node), .wall = 1, .counter = 0});
}

DbResult<std::string> next_hlc(UnitOfWork& uow) {
    return tick_hlc(uow.connection(), now_instant(uow.env()).unix_millis(), uow.env());
}

DbResult<std::vector<std::string>> group_list_ids(Connection& conn, std::string_view group_id) {
    auto st = TRY(conn.prepare("SELECT id FROM lists WHERE group_id = ?1 AND is_deleted = 0"));
    TRY(st.bind_all(group_id));
    std::vector<std::string> ids;
    while (TRY(st.step())) ids.push_back(TRY(st.text(0)));
    return ids;
}

// Any share_state row of the list blocks it, a finished one too, so old rows must be removed
// before a list can join.
DbResult<bool> list_can_join_group_stream(Connection& conn, std::string_view list_id,
                                          std::string_view group_stream_id) {
    auto st = TRY(conn.prepare(
        "SELECT EXISTS ( SELECT 1 FROM lists l JOIN share_state g ON g.kind = 'group' AND g.local_id = l.group_id "
        "WHERE l.id = ?1 AND g.stream_id = ?2 AND l.is_deleted = 0 AND l.is_private = 0 AND NOT EXISTS "
        "(SELECT 1 FROM share_state s WHERE s.kind = 'list' AND s.local_id = l.id))"));
    TRY(st.bind_all(list_id, group_stream_id));
    TRY(st.step());
    return st.boolean(0);
}

// There are three outcomes: a default AdoptedStream when the list can't join the group's stream,
// none when the share row was not inserted, and otherwise true with the number of queued ops.
DbResult<std::optional<AdoptedStream>> adopt_stream(UnitOfWork& uow, const ShareState& state,
                                                    const std::optional<std::string>& group_stream_id,
                                                    std::string_view now) {
    auto& conn = uow.connection();
    if (group_stream_id) {
        if (!TRY(list_can_join_group_stream(conn, state.local_id, *group_stream_id))) return std::optional<AdoptedStream>(AdoptedStream{});
    } else {
        // Only a list shared on its own has its stop privacy lifted and its old marks cleared. On
        // the group path the check has already required a list that is not private and has no
        // share row.
        TRY(prepare_list_for_share(uow, state.local_id));
    }
    // Whatever role and roster the given state carries, the stored row starts as owner, with no
    // roster and version 0.
    ShareState row = state;
    row.kind = ShareKind::list;
    row.role = ShareRole::owner;
    row.roster_version = 0;
    row.roster.reset();
    row.roster_sig.reset();
    if (!TRY(insert_share_state(conn, row, now))) return std::optional<AdoptedStream>{};
    TRY(set_share_group_stream(conn, row.stream_id, group_stream_id));
    const auto hlc = TRY(next_hlc(uow));
    const auto ops = TRY(snapshot_list_into_stream(uow, row.local_id, row.stream_id, hlc));
    return std::optional<AdoptedStream>(AdoptedStream{true, ops});
}

// Only the group's own row is put into the stream here; its lists are queued to start, including
// those an agent had moved. When the insert gives false, the cleanup and queueing above it have
// already run, so only the caller's transaction can take them back.
DbResult<bool> adopt_group_stream(UnitOfWork& uow, const ShareState& state, std::string_view now) {
    auto& conn = uow.connection();
    TRY(remove_finished_share(conn, ShareKind::group, state.local_id));
    const auto lists = TRY(group_list_ids(conn, state.local_id));
    // A leftover share row would keep the list from joining the group's stream and would get it
    // pruned from the start queue.
    for (const auto& id : lists) TRY(remove_finished_share(conn, ShareKind::list, id));
    TRY(queue_agent_lists_to_start(conn, lists));
    ShareState row = state;
    row.kind = ShareKind::group;
    row.role = ShareRole::owner;
    row.roster_version = 0;
    row.roster.reset();
    row.roster_sig.reset();
    if (!TRY(insert_share_state(conn, row, now))) return false;
    TRY(set_share_group_stream(conn, row.stream_id, std::nullopt));
    const auto hlc = TRY(next_hlc(uow));
    TRY(snapshot_group_into_stream(uow, row.local_id, row.stream_id, hlc));
    return true;
}

}  // namespace orvane::db::share
