// What a member queued on a stream and will never send, now that he is a
// viewer, undone on this computer without change capture: an item the server
// never held goes, a field it holds an older value of is set to the floor
// clock, and the stream is read again from its start so that its values
// come back. On the caller's connection, inside its transaction.
#pragma once

#include "core/connection.hpp"
#include "orvane/db/share/share_records.hpp"

namespace orvane::db::share {

// The queued changes go from the outbox too.
DbResult<UndoneChanges> undo_stream_outbox(Connection& conn, std::string_view stream_id, std::string_view floor_clock);

}  // namespace orvane::db::share
