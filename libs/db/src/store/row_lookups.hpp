// One-row reads the repositories share, each with its fixed SQL. They run on
// the caller's connection in its transaction.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/connection.hpp"

namespace orvane::db {

DbResult<bool> group_has_live_lists(Connection& conn, std::string_view group_id);
DbResult<std::int64_t> count_live_tasks_in_list(Connection& conn, std::string_view list_id);
DbResult<bool> tag_has_live_assignments(Connection& conn, std::string_view tag_id);

}  // namespace orvane::db
