// Task rows: the one column list every whole-task read selects, the lenient
// row mapper and the row walker that skips unreadable rows. Works on the
// caller's connection and statement; one thread at a time per connection.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/column_reader.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

inline constexpr std::string_view kInboxListIdText = "00000000-0000-4000-8000-000000000001";
base::Uuid inbox_list_id();

inline constexpr std::string_view kTaskRepoTarget = "orvane_db::repositories::task_repo";

// The 40 task columns, spliced in after SELECT; positions are what the mapper reads.
inline constexpr std::string_view TASK_COLUMNS =
    "id, list_id, title, description, status, horizon, do_date, due_date, scheduled_time, "
    "estimated_minutes, deferred_count, emotional_weight, is_pinned, reminder_at, is_urgent_alarm, "
    "recurrence_rule_json, missed_occurrence_date, base_schedule_date, roll_forward_count, order_key, "
    "assigned_to, completed_by, import_batch_id, created_at, updated_at, completed_at, let_go_at, "
    "archived_at, hlc_timestamp, device_id, version, is_deleted, due_local, reminder_local, time_zone, "
    "is_locked, reminder_lead_minutes, is_private, series_mark, day_mark";

// Column positions that readers outside the mapper look at.
inline constexpr int kTaskIdColumn = 0;
inline constexpr int kTaskCreatedAtColumn = 23;

// Exact, case-sensitive; any other text gives active / inbox / none.
domain::TaskStatus parse_task_status(std::string_view text);
domain::Horizon parse_task_horizon(std::string_view text);
std::optional<domain::EmotionalWeight> parse_emotional_weight(std::string_view text);

// A row error that costs only its row: a wrong storage class, a text that does
// not convert (invalid UTF-8 included) or an integer out of range.
bool is_skippable_row_error(const DbError& e);
// Logs "skipping unreadable row" with `what` and the failing column.
void warn_skipped_row(const DbEnv& env, std::string_view what, const DbError& e);
// Steps a bound statement to its end and keeps what `read` makes of each row.
// A row whose error is skippable is logged as `what` and left out; any other
// error ends the read.
template <class Read, class Row = typename std::invoke_result_t<Read&, const Statement&>::value_type>
DbResult<std::vector<Row>> read_rows(Statement& st, const DbEnv& env, std::string_view what, Read&& read) {
    std::vector<Row> out;
    while (TRY(st.step())) {
        auto row = read(std::as_const(st));
        if (row) {
            out.push_back(std::move(*row));
            continue;
        }
        if (!is_skippable_row_error(row.error())) return std::unexpected(std::move(row).error());
        warn_skipped_row(env, what, row.error());
    }
    return out;
}

// One row of a query that selected TASK_COLUMNS first. Damaged optional
// fields are left empty with a field warning; tag_ids and subtasks stay empty.
DbResult<domain::Task> map_task_row(const Statement& st, const DbEnv& env = {});
// The same into a default-made task; on an error the task is left part-read.
DbResult<void> map_task_row_into(const Statement& st, domain::Task& t, const DbEnv& env = {});
// The same from a row copied out of such a query; any thread.
DbResult<void> map_task_row_into(const CopiedRow& row, domain::Task& t, const DbEnv& env = {});
// Steps a bound statement to its end; unreadable rows are skipped. `expected`
// rows are made room for at once.
DbResult<std::vector<domain::Task>> read_task_rows(Statement& st, const DbEnv& env = {}, std::size_t expected = 0);

}  // namespace orvane::db
