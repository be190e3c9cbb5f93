// The views' read: tasks in an order chosen over narrow rows, each whole row
// read by rowid with its tags and steps from the children digest in the same
// statement. Caller's connection; writes only to make the digest when it is
// missing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

// The same tasks, order, tags and steps as load_tasks_in_order, which it
// falls back to where the digest is not there and cannot be made; tasks
// whose digest it cannot take read their children from the tables. Under one
// snapshot: its own read transaction, or the caller's when one is open.
DbResult<std::vector<domain::Task>> load_view_tasks(Connection& conn, std::string_view order_sql,
                                                    std::span<const SqlValue> params, const DbEnv& env = {});

// The one statement that read runs over `order_sql`: TASK_COLUMNS, then
// whether the task has a digest row, its tags and its steps.
std::string view_rows_sql(std::string_view order_sql);

}  // namespace orvane::db
