// A stream taken up before its item is tied to the local list or group by
// the first pulled operation that names it, so that the item's share is
// found by its own id and ends with it. Blocks; the share pull's.
#pragma once

#include <expected>
#include <span>
#include <vector>

#include "orvane/db/share/share_records.hpp"
#include "orvane/db/sync/pulled_ops.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

enum class StreamLink {
    unchanged,  // not waiting for its item, or nothing here names it
    linked,     // `state` now carries the item's id
    held,       // a group whose other share here is live: the stream waits
};

// `rows` are the pulled rows the operations came from (for their times).
std::expected<StreamLink, SyncError> link_taken_up_stream(const ShareSession& s, db::ShareState& state,
                                                          std::span<const db::RemoteOp> ops,
                                                          std::span<const ShareOpRow> rows);

}  // namespace orvane::sync
