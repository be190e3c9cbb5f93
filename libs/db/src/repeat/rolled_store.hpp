// Rolled fields on the database: putting a task's rolled values back into
// their columns, the task and step snapshots the change lists come from, the
// task as its field clocks stand, and taking a repeat's completion back.
// All run on the caller's connection inside the caller's transaction.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "repeat/field_changes.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db::repeat_engine {

inline constexpr std::string_view kRepeatLogTarget = "orvane_db::repeat";

// null NULL, booleans 1/0, integers (an unsigned one past int64 as a real),
// other numbers real, texts text, arrays and objects their JSON text.
SqlValue sql_value_of_json(const nlohmann::json& value);

// Writes one rolled value back; only a rollable field of a task or step can
// be named (any other is refused before SQL sees it).
DbResult<void> restore_rolled_value(Connection& conn, std::string_view entity, std::string_view field,
                                    std::string_view entity_id, const nlohmann::json& value);
// Puts every rolled value of the task back and deletes its rows; answers
// whether there were any. A failure may leave part of it written: run it
// under a savepoint that is undone then.
DbResult<bool> clear_rolled_fields(Connection& conn, std::string_view task_id);

// The task's row, then its steps' rows.
DbResult<TaskSnapshot> snapshot_task_rows(Connection& conn, std::string_view task_id);

// A copy whose day, deadline, reminder and marks carry what their clocks stand for.
DbResult<domain::Task> task_at_clock_values(Connection& conn, const domain::Task& task);

// Puts back what a repeat's completion changed, where nothing has since
// overwritten it; personal and shared fields are guarded apart in a share.
// A record that does not read is logged and changes nothing.
DbResult<void> put_completion_changes_back(Connection& conn, std::string_view task_id, std::string_view changes_json,
                                           const DbEnv& env = {});

}  // namespace orvane::db::repeat_engine
