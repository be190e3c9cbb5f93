// What the share code learns about a share beyond its row: the members of the
// newest verified roster, the stream cursors, and who last changed or
// completed a shared task. On the caller's connection, inside its transaction.
#pragma once

#include <map>
#include <span>

#include "core/connection.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/db/sync/pulled_ops.hpp"

namespace orvane::db::share {

DbResult<bool> store_share_roster(Connection& conn, std::string_view stream_id, std::int64_t version,
                                  std::span<const std::uint8_t> roster, std::span<const std::uint8_t> signature,
                                  std::string_view now, std::span<const ShareMember> members);
DbResult<std::vector<ShareMember>> list_share_members(Connection& conn, std::string_view stream_id);
DbResult<std::map<std::string, std::int64_t>> load_share_cursors(Connection& conn);
DbResult<std::map<std::string, std::int64_t>> load_read_again_marks(Connection& conn);
DbResult<void> read_share_streams_again(Connection& conn);
// After the author's operation was applied, in the same transaction.
DbResult<std::int64_t> record_share_author(Connection& conn, const PulledAuthor& author, std::string_view now);
DbResult<std::vector<TaskAuthors>> list_share_task_authors(Connection& conn);

}  // namespace orvane::db::share
