// A list or list group this account shares ends its share once it is
// deleted, here or on another of the account's computers, as a stop does: the
// backend stops the stream (handed in), the list's content goes back to the
// account's own stream and its tasks to the Inbox; a group's lists stay the
// account's, ungrouped. Blocks on the database.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>

#include "orvane/db/database.hpp"
#include "orvane/sync/share_store/local_share_apply.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync::share_store {

// The number of shares stopped.
std::expected<std::int64_t, SyncError> end_shares_of_deleted_lists(const db::Database& db, const StopStream& stop,
                                                                   std::string_view now);
// The number of group shares stopped. Their list shares still live stop first,
// so that the group's people lose the lists before the group.
std::expected<std::int64_t, SyncError> end_shares_of_deleted_groups(const db::Database& db, const StopStream& stop,
                                                                    std::string_view now);

}  // namespace orvane::sync::share_store
