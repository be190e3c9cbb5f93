// The rollable columns of a task's row and of its steps' rows as SQLite
// holds them, read before and after a move; only the values that differ are
// turned into JSON, as the rolled changes. Run on the caller's connection.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "repeat/field_changes.hpp"

namespace orvane::db::repeat_engine {

// One column's value as stored: its storage class and what it holds.
struct StoredValue {
    int type = 0;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;
    bool operator==(const StoredValue&) const = default;
};

// How one table's rollable columns are read for a task: id first, then the
// fields sorted by name, the order the changes are listed in.
struct RollableRead {
    Entity kind = Entity::task;
    std::string sql;
    std::vector<std::string> fields;
};

// Rows by id; each row's values in its read's field order.
using StoredRows = std::map<std::string, std::vector<StoredValue>>;

// The read of `kind`'s rollable columns for the rows `filter` (of ?1) picks.
DbResult<RollableRead> rollable_read(Connection& conn, Entity kind, std::string_view filter);
DbResult<StoredRows> read_rollable(Connection& conn, const RollableRead& read, std::string_view task_id);

// Appends the changes of rows found by both reads, rows by id and fields by
// name; a value counts as changed as their JSON forms tell (1 and 1.0 differ).
void append_rolled_changes(const RollableRead& read, const StoredRows& before, const StoredRows& after,
                           std::vector<Change>& out);

}  // namespace orvane::db::repeat_engine
