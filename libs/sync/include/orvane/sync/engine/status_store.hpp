// What the local database adds to a sync status: the last good sync, the
// waiting and parked operations and whether the one-time notice is due.
#pragma once

#include "orvane/db/database.hpp"
#include "orvane/sync/engine/sync_status.hpp"

namespace orvane::sync {

// `sync_enabled` is "1" and `sync_notice_dismissed` is not; a failed read
// counts as not on, and as not dismissed.
bool sync_notice_due(const db::Database& db);

// A read that fails leaves its field as it was.
void fill_sync_status_from_store(SyncStatus& status, const db::Database& db);

// The same for whoever asks for the status while the engine works: one read
// that waits neither for a connection nor for the write lock. While none is
// free the fields keep what the engine last published.
void fill_sync_status_without_waiting(SyncStatus& status, const db::Database& db);

}  // namespace orvane::sync
