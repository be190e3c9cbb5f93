// Building a query's WHERE clauses at run time with numbered placeholders,
// so one value may stand for several "?" of a clause. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"

namespace orvane::db {

// Appends `value` to `values` and `clause` to `sql`, each "?" in the clause
// becoming "?<n>" for the value's new number.
void add_filter_clause(std::string& sql, std::vector<SqlValue>& values, std::string_view clause, SqlValue value);

}  // namespace orvane::db
