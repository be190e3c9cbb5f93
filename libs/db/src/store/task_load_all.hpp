// The load of every live task with its tags and steps, in the task list's
// display order (whole, or the open ones before the completed ones), and of
// any tasks in an order chosen over narrow rows. Caller's connection;
// nothing here writes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/db/store/live_tasks_parts.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

// Unreadable rows are skipped as every task read skips them. Tags and steps
// come from the children digest when it is whole, else from the child
// tables, with the same result. Runs under one snapshot: its own read
// transaction, or the caller's when one is open.
DbResult<std::vector<domain::Task>> load_live_tasks(Connection& conn, const DbEnv& env = {});

// What load_live_tasks gives, in two parts under one snapshot: every task
// not completed, in their display order, handed to `open` while the read
// stays open, and only then the completed ones, read and answered with
// their places. Skipped rows and errors as load_live_tasks has them; an
// error after `open` has taken its part fails the whole. Nothing is read
// after `open` refuses. Two live rows of one task id (a damaged file), one
// open and one completed, each take its tags and steps, where the whole
// load gives them to the first in the table alone.
DbResult<CompletedInPlace> load_live_tasks_open_first(Connection& conn, const DbEnv& env, const OpenTasksTaker& open);

// The tasks whose rowids `order_sql` gives, in its order, with their tags
// and steps: the order is taken over narrow rows and the whole rows are then
// read by rowid, since sorting whole rows costs more than the read. Under
// one snapshot, as above.
DbResult<std::vector<domain::Task>> load_tasks_in_order(Connection& conn, std::string_view order_sql,
                                                        std::span<const SqlValue> params, const DbEnv& env = {});

namespace detail {

// How the load of every live task shares out its task rows when it reads
// the children digest: the connection's thread steps the statement and
// copies `rows` rows at a time, and up to `workers` threads map them into
// their tasks. With no worker, or none started, the copies are mapped on
// the caller's thread. `start` runs a worker on a thread of its own and
// throws std::system_error when it cannot.
struct RowSharing {
    std::size_t rows = 512;
    int workers = 2;
    std::function<std::jthread(std::function<void()>)> start = [](std::function<void()> work) {
        return std::jthread(std::move(work));
    };
};
DbResult<std::vector<domain::Task>> load_live_tasks(Connection& conn, const DbEnv& env, const RowSharing& sharing);
DbResult<CompletedInPlace> load_live_tasks_open_first(Connection& conn, const DbEnv& env, const RowSharing& sharing,
                                                      const OpenTasksTaker& open);

}  // namespace detail

}  // namespace orvane::db
