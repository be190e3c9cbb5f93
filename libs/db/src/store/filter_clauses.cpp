/*
 * Adds one value and its clause per call, so the numbering follows the order of the calls.
 */
#include "store/filter_clauses.hpp"

namespace orvane::db {

void add_filter_clause(std::string& sql, std::vector<SqlValue>& values, std::string_view clause, SqlValue value) {
    values.push_back(std::move(value));
    // The value is already pushed, so numbers start at 1.
    const std::string number = std::to_string(values.size());
    for (char c : clause) {
        sql += c;
        if (c == '?') sql += number;
    }
}

}  // namespace orvane::db
