// Steps and tag links of loaded tasks: the step row mapper, the two-statement
// attach for any number of tasks, the attach from the children digest, and
// the small step reads. Caller's connection; one thread at a time per
// connection (the digest's own thread never touches it).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/subtask.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

inline constexpr std::string_view STEP_COLUMNS =
    "id, task_id, title, is_completed, source_type, source_metadata_json, order_index, created_at, completed_at";

// `task`, when given, is the task the caller matched the row to by its
// exact task_id text: it stands for the column instead of a parse.
DbResult<domain::Subtask> map_step_row(const Statement& st, const base::Uuid* task = nullptr);
// Unreadable rows are skipped with `what` = "subtask".
DbResult<std::vector<domain::Subtask>> read_step_rows(Statement& st, const DbEnv& env = {});

// Replaces every task's tag_ids and subtasks with what is stored; on an error
// the tasks are left as they were.
DbResult<void> attach_tags_and_steps(Connection& conn, std::vector<domain::Task>& tasks, const DbEnv& env = {});

// The children digest, which the caller found whole, read in one pass on the
// caller's thread and taken apart on a thread of its own while the caller
// goes on with its task rows; the thread is joined by attach or at the end.
class DigestChildren {
public:
    // Reads every row under the caller's snapshot, or with `only` the rows
    // of those tasks alone.
    static DbResult<DigestChildren> read(Connection& conn, const std::vector<base::Uuid>* only = nullptr);
    DigestChildren(DigestChildren&&) noexcept;
    DigestChildren& operator=(DigestChildren&&) noexcept;
    ~DigestChildren();

    // Gives the tasks at `places` (whose ids are `ids`, in the same order)
    // what attach_tags_and_steps would: rows are matched by each task's id
    // text as the child tables' rows are, and a task listed twice takes them
    // on its first copy in `places`; a task whose digest does not hold what
    // the tables' reader would read reads the tables. The tasks' children
    // start empty; on an error they are left part-read. Once only.
    DbResult<void> attach(Connection& conn, std::vector<domain::Task>& tasks, std::span<const std::uint32_t> places,
                          std::span<const base::Uuid> ids, const DbEnv& env = {});

private:
    DigestChildren();
    struct State;
    std::unique_ptr<State> state_;
    std::jthread worker_;  // after state_: joined before the state goes
};

// order_index, then created_at.
DbResult<std::vector<domain::Subtask>> load_task_steps(Connection& conn, const base::Uuid& task_id,
                                                       const DbEnv& env = {});
// order_index, created_at, id; ids that are no UUID are left out.
DbResult<std::vector<std::pair<base::Uuid, std::string>>> list_step_titles(Connection& conn,
                                                                           const base::Uuid& task_id);
DbResult<std::unordered_map<base::Uuid, std::string>> list_step_clocks(Connection& conn, const base::Uuid& task_id);

// The ids as one JSON array text of hyphenated lower-case UUIDs.
std::string uuid_array_json(std::span<const base::Uuid> ids);
// Byte containment; an empty needle is always held.
bool contains_text(std::string_view needle, std::string_view haystack);

}  // namespace orvane::db
