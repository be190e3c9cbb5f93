/*
 * Fills the parts of a SyncStatus that live in the database: last success, pending and parked
 * counts, parked item and notice. Both fillers read s.state to decide on the notice, so the caller
 * sets the state first.
 */
#include "orvane/sync/engine/status_store.hpp"

#include <algorithm>
#include <limits>

namespace orvane::sync {

bool sync_notice_due(const db::Database& db) {
    auto enabled = db.get_meta("sync_enabled");
    // A failed read and a key never stored both count as not enabled.
    if (!enabled || !*enabled || **enabled != "1") return false;
    auto dismissed = db.get_meta("sync_notice_dismissed");
    return !(dismissed && *dismissed && **dismissed == "1");
}

void fill_sync_status_from_store(SyncStatus& s, const db::Database& db) {
    if (auto last = db.get_meta("sync_last_ok_at")) {
        if (*last && !(*last)->empty()) s.last_ok_at = **last;
        else s.last_ok_at.reset();
    }
    // A failed count leaves the earlier number standing; a negative one, say -3, becomes 0.
    if (auto pending = db.count_outbox_ops()) s.pending = static_cast<std::uint64_t>(std::max<std::int64_t>(*pending, 0));
    if (auto parked = db.count_parked_outbox_ops())
        s.parked = static_cast<std::uint32_t>(
            std::clamp<std::int64_t>(*parked, 0, std::numeric_limits<std::uint32_t>::max()));
    // Cleared first, so a name from an earlier fill cannot outlive its parked change.
    s.parked_item.reset();
    if (s.parked > 0)
        if (auto item = db.parked_item_name()) s.parked_item = std::move(*item);
    const bool shows = s.state == SyncState::syncing || s.state == SyncState::offline || s.state == SyncState::error;
    s.notice = shows && sync_notice_due(db);
}

void fill_sync_status_without_waiting(SyncStatus& s, const db::Database& db) {
    auto facts = db.sync_store_facts_now();
    // Without facts at hand the status keeps all its earlier values, the notice included.
    if (!facts || !*facts) return;
    const db::SyncStoreFacts& f = **facts;
    if (f.last_ok_at && !f.last_ok_at->empty()) s.last_ok_at = *f.last_ok_at;
    else s.last_ok_at.reset();
    s.pending = static_cast<std::uint64_t>(std::max<std::int64_t>(f.pending, 0));
    s.parked = static_cast<std::uint32_t>(std::clamp<std::int64_t>(f.parked, 0, std::numeric_limits<std::uint32_t>::max()));
    s.parked_item = f.parked_item;
    const bool shows = s.state == SyncState::syncing || s.state == SyncState::offline || s.state == SyncState::error;
    s.notice = shows && f.notice_due;
}

}  // namespace orvane::sync
