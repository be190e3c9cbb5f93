// The task command writes behind the Database members of the same names
// (database.hpp tells what each does): each runs in one unit of work of its
// own on a pooled connection. Any thread; writers queue on the write lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/db_handle.hpp"
#include "orvane/db/database.hpp"

namespace orvane::db {

DbResult<std::optional<domain::Task>> write_task(const DbHandle& db, const base::Uuid& id, std::string_view tag_color,
                                                 const Database::TaskEditStep& edit);
DbResult<std::optional<domain::Task>> toggle_task(const DbHandle& db, const base::Uuid& id,
                                                  std::optional<std::int32_t> actual_minutes, domain::Timestamp now,
                                                  domain::CivilDate today);
DbResult<domain::Task> undelete_task(const DbHandle& db, const base::Uuid& id);
DbResult<void> replace_task_steps(const DbHandle& db, const base::Uuid& task_id, const Database::StepMerge& merge);
DbResult<std::uint32_t> fresh_start_sweep(const DbHandle& db, domain::CivilDate today, domain::Timestamp now);
DbResult<std::int64_t> latest_task_change_seq(const DbHandle& db);
DbResult<domain::List> add_list(const DbHandle& db, const domain::List& list);
DbResult<domain::Task> create_task_in_named_list(const DbHandle& db, std::string_view list_name,
                                                 std::string_view list_color, std::string_view tag_color,
                                                 const Database::TaskInList& make);

}  // namespace orvane::db
