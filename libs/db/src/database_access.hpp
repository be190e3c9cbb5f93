// The way the library's own code and its tests reach the handle a Database
// owns, and build one over a pool they made.
#pragma once

#include <memory>

#include "core/db_handle.hpp"
#include "orvane/db/database.hpp"

namespace orvane::db {

struct DatabaseAccess {
    // A database over a pool the caller made; `key` may be null.
    static Database over(std::shared_ptr<ConnectionPool> pool, std::shared_ptr<const DataKey> key, DbEnv env = {},
                         std::shared_ptr<const base::TimeZoneProvider> zones = {});
    // Completes a handle from open_encrypted with the repeat series refresh
    // and a re-timing memo, and owns it.
    static Database owning(DbHandle handle);
    static const DbHandle& handle(const Database& db) { return *db.handle_; }
};

}  // namespace orvane::db
