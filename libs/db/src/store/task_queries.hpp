// Reads that give whole tasks with their tags and steps: by id, as an agent
// may see it, the pinned tasks, the today, upcoming and inbox views, and the
// filtered, keyset-paged search. Caller's connection; nothing here writes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

// An agent connection's list limit; none lets every list through, an empty
// list matches no task.
using AllowedLists = std::optional<std::vector<base::Uuid>>;

// `expected` rows (a guess; any number may come) are made room for at once.
DbResult<std::vector<domain::Task>> load_tasks(Connection& conn, std::string_view sql,
                                               std::span<const SqlValue> params, const DbEnv& env = {},
                                               std::size_t expected = 0);
DbResult<std::optional<domain::Task>> query_single_task(Connection& conn, std::string_view sql,
                                                        const base::Uuid& id, const DbEnv& env = {});
// Live (locked included).
DbResult<std::optional<domain::Task>> query_task(Connection& conn, const base::Uuid& id, const DbEnv& env = {});
// Deleted included.
DbResult<std::optional<domain::Task>> query_task_any(Connection& conn, const base::Uuid& id,
                                                     const DbEnv& env = {});
// Live, unlocked, inside the allowed lists.
DbResult<std::optional<domain::Task>> get_visible_task(Connection& conn, const base::Uuid& id,
                                                       const AllowedLists& allowed, const DbEnv& env = {});
// Without tags and steps; locked tasks included (they count toward the limit).
DbResult<std::vector<domain::Task>> list_pinned_tasks(Connection& conn, const DbEnv& env = {});
DbResult<std::vector<domain::Task>> list_today_tasks(Connection& conn, domain::CivilDate today,
                                                     const AllowedLists& allowed, const DbEnv& env = {});
DbResult<std::vector<domain::Task>> list_upcoming_tasks(Connection& conn, const AllowedLists& allowed,
                                                        const DbEnv& env = {});

struct TaskCursor {
    std::string created_at;  // both exactly as stored
    std::string id;
    friend bool operator==(const TaskCursor&, const TaskCursor&) = default;
};

struct TaskQuery {
    std::optional<std::string> text;
    std::optional<std::vector<base::Uuid>> list_ids;
    std::optional<domain::Horizon> horizon;
    std::optional<domain::TaskStatus> status;
    std::optional<std::vector<base::Uuid>> tag_ids;
    std::optional<domain::Timestamp> due_before;
    std::optional<domain::CivilDate> do_date_from;
    std::optional<domain::CivilDate> do_date_to;
    std::optional<domain::Timestamp> updated_since;
    std::optional<TaskCursor> cursor;
    std::uint32_t limit = 0;  // 0 counts as 1
};

struct TaskPage {
    std::vector<domain::Task> tasks;  // newest first
    std::optional<TaskCursor> next_cursor;
};

DbResult<TaskPage> find_tasks(Connection& conn, const TaskQuery& query, const DbEnv& env = {});

}  // namespace orvane::db
