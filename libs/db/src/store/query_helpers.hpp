// One-row reads the repositories share, each with its fixed SQL, and three
// helpers that build or compare queries. They run on the caller's connection
// in its transaction; a read that needs a row and finds none gives the
// no-rows error (DbError::is_no_rows), which each caller may take as absence.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db {

// Ids travel as one JSON array text.
DbResult<std::optional<std::string>> first_list_order_key(Connection& conn, std::string_view list_ids_json);
DbResult<bool> group_has_live_lists(Connection& conn, std::string_view group_id);
DbResult<std::int64_t> count_live_tasks_in_list(Connection& conn, std::string_view list_id);

struct TitleAndNotes {
    std::string title;
    std::optional<std::string> description;
    friend bool operator==(const TitleAndNotes&, const TitleAndNotes&) = default;
};
DbResult<TitleAndNotes> task_title_and_notes(Connection& conn, std::string_view task_id);
DbResult<std::string> list_of_step(Connection& conn, std::string_view step_id);
DbResult<bool> tag_has_live_assignments(Connection& conn, std::string_view tag_id);
DbResult<std::string> task_field_clock(Connection& conn, std::string_view task_id, std::string_view field);
// The caller's one-parameter SELECT; success means a row was found.
DbResult<void> row_exists(Connection& conn, std::string_view sql, const SqlValue& value);

DbResult<std::int64_t> count_schema_objects(Connection& conn);
DbResult<std::string> read_integrity_check(Connection& conn);

struct WalCheckpoint {
    std::int64_t busy = 0;
    std::int64_t log_frames = 0;
    std::int64_t checkpointed_frames = 0;
    friend bool operator==(const WalCheckpoint&, const WalCheckpoint&) = default;
};
DbResult<WalCheckpoint> checkpoint_wal_truncate(Connection& conn);

// Appends `value` to `values` and `clause` to `sql`, each "?" in the clause
// becoming "?<n>" for the value's new number.
void add_filter_clause(std::string& sql, std::vector<SqlValue>& values, std::string_view clause, SqlValue value);

// Whether an import batch made a list: recorded by the batch, or created at
// or after the batch's time (an unreadable created_at keeps the list).
bool list_made_by_import(bool recorded, domain::Timestamp imported_at, std::string_view created_at);

using TextListReader = std::function<DbResult<std::vector<std::string>>(Connection&)>;
// The plaintext database's list when both agree, else a message.
base::Result<std::vector<std::string>, std::string> compare_in_both_databases(Connection& plaintext,
                                                                             Connection& encrypted,
                                                                             std::string_view label,
                                                                             const TextListReader& read);

enum class ShareRole : std::uint8_t { owner, collaborator, viewer };
// Exactly "owner" or "collaborator"; any other text is the least role.
ShareRole parse_share_role(std::string_view text);
// "global" is the account's own stream (none); any other text a share stream.
std::optional<std::string> parse_stream_id(std::string_view text);

}  // namespace orvane::db
