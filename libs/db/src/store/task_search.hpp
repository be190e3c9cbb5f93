// The text index behind the task search: a trigram table of every task's
// title and description that SQLite's triggers keep in step with `tasks`,
// built on the connection at first use and rebuilt when any piece of it is
// missing. It only narrows the rows a text search reads; the search still
// matches each row's own key. Caller's connection, one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"

namespace orvane::db {

// True when the index and its three triggers are all in place.
DbResult<bool> task_search_index_ready(Connection& conn);
// Makes (or remakes) the index from the tasks as they stand, in a savepoint.
DbResult<void> build_task_search_index(Connection& conn);

// A filter clause (" AND id IN (...)", one "?" for its value) that keeps the
// tasks whose key may contain `key` (a search key: words joined by single
// blanks, case-folded): every task whose key does contain it passes. None
// when the index cannot narrow this key (no word of three letters or more),
// when more than `most` tasks would pass (reading in order and stopping at a
// full page is cheaper then), or when it cannot be built on this connection:
// the caller then reads every row.
struct TaskSearchClause {
    std::string clause;
    SqlValue value;
};
DbResult<std::optional<TaskSearchClause>> task_search_clause(Connection& conn, std::string_view key,
                                                            std::int64_t most);

}  // namespace orvane::db
