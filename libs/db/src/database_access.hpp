// The way the library's own code and its tests reach the handle a Database
// owns, and make a Database own a handle.
#pragma once

#include <memory>

#include "core/db_handle.hpp"
#include "orvane/db/database.hpp"

namespace orvane::db {

struct DatabaseAccess {
    // Owns a handle from open_encrypted (or one a test made), completed
    // with a hook slot, the repeat series refresh and a re-timing memo.
    static Database owning(DbHandle handle);
    static const DbHandle& handle(const Database& db) { return *db.handle_; }
};

}  // namespace orvane::db
