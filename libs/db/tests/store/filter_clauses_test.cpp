/*
 * Checks that add_filter_clause gives every question mark of one clause the same number: with two
 * values already bound, the first clause takes ?3 and the second ?4 twice.
 */
#include "db_test_support.hpp"

namespace orvane::db {
namespace {

TEST(FilterClauses, EachQuestionMarkTakesTheValuesNumber) {
    std::string sql = "SELECT id FROM tasks WHERE 1";
    std::vector<SqlValue> values{std::int64_t{1}, std::int64_t{2}};
    add_filter_clause(sql, values, " AND horizon = ?", std::string("today"));
    add_filter_clause(sql, values, " AND (title LIKE ? OR description LIKE ?)", std::string("%x%"));
    EXPECT_EQ(sql, "SELECT id FROM tasks WHERE 1 AND horizon = ?3 AND (title LIKE ?4 OR description LIKE ?4)");
    EXPECT_EQ(values.size(), 4u);
}

}  // namespace
}  // namespace orvane::db
