// The settings side of the system repository: the AppSettings row, the local
// user id and the move of a legacy AI key from the settings into secrets.
// Connection operations run in the caller's transaction; any thread, one
// connection per thread.
#pragma once

#include "orvane/base/uuid.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"

namespace orvane::db {

// Moves a legacy "ai_api_key" out of the stored settings object into the
// secrets table; true when the settings row was rewritten.
DbResult<bool> move_ai_key_to_secrets(Connection& conn, const DbEnv& env = {});

// Stores and gives the defaults when no row exists; an unreadable row is a
// Json error and is left as it is.
DbResult<AppSettings> load_app_settings(Connection& conn, const DbEnv& env = {});
DbResult<void> store_app_settings(Connection& conn, const AppSettings& settings, const DbEnv& env = {});

// The stored id, or a new one stored in its place when missing or unreadable.
DbResult<base::Uuid> local_user_id(Connection& conn, const DbEnv& env = {});

}  // namespace orvane::db
