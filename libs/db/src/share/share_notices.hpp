// The meta records of shares that changed: the notices the user has yet to
// dismiss, and the lists whose share stopped with how it came about. Each is
// read whole and written back whole only when it changed; an unreadable one
// reads as empty. On the caller's connection, inside its transaction.
#pragma once

#include <span>

#include "core/connection.hpp"
#include "orvane/db/share/share_records.hpp"

namespace orvane::db::share {

DbResult<std::vector<ShareNotice>> load_share_notices(Connection& conn);
DbResult<void> store_share_notices(Connection& conn, std::span<const ShareNotice> notices);
DbResult<void> push_share_notice(Connection& conn, const ShareNotice& notice);
DbResult<void> dismiss_share_notice(Connection& conn, std::string_view id);

DbResult<StoppedListMap> load_stopped_lists_map(Connection& conn);
// Writes `map` unless it equals `loaded`.
DbResult<void> store_stopped_lists_map(Connection& conn, const StoppedListMap& loaded, const StoppedListMap& map);
DbResult<void> record_stopped_list(Connection& conn, std::string_view list_id);
DbResult<void> record_stop_unread(Connection& conn, std::string_view list_id);
DbResult<void> mark_stops_read(Connection& conn, std::span<const std::string> list_ids);
DbResult<std::vector<std::string>> list_unread_stops(Connection& conn);
DbResult<std::vector<std::pair<std::string, bool>>> load_stopped_share_lists(Connection& conn);
DbResult<std::vector<std::pair<std::string, bool>>> list_seen_stops(Connection& conn);
DbResult<void> remove_stopped_share_list(Connection& conn, std::string_view list_id);
DbResult<void> forget_stopped_share_list(Connection& conn, std::string_view list_id);
DbResult<void> forget_private_stop(Connection& conn, std::string_view list_id);
DbResult<void> note_old_stops_once(Connection& conn);

// An entry that is no privacy stop: null, "" or "read".
bool is_plain_stop(const std::optional<std::string>& value);

}  // namespace orvane::db::share
