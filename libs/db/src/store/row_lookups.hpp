// One-row reads the repositories share, each with its fixed SQL. They run on
// the caller's connection in its transaction; a read that needs a row and
// finds none gives the no-rows error (DbError::is_no_rows), which each caller
// may take as absence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/connection.hpp"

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

}  // namespace orvane::db
