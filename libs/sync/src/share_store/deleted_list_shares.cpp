#include "orvane/sync/share_store/deleted_list_shares.hpp"

#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "orvane/sync/share_store/share_stop.hpp"

namespace orvane::sync::share_store {

std::expected<std::int64_t, SyncError> end_shares_of_deleted_lists(const db::Database& db, const StopStream& stop,
                                                                   std::string_view now) {
    auto read = all_share_states(db);
    if (!read) return std::unexpected(std::move(read).error());
    const auto& states = *read;
    std::int64_t stopped = 0;
    for (const auto& share : states) {
        // A stream not tied to its list yet says nothing of the list.
        if (share.kind != db::ShareKind::list || share.role != db::ShareRole::owner || share.local_id == share.stream_id)
            continue;
        auto id = base::Uuid::parse(share.local_id);
        if (!id) continue;
        auto held = db.tasks_of_deleted_list(*id);
        if (!held) return std::unexpected(SyncError(held.error()));
        if (!*held) continue;
        const bool live = db::live(share.status);
        if (live) {
            if (auto r = stop(share.stream_id); !r) return std::unexpected(std::move(r).error());
            // What the members sent before the stop is the account's too: it
            // goes to the account's own stream with the list.
            if (auto r = apply_stream_stop(db, share.stream_id, share.local_id, StopKind::stop, now); !r)
                return std::unexpected(std::move(r).error());
            ++stopped;
        }
        // Tasks that came in while the share was live move out as the delete moved the others.
        if (live || **held > 0)
            if (auto moved = db.delete_list(*id); !moved) return std::unexpected(SyncError(moved.error()));
    }
    return stopped;
}

std::expected<std::int64_t, SyncError> end_shares_of_deleted_groups(const db::Database& db, const StopStream& stop,
                                                                    std::string_view now) {
    auto read = all_share_states(db);
    if (!read) return std::unexpected(std::move(read).error());
    const auto& states = *read;
    std::int64_t stopped = 0;
    for (const auto& share : states) {
        if (share.kind != db::ShareKind::group || share.role != db::ShareRole::owner ||
            share.local_id == share.stream_id || !db::live(share.status))
            continue;
        auto id = base::Uuid::parse(share.local_id);
        if (!id) continue;
        auto ends = db.group_share_ends(*id, share.stream_id);
        if (!ends) return std::unexpected(SyncError(ends.error()));
        if (!*ends) continue;
        // Lists the delete ungrouped have mostly left the share by now; those
        // still in it (a group restored meanwhile) end with it.
        std::vector<std::pair<std::string, std::string>> lists;
        auto read_lists = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            for (const auto& s : TRY(w.list_share_states()))
                if (s.kind == db::ShareKind::list && s.role == db::ShareRole::owner &&
                    s.status == db::ShareStatus::active && TRY(w.group_stream_of(s.stream_id)) == share.stream_id)
                    lists.emplace_back(s.stream_id, s.local_id);
            return {};
        });
        if (!read_lists) return std::unexpected(SyncError(read_lists.error()));
        for (const auto& [list_stream, list_id] : lists) {
            if (auto r = stop(list_stream); !r) return std::unexpected(std::move(r).error());
            if (auto r = apply_stream_stop(db, list_stream, list_id, StopKind::stop, now); !r)
                return std::unexpected(std::move(r).error());
        }
        if (auto r = stop(share.stream_id); !r) return std::unexpected(std::move(r).error());
        if (auto r = end_share_locally(db, share, now); !r) return std::unexpected(std::move(r).error());
        ++stopped;
    }
    return stopped;
}

}  // namespace orvane::sync::share_store
