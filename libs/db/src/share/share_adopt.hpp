// A stream this account made for one of its lists or groups taken on here:
// its row and the snapshot of the item into the stream's outbox, and the
// clocks snapshots are stamped with. Inside the caller's unit of work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/uow.hpp"
#include "orvane/db/share/share_records.hpp"

namespace orvane::db::share {

// The list, its live shareable tasks and their steps as whole-item
// operations of the stream at `hlc`. An item whose whole-item operation is
// already queued for the stream is passed over: the push reads the row as it
// is then, so one operation covers it. Gives the number written.
DbResult<std::int64_t> snapshot_list_into_stream(UnitOfWork& uow, std::string_view list_id, std::string_view stream_id,
                                                 std::string_view hlc);
DbResult<std::int64_t> snapshot_group_into_stream(UnitOfWork& uow, std::string_view group_id,
                                                  std::string_view stream_id, std::string_view hlc);

// The clock every real change wins over: wall time 1, counter 0, this install's node.
DbResult<std::string> floor_hlc(UnitOfWork& uow);
// The next local clock at the unit's now.
DbResult<std::string> next_hlc(UnitOfWork& uow);

DbResult<std::vector<std::string>> group_list_ids(Connection& conn, std::string_view group_id);
// A live, not private list of the group shared under `group_stream_id` that
// has no share of its own.
DbResult<bool> list_can_join_group_stream(Connection& conn, std::string_view list_id,
                                          std::string_view group_stream_id);

// None when the stream or the list has a row already; not adopted, with
// nothing written, for a list that may not join the group stream.
DbResult<std::optional<AdoptedStream>> adopt_stream(UnitOfWork& uow, const ShareState& state,
                                                    const std::optional<std::string>& group_stream_id,
                                                    std::string_view now);
// False when the stream or the group has a row already.
DbResult<bool> adopt_group_stream(UnitOfWork& uow, const ShareState& state, std::string_view now);

}  // namespace orvane::db::share
