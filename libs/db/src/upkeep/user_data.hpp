// Whether a database holds anything the user made (beyond the schema, the
// settings row, the Inbox and the install's own bookkeeping). Reads only, on
// the caller's connection.
#pragma once

#include "core/connection.hpp"

namespace orvane::db {

DbResult<bool> database_holds_user_data(Connection& conn);

}  // namespace orvane::db
