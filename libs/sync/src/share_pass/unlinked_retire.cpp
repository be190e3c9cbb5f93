#include "orvane/sync/share_pass/unlinked_retire.hpp"

#include <algorithm>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/share_pass/unlinked_streams.hpp"

namespace orvane::sync {

std::expected<std::int64_t, SyncError> retire_unlinked_streams(const ShareSession& s, ShareTables& tables,
                                                               std::set<std::string>& with_content,
                                                               const base::Logger& log) {
    const auto now_ms = share_now_ms(s);
    auto streams = unlinked_own_list_streams(s.db);
    if (!streams) return std::unexpected(std::move(streams).error());
    auto candidates = retirement_candidates(*streams, with_content, now_ms);
    // One operation asked at a time: any row at all means the list may still come.
    while (!candidates.empty()) {
        ShareCursors asked;
        for (const auto& id : candidates) asked[id] = 0;
        auto rows = tables.pull_share_ops(*s.token, asked, 1);
        if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
        if (rows->empty()) break;
        auto found = std::ranges::find(candidates, rows->front().stream_id);
        if (found == candidates.end()) {
            // An answer about a stream not asked for: nothing can be told from it.
            candidates.clear();
            break;
        }
        with_content.insert(*found);
        candidates.erase(found);
    }
    std::int64_t retired = 0;
    for (const auto& id : candidates) {
        // Refused: already stopped, or never this account's to stop.
        if (auto stopped = tables.stop_stream(*s.token, id); !stopped && stopped.error().kind != TransportKind::Refused)
            return std::unexpected(SyncError::transport(std::move(stopped).error()));
        auto gone = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.delete_share_stream_rows(id));
            return true;
        });
        if (!gone) return std::unexpected(std::move(gone).error());
        ++retired;
    }
    if (retired > 0) log.info("own list shares that never got their list were retired", {{"count", retired}});
    return retired;
}

}  // namespace orvane::sync
