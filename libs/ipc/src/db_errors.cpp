/*
 * Turns a database error into a Failure: a not-found error can become the bare not_found code, and
 * anything else keeps the database's own text.
 */
#include "orvane/ipc/db_errors.hpp"

#include "orvane/ipc/error_codes.hpp"

namespace orvane::ipc {

Failure db_error_failure(const db::DbError& error) { return Failure::text(db::to_string(error)); }

Failure db_error_or_not_found_failure(const db::DbError& error) {
    if (error.is_not_found()) return Failure::bare(bare::not_found);
    return db_error_failure(error);
}

}  // namespace orvane::ipc
