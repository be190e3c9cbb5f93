// A share that ended for this install: a member's copy goes without a trace
// in sync, an owner's queued field changes go back to personal sync; a
// stopped list stream with its follow-up; share notices. Blocks on the database.
#pragma once

#include <cstdint>
#include <map>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/db/database.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/roster.hpp"

namespace orvane::sync::share_store {

// What follows a stopped list stream.
enum class StopKind : std::uint8_t {
    stop = 0,            // back to personal sync; the rows stay, "stopped"
    stop_and_drop = 1,   // and the stream's rows go
    drop_and_queue = 2,  // and the list waits to join its group's stream
    keep_private = 3,    // the rows stay; the list turns private and its stop entry is kept
};

db::ShareNotice new_share_notice(std::string_view kind, const db::ShareState& state, std::string name,
                                 std::string person, std::optional<std::string> user_id, std::string now);

// A newer verified roster, in the work that stores it: a "joined" notice for
// each member the roster held before did not have (every member, without
// one). True when any was stored. `names`: display names by user id.
db::DbResult<bool> note_members_joined(db::ShareWork& w, const db::ShareState& state,
                                       const std::optional<vault::Roster>& before, const vault::Roster& after,
                                       const std::map<std::string, std::string>& names, std::string_view now);

// Every share row this install holds, for the passes that stop some of them.
std::expected<std::vector<db::ShareState>, SyncError> all_share_states(const db::Database& db);

std::expected<void, SyncError> end_share_locally(const db::Database& db, const db::ShareState& state,
                                                std::string_view now);
// A member also learns who ended it.
std::expected<void, SyncError> note_share_ended(const db::Database& db, const db::ShareState& state,
                                               std::string_view now);
// The list comes back into personal sync whole: at the floor clock for an
// older stop, so that it never overrides a newer change, else at a new
// clock. Gives the number of operations queued for that.
std::expected<std::int64_t, SyncError> apply_stream_stop(const db::Database& db, std::string_view stream_id,
                                                        std::string_view list_id, StopKind kind,
                                                        std::string_view now,
                                                        db::RequeueClock clock = db::RequeueClock::next);

}  // namespace orvane::sync::share_store
