// Settling the lists whose own share was stopped: each goes back to personal
// sync, into its group's share, or turns private, by what is known of it.
// Blocks on the database.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <set>
#include <string>

#include "orvane/db/database.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync::share_store {

// An own list stream made this recently on another computer may still be
// the one a stopped list is moving to.
inline constexpr std::int64_t kRecentPlaceholderMs = 300'000;
// A list placed in its group this long after the group's share was made was
// moved in later, not shared with it.
inline constexpr std::int64_t kPlacedLaterMs = 60'000;

// `backend_streams`: the stream ids the backend lists for this account, if
// read. True when a list was kept private.
std::expected<bool, SyncError> reconcile_my_streams(const db::Database& db,
                                                   const std::optional<std::set<std::string>>& backend_streams,
                                                   std::int64_t now_ms, std::string_view now);

}  // namespace orvane::sync::share_store
