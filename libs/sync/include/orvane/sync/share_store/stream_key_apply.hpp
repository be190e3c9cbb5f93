// Opening the stream keys sealed to this account into the share key cache,
// and the share row following them: its epoch rises to the newest key held,
// and a linked share waiting for its key becomes active. Blocks on the
// database; the caller holds the cache locked for the whole call.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_store/share_cache.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync::share_store {

struct ShareContext {
    db::Database db;
    std::string user_id;
    base::Logger log;
    std::string now;  // the stored instant text of this run
};

// The identity the cycle loaded must be this account's; without it nothing opens.
std::expected<void, SyncError> apply_stream_keys(const ShareContext& ctx, ShareCache::Locked& cache,
                                                const db::ShareState& state, std::span<const ShareKeyRow> rows);

}  // namespace orvane::sync::share_store
