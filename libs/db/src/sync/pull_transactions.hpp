// A pulled page merged together with its stream's new cursor, in one write
// transaction, with the read-again rule of streams an older build skipped.
#pragma once

#include <span>

#include "sync/pull_batch.hpp"

namespace orvane::db::sync {

// The task fields older builds passed over.
inline constexpr std::array<std::string_view, 2> kAddedFields = {"day_mark", "series_mark"};

// The operations to apply; re-read ones (seq at or below `mark`) only for the added fields of tasks held here.
DbResult<std::vector<RemoteOp>> filter_read_again(Connection& conn, std::span<const RemoteOp> ops, std::int64_t mark);

// A page in units of a few hundred operations, each merged with the cursor
// up to it in one write transaction; a failed unit leaves the ones before.
PullResult apply_own_pull(Connection& conn, std::span<const RemoteOp> ops, std::int64_t new_cursor,
                          const BatchSetting& setting);

// Tries the kept refused operations again; those the database still refuses
// stay kept. The report counts this run.
DbResult<ApplyReport> retry_refused_ops(Connection& conn, const BatchSetting& setting);

}  // namespace orvane::db::sync
