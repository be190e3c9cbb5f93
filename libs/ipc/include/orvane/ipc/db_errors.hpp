// How database failures reach the page: as the database error's user text,
// or as the bare code NOT_FOUND for a not-found error where a command says
// so. Any thread.
#pragma once

#include "orvane/db/db_error.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::ipc {

// The user text, a plain message.
Failure db_error_failure(const db::DbError& error);
// "NOT_FOUND" for an error of the not-found kind, else the user text.
Failure db_error_or_not_found_failure(const db::DbError& error);

}  // namespace orvane::ipc
