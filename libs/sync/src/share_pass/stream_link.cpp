/*
 * Ties a stream that has no local list or group yet to the one named by its first matching
 * operation. The pulled operation gives the id, the server row with the same sequence number gives
 * the time, and one database work writes the link.
 */
#include "orvane/sync/share_pass/stream_link.hpp"

#include <algorithm>

#include "orvane/db/db_error.hpp"

namespace orvane::sync {

std::expected<StreamLink, SyncError> link_taken_up_stream(const ShareSession& s, db::ShareState& state,
                                                          std::span<const db::RemoteOp> ops,
                                                          std::span<const ShareOpRow> rows) {
    // Until it is linked, a share carries its stream id as its local id; a different value means
    // the link is already made.
    if (state.local_id != state.stream_id) return StreamLink::unchanged;
    const std::string_view entity = state.kind == db::ShareKind::group ? "list_group" : "list";
    auto op = std::ranges::find(ops, entity, &db::RemoteOp::e);
    if (op == ops.end()) return StreamLink::unchanged;
    auto row = std::ranges::find_if(
        rows, [&](const ShareOpRow& r) { return r.stream_id == state.stream_id && r.seq == op->seq; });
    if (row == rows.end()) return StreamLink::unchanged;
    const vault::Instant at = row->created_at;
    std::optional<db::ShareState> other;
    auto linked = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        other = TRY(w.link_stream_on_first_op(state, entity, op->id, at.seconds, at.nanos, share_now_text()));
        // Another live share: nothing to commit.
        return !other;
    });
    if (!linked) return std::unexpected(std::move(linked).error());
    // The item already has another live share, so this state stays unlinked; only a group reports
    // that as held.
    if (other) return state.kind == db::ShareKind::group ? StreamLink::held : StreamLink::unchanged;
    state.local_id = op->id;
    state.status = db::ShareStatus::active;
    return StreamLink::linked;
}

}  // namespace orvane::sync
