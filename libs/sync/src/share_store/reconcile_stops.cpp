/*
 * Settles the list shares that were noted as stopped and tells the caller whether one of them was
 * kept private. One transaction gathers the stop entries and looks at the live owned placeholders,
 * the list shares whose local id is still the stream id. Each entry then gets a StopKind from its
 * stored row, its group and those placeholders, and apply_stream_stop carries the decisions out
 * last. An error ends the run at once, and stops applied before it stay applied.
 */
#include "orvane/sync/share_store/reconcile_stops.hpp"

#include <algorithm>

#include "orvane/domain/time/grammar.hpp"
#include "orvane/sync/share_store/group_lists.hpp"
#include "orvane/sync/share_store/share_stop.hpp"

namespace orvane::sync::share_store {

namespace {

struct Entry {
    std::string list_id;
    bool unread = false;
};

struct Decided {
    db::ShareState row;
    StopKind kind = StopKind::stop;
    bool unread = false;  // a fresh stop: back to personal sync at a new clock
};

}  // namespace

std::expected<bool, SyncError> reconcile_my_streams(const db::Database& db,
                                                   const std::optional<std::set<std::string>>& backend_streams,
                                                   std::int64_t now_ms, std::string_view now) {
    std::vector<Entry> entries;
    // Number of live owned placeholders. Above zero, the branches below that have no clearer
    // evidence choose stop where they could otherwise keep a grouped list private.
    std::size_t kept = 0;
    bool recent = false;
    auto read = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.note_old_stops_once());
        for (const auto& [id, unread] : TRY(w.list_seen_stops())) entries.push_back({id, unread});
        if (entries.empty()) return true;
        const auto cursors = TRY(w.load_share_cursors());
        for (const auto& s : TRY(w.list_share_states())) {
            if (s.kind != db::ShareKind::list || s.role != db::ShareRole::owner || s.local_id != s.stream_id) continue;
            if (!db::live(s.status)) continue;
            auto c = cursors.find(s.stream_id);
            const bool pulled = c != cursors.end() && c->second > 0;
            // With a known backend set, a placeholder missing from it counts only if it was pulled
            // before, meaning its cursor is above 0.
            if (backend_streams && !pulled && !backend_streams->contains(s.stream_id)) continue;
            ++kept;
            // Without a backend set, a counted placeholder is taken as recent whatever its age. A
            // missing creation time reads as 0, so such a stream looks old.
            if (!backend_streams || now_ms - w.share_created_ms(s.stream_id).value_or(0) < kRecentPlaceholderMs) recent = true;
        }
        return true;
    });
    if (!read) return std::unexpected(SyncError(read.error()));
    if (entries.empty()) return false;

    // Decisions are collected first, so no stop applied here can change the group and queue facts
    // read for a later entry.
    std::vector<Decided> decided;
    for (const auto& e : entries) {
        std::optional<db::ShareState> row;
        std::optional<std::string> group_stream;
        std::int64_t stream_created = 0;
        std::optional<domain::Hlc> placed;
        auto r = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            row = TRY(w.find_share_state_by_local(db::ShareKind::list, e.list_id));
            if (!row || row->status != db::ShareStatus::stopped) {
                // The row is gone or no longer stopped, so the entry has nothing left to settle
                // and is dropped.
                TRY(w.forget_stopped_share_list(e.list_id));
                row.reset();
                return true;
            }
            group_stream = TRY(w.group_stream_of(row->stream_id));
            stream_created = w.share_created_ms(row->stream_id).value_or(0);
            placed = TRY(w.list_placement_clock(e.list_id));
            return true;
        });
        if (!r) return std::unexpected(SyncError(r.error()));
        if (!row) continue;
        if (!e.unread && recent) continue;  // the other computer may still be moving it
        auto in_group = list_in_shared_group(db, e.list_id);
        if (!in_group) return std::unexpected(SyncError(in_group.error()));
        const StopKind private_if_grouped = *in_group ? StopKind::keep_private : StopKind::stop;
        StopKind kind = private_if_grouped;
        if (!e.unread) {
            bool whole_list_queued = false;
            auto queued = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
                whole_list_queued = TRY(w.whole_list_queued(row->stream_id, e.list_id));
                return {};
            });
            if (!queued) return std::unexpected(SyncError(queued.error()));
            auto left = list_left_group_stream(db, *row, group_stream);
            if (!left) return std::unexpected(SyncError(left.error()));
            if (whole_list_queued) {
                // A queued whole list outranks the other evidence. An unset group stream and an
                // empty one both lead to stop here, though the branches below tell them apart.
                kind = group_stream && !group_stream->empty() ? StopKind::drop_and_queue : StopKind::stop;
            } else if (*left) {
                kind = StopKind::stop_and_drop;
            } else if (group_stream && group_stream->empty()) {
                kind = kept == 0 ? private_if_grouped : StopKind::stop;
            } else if (!placed) {
                kind = kept == 0 ? private_if_grouped : StopKind::stop;
            } else if (kept > 0 || placed->wall - stream_created > kPlacedLaterMs) {
                // Placed exactly kPlacedLaterMs after the stream's creation, the list keeps
                // private_if_grouped; one millisecond more makes it a plain stop. With
                // placeholders around, the gap doesn't matter.
                kind = StopKind::stop;
            }
        }
        decided.push_back({*row, kind, e.unread});
    }
    bool made_private = false;
    for (const auto& d : decided) {
        if (auto r = apply_stream_stop(db, d.row.stream_id, d.row.local_id, d.kind, now,
                                   d.unread ? db::RequeueClock::next : db::RequeueClock::floor); !r)
            return std::unexpected(std::move(r).error());
        made_private = made_private || d.kind == StopKind::keep_private;
    }
    return made_private;
}

}  // namespace orvane::sync::share_store
