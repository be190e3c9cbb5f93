// The check of a task's texts before the façade writes it: every text the
// write stores must be UTF-8, since the task reads skip a row holding one
// that is not, and the task would be lost from every view. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvane/db/db_error.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

// A validation error naming the first text that is not UTF-8.
DbResult<void> check_task_texts(const domain::Task& task, const std::optional<std::vector<std::string>>& tag_names);

}  // namespace orvane::db
