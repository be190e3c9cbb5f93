// A share stream this account has just made on the backend, taken on here:
// the row that makes it this computer's, and the list or group queued for it
// so that members get it without a later edit. Blocks on the database.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/db/database.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync::share_store {

// What the stream was made for.
struct OwnStream {
    std::string stream_id;
    std::string local_id;  // the list or the group
    std::string owner_id;
    std::span<const std::uint8_t> owner_public;
    db::ShareStatus status = db::ShareStatus::active;  // pending_key until its first key is delivered
};

// The text a stream's maker reports when no row could be written for it.
inline constexpr std::string_view kShareNotRecorded = "a new share couldn't be recorded";

// With a group stream id: not adopted, with nothing written, when the list
// may not join that group's stream. A list that already has a share, or a
// known stream id, is refused with kShareNotRecorded and nothing changes.
std::expected<db::AdoptedStream, SyncError> adopt_stream(const db::Database& db, const OwnStream& stream,
                                                        const std::optional<std::string>& group_stream_id,
                                                        std::string_view now);
std::expected<void, SyncError> adopt_group_stream(const db::Database& db, const OwnStream& stream,
                                                 std::string_view now);
// Either of the two by `kind`, for a share of its own.
std::expected<void, SyncError> adopt_own_stream(const db::Database& db, db::ShareKind kind,
                                               const OwnStream& stream, std::string_view now);

}  // namespace orvane::sync::share_store
