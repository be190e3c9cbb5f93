/*
 * Ends the shares of owned lists that no longer belong to the group their stream is listed under,
 * or that have become private. Each share is stopped through the callback first and in the local
 * store after; the first failure ends the pass. When the loop gets through, the queue of lists to
 * start is pruned, even if nothing was stopped.
 */
#include "orvane/sync/share_store/local_share_apply.hpp"

#include <algorithm>

#include "orvane/base/uuid.hpp"
#include "orvane/sync/share_store/share_stop.hpp"

namespace orvane::sync::share_store {

namespace {

bool owned_active(const db::ShareState& s) { return s.role == db::ShareRole::owner && s.status == db::ShareStatus::active; }

// The list's own move is still queued (and not given up on): it goes out first.
db::DbResult<bool> placement_pending(const db::Database& db, std::string_view list_id) {
    bool pending = false;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        pending = TRY(w.has_pending_placement_op(list_id));
        return {};
    }));
    return pending;
}

}  // namespace

std::expected<std::int64_t, SyncError> stop_lists_that_left_groups(const db::Database& db,
                                                                  const StreamGroups& streams,
                                                                  const StopStream& stop, std::string_view now) {
    auto read = all_share_states(db);
    if (!read) return std::unexpected(std::move(read).error());
    const auto& states = *read;
    std::int64_t stopped = 0;
    for (const auto& share : states) {
        if (share.kind != db::ShareKind::list || !owned_active(share)) continue;
        auto listed = streams.find(share.stream_id);
        // A stream that isn't listed, or is listed without a group, wasn't shared through a group
        // and is none of this pass's business.
        if (listed == streams.end() || !listed->second) continue;
        auto g = std::ranges::find_if(states, [&](const db::ShareState& st) {
            return st.kind == db::ShareKind::group && st.stream_id == *listed->second;
        });
        // A group share not tied to its group here yet says nothing of where the list belongs.
        if (g == states.end() || g->local_id == g->stream_id || g->status == db::ShareStatus::pending_key) continue;
        // Stays empty unless the group's share is this account's and active. So once that share
        // has ended, a list still in the group differs and is stopped, while a list in no group
        // matches and keeps its share.
        std::optional<std::string> group_local;
        if (owned_active(*g)) group_local = g->local_id;
        auto id = base::Uuid::parse(share.local_id);
        if (!id) continue;
        auto list = db.get_list(*id);
        if (!list || !*list) continue;  // a list that can't be read is passed over
        std::optional<std::string> group;
        if ((*list)->group_id) group = (*list)->group_id->to_string();
        if (group == group_local && !(*list)->is_private) continue;
        auto pending = placement_pending(db, share.local_id);
        if (!pending) return std::unexpected(SyncError(pending.error()));
        // The share stays active here, so a later call looks at the list again.
        if (*pending) continue;
        // The callback goes first: if it fails, the local share is still active and a later call
        // tries again. If the local step fails instead, the callback may be asked for the same
        // stream twice.
        if (auto r = stop(share.stream_id); !r) return std::unexpected(std::move(r).error());
        // Private decides when both hold: a list that was moved and made private gets the plain
        // stop.
        const auto kind = (*list)->is_private ? StopKind::stop : StopKind::stop_and_drop;
        if (auto r = apply_stream_stop(db, share.stream_id, share.local_id, kind, now); !r)
            return std::unexpected(std::move(r).error());
        ++stopped;
    }
    auto pruned = db.share_work([](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.prune_lists_to_start());
        return true;
    });
    if (!pruned) return std::unexpected(SyncError(pruned.error()));
    return stopped;
}

}  // namespace orvane::sync::share_store
