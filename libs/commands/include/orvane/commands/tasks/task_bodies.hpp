// The blocking bodies of the task, step, list, group, fresh-start, conflict
// and calendar-clear commands, and the time-zone helpers they share. Each
// answers the lock code while the context has no database, reads ids before
// touching the database, and signals the task-change channel after a
// committed change of tasks where the command says so. Call inside offload.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/commands/tasks/task_payload.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/reply_records.hpp"

namespace orvane::commands::tasks {

template <class T>
using Answer = ipc::Outcome<T>;

// Tasks.
Answer<std::optional<domain::TaskView>> toggle_task_body(TaskContext& ctx, std::string_view id,
                                                         std::optional<std::uint32_t> actual_minutes);
Answer<void> let_go_task_body(TaskContext& ctx, std::string_view id, std::optional<std::string> reason);
Answer<domain::TaskView> restore_task_body(TaskContext& ctx, std::string_view id);
Answer<void> delete_task_body(TaskContext& ctx, std::string_view id);
Answer<domain::TaskView> undelete_task_body(TaskContext& ctx, std::string_view id);
Answer<domain::TaskView> skip_recurrence_cycle_body(TaskContext& ctx, std::string_view id);
Answer<domain::TaskView> set_task_time_zone_body(TaskContext& ctx, std::string_view id,
                                                 std::optional<std::string> time_zone);

// The do date and "HH:MM" time of the same moment in the new zone (none
// given or unknown: the computer's); none when the task lacks either.
std::optional<std::pair<domain::CivilDate, std::string>> rezone_scheduled_time(
    const domain::Task& task, const std::optional<std::string>& new_zone, const base::TimeZoneProvider& zones);
// "name|offset now|offset in 183 days" of the computer's zone.
std::string zone_signature(const base::Clock& clock, const base::TimeZoneProvider& zones);
// Re-times floating tasks; a failure is only logged.
void retime_floating_tasks(TaskContext& ctx, const db::Database& db);

// Steps. Without `seen` the sent list replaces the stored one; with it the
// three lists merge so that changes made elsewhere meanwhile survive. A
// sent id is kept only when it names a stored step of this task.
std::vector<domain::Subtask> merge_step_list(const base::Uuid& task_id, const std::vector<domain::StepPayload>& sent,
                                             const std::optional<std::vector<domain::StepPayload>>& seen,
                                             const std::vector<domain::Subtask>& stored, domain::Timestamp now);
Answer<void> set_subtasks_body(TaskContext& ctx, std::string_view task_id, std::vector<domain::StepPayload> steps,
                               std::optional<std::vector<domain::StepPayload>> seen,
                               std::optional<StepKindPayload> step_kind);

// Lists and groups.
struct ListSave {
    std::optional<std::string> id;
    std::string name;
    std::optional<std::string> color_hex;
    std::optional<std::string> icon_slug;
    std::optional<bool> is_shared;
};
Answer<domain::List> save_list_body(TaskContext& ctx, ListSave save);
Answer<void> delete_list_body(TaskContext& ctx, std::string_view id);
Answer<domain::ListGroup> create_list_group_body(TaskContext& ctx, std::string_view name,
                                                 const std::vector<std::string>& list_ids);
Answer<domain::ListGroup> rename_list_group_body(TaskContext& ctx, std::string_view id, std::string_view name);
Answer<void> delete_list_group_body(TaskContext& ctx, std::string_view id);
Answer<void> set_list_group_body(TaskContext& ctx, const std::vector<std::string>& list_ids,
                                 std::optional<std::string> group_id);
// The UUIDs in order; "NOT_FOUND" at the first text that is no UUID.
Answer<std::vector<base::Uuid>> parse_list_ids(const std::vector<std::string>& texts);
// Trimmed; empty gives none; more than 12 characters LIST_ICON_NOT_EMOJI.
Answer<std::optional<std::string>> check_list_icon(std::string_view icon);
ipc::Failure group_failure(const db::DbError& e);
ipc::Failure list_failure(const db::DbError& e);

// Fresh start and calendar blocks.
Answer<std::uint32_t> execute_fresh_start_body(TaskContext& ctx);
Answer<std::uint32_t> undo_fresh_start_body(TaskContext& ctx);
Answer<void> clear_calendar_blocks_body(TaskContext& ctx);

// Sync conflicts: hidden tasks' conflicts are left out of the list.
Answer<std::vector<ipc::SyncConflictReply>> list_conflict_views(const db::Database& db, const TaskContext& ctx);
Answer<std::vector<ipc::SyncConflictReply>> conflicts_resolve_body(TaskContext& ctx, std::string_view conflict_id,
                                                                   std::string_view resolution);

}  // namespace orvane::commands::tasks
