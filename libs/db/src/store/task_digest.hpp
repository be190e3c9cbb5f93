// A read-only digest of every task's tag links and steps, one row per task
// id, that the views read beside the task rows instead of searching both
// child tables per task. SQLite's triggers on task_tags and subtasks keep it
// in step with every write; it is made at open (or at the first read that
// wants it, when the open could not) and remade when any piece is missing. Caller's connection, one thread at a time.
//
// Each digest is the task's child rows in their display order, every field
// written as "<bytes>:<text>" (or "~" for a null). A task whose rows hold a
// value of another storage class than the readers expect has a null digest:
// its children are read from the tables themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

inline constexpr std::string_view kTaskDigestTable = "task_children_digest";

// True when the table and all its triggers are in place.
DbResult<bool> task_digest_ready(Connection& conn);
// Makes (or remakes) the digest from the child tables as they stand, in a savepoint.
DbResult<void> build_task_digest(Connection& conn);
// Builds it when a piece is missing; false when it is not there after all
// (a connection that cannot write).
DbResult<bool> ensure_task_digest(Connection& conn);
// At open: makes the digest unless it is whole, so that the first full load
// reads it (a new file, one from before it, one left in part). A failure
// leaves none of it.
DbResult<void> make_task_digest_at_open(Connection& conn);

// Whether `text` is a task id as the digest keys it and the child tables'
// reader matches it: the id's canonical lower-case text. A task stored under
// another form of its id reads its children from the tables.
bool is_digest_key(std::string_view text);

// Appends the children one digest column holds to `task`; false when the
// text holds anything the tables' own reader would read otherwise (a field
// it would skip or fail on, a row out of order), with `task` left as it was.
bool read_tag_digest(std::string_view digest, domain::Task& task);
bool read_step_digest(std::string_view digest, domain::Task& task);

}  // namespace orvane::db
