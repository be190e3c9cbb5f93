/*
 * Feeds several kinds of database error to the two functions that turn them into failure texts,
 * and checks that the two differ just for a not-found error.
 */
#include <gtest/gtest.h>

#include "orvane/ipc/db_errors.hpp"

namespace orvane::ipc {
namespace {

TEST(DbErrorText, NotFoundBecomesTheBareCodeOnlyWhereAsked) {
    const db::DbError cases[] = {
        db::DbError::not_found("task t1"),
        db::DbError::validation("TASK_NEEDS_TITLE"),
        db::DbError::connection_pool("timed out waiting for connection"),
        db::DbError::wrong_key_or_corrupt(),
        db::DbError::no_rows(),
    };
    for (const auto& e : cases) {
        const std::string user_text = db::to_string(e);
        // Both calls take a fresh copy, so e is still whole for is_not_found() in the next check.
        EXPECT_EQ(db_error_failure(db::DbError(e)), user_text);
        EXPECT_EQ(db_error_or_not_found_failure(db::DbError(e)), e.is_not_found() ? "NOT_FOUND" : user_text)
            << user_text;
    }
    EXPECT_EQ(db_error_or_not_found_failure(db::DbError::not_found("task t1")), "NOT_FOUND");
}

}  // namespace
}  // namespace orvane::ipc
