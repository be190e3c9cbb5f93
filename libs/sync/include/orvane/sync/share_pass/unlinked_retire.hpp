// Retires this account's own list streams that never got their list here
// and hold nothing on the server: each is stopped there and forgotten here.
// A stream the server still holds an operation for is left, and put in
// `with_content`. Blocks; the engine's turn only.
#pragma once

#include <cstdint>
#include <expected>
#include <set>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// The number of streams retired.
std::expected<std::int64_t, SyncError> retire_unlinked_streams(const ShareSession& s, ShareTables& tables,
                                                               std::set<std::string>& with_content,
                                                               const base::Logger& log);

}  // namespace orvane::sync
