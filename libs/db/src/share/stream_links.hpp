// Tying a stream that this install learnt of before its item to the local
// list or group, and moving a list from one of its streams to another.
// Inside the caller's unit of work, on its connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/uow.hpp"
#include "orvane/db/share/share_records.hpp"

namespace orvane::db::share {

// Only a row still waiting for its item (local id equal to stream id) is
// linked, and it becomes active. Gives the rows changed.
DbResult<std::int64_t> link_placeholder_stream(Connection& conn, std::string_view stream_id,
                                               std::string_view local_id, std::string_view now);

// Folds the stream `from` into the placeholder `into` of the same list:
// `from`'s rows go and `into` takes the list, its status kept. With
// `move_queued`, `from`'s queued field changes move over first, the list's
// stop record goes, and the list's content is queued for `into` again, each
// field at its own clock. Gives the number of operations queued again.
DbResult<std::int64_t> merge_share_streams(UnitOfWork& uow, std::string_view from, std::string_view into,
                                           std::string_view list_id, bool move_queued, std::string_view now);

// The item's earlier share here is over: the placeholder `state` takes the
// item by that fold. When both are this account's own list shares, the
// earlier one may have been stopped on another computer after this one
// wrote to it, so what it queued and the list's content follow the list, or
// the other computers never see them. Gives the operations queued again.
DbResult<std::int64_t> take_over_ended_share(UnitOfWork& uow, const ShareState& state, const ShareState& earlier,
                                             std::string_view local_id, std::string_view now);

// This account's own list or group stream, taken up here after the share
// began on another computer, is tied to its item: the item's content as this
// computer holds it (a list's with its tasks, a group's own fields; each of
// the group's lists has a stream of its own) is queued for the stream, each
// field at its own clock. Gives the number of operations queued.
DbResult<std::int64_t> queue_own_item_taken_up(UnitOfWork& uow, ShareKind kind, std::string_view stream_id,
                                               std::string_view local_id);

// Links a placeholder by the first operation of its stream that names its
// item: a "list_group" one for a group stream, a "list" one for a list
// stream; this account's own stream queues its item as taken up.
// Gives the item's other live share instead when it has one, which is then
// left as it is.
DbResult<std::optional<ShareState>> link_stream_on_first_op(UnitOfWork& uow, const ShareState& state,
                                                            std::string_view entity, std::string_view entity_id,
                                                            std::int64_t op_seconds, std::uint32_t op_nanos,
                                                            std::string_view now);

// The stream's creation time in Unix milliseconds; 0 when unknown or unreadable.
DbResult<std::int64_t> share_created_ms(Connection& conn, std::string_view stream_id);

}  // namespace orvane::db::share
