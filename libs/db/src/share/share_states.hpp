// The share_state rows: one per stream this install takes part in, never
// synced. On the caller's connection, inside its transaction.
#pragma once

#include <set>

#include "core/connection.hpp"
#include "orvane/db/share/share_records.hpp"

namespace orvane::db::share {

// A row can stand in for a stream whose item is not known here yet: its local_id then equals its
// stream_id, and the linking code matches on exactly that equality.
DbResult<bool> insert_share_state(Connection& conn, const ShareState& state, std::string_view now);
// 1 when the role changed.
DbResult<std::int64_t> set_share_role(Connection& conn, std::string_view stream_id, ShareRole role,
                                      std::string_view now);
DbResult<std::int64_t> set_share_status(Connection& conn, std::string_view stream_id, ShareStatus status,
                                        std::string_view now);
DbResult<std::int64_t> raise_share_epoch(Connection& conn, std::string_view stream_id, std::int64_t epoch,
                                         std::string_view now);
// owned_group_list_streams reads a NULL group_stream_id as fitting whichever group stream it is
// asked about.
DbResult<std::int64_t> set_share_group_stream(Connection& conn, std::string_view stream_id,
                                              const std::optional<std::string>& group_stream_id);
// merge_share_streams calls this for the stream it folds away, and only after pointing the queued
// field changes it keeps at the other stream.
DbResult<void> delete_share_stream_rows(Connection& conn, std::string_view stream_id);
DbResult<std::set<std::string>> unlisted_shares(Connection& conn);
DbResult<std::int64_t> set_share_unlisted(Connection& conn, std::string_view stream_id,
                                          const std::optional<std::string>& since);
DbResult<void> release_stream_outbox(Connection& conn, std::string_view stream_id);
DbResult<bool> remove_finished_share(Connection& conn, ShareKind kind, std::string_view local_id);
DbResult<std::optional<ShareState>> get_share_state(Connection& conn, std::string_view stream_id);
// Looks up by item instead of by stream. link_stream_on_first_op takes an empty result to mean the
// item has no share here, and otherwise uses the found row's status to choose between leaving that
// share alone and taking it over.
DbResult<std::optional<ShareState>> find_share_state_by_local(Connection& conn, ShareKind kind,
                                                              std::string_view local_id);
DbResult<std::vector<ShareState>> list_share_states(Connection& conn);
// Gives the stored text unparsed; share_created_ms turns it into a number.
DbResult<std::optional<std::string>> share_created_at(Connection& conn, std::string_view stream_id);
DbResult<std::optional<std::string>> group_stream_of(Connection& conn, std::string_view stream_id);
DbResult<std::string> shared_item_name(Connection& conn, ShareKind kind, std::string_view id);

}  // namespace orvane::db::share
