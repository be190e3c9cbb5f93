// What a Database holds, shared by its copies, and the way tests and the
// library's own code build one over a pool they made.
#pragma once

#include <filesystem>
#include <memory>

#include "core/pool.hpp"
#include "core/uow.hpp"
#include "orvane/db/database.hpp"
#include "settings/data_store.hpp"
#include "store/store_entry_points.hpp"
#include "upkeep/retime.hpp"

namespace orvane::db {

struct Database::State {
    std::shared_ptr<ConnectionPool> pool;
    std::shared_ptr<const DataKey> key;  // none: copies cannot be exported
    DbEnv env;
    std::shared_ptr<const base::TimeZoneProvider> zones;
    std::shared_ptr<CommitHookSlot> hook = std::make_shared<CommitHookSlot>();
    DataStore settings;
    RetimeMemo retime_memo;

    State(std::shared_ptr<ConnectionPool> p, std::shared_ptr<const DataKey> k, DbEnv e,
          std::shared_ptr<const base::TimeZoneProvider> z)
        : pool(p), key(std::move(k)), env(e), zones(std::move(z)), settings(std::move(p), std::move(e)) {}
};

struct DatabaseAccess {
    // A database over a pool the caller made; `key` may be null.
    static Database over(std::shared_ptr<ConnectionPool> pool, std::shared_ptr<const DataKey> key, DbEnv env = {},
                         std::shared_ptr<const base::TimeZoneProvider> zones = {});
    // The entry points' view: the pool, the unit-of-work context (hook,
    // series refresh, this copy's actor) and the zone provider.
    static StoreDatabase store(const Database& db);
    static const std::shared_ptr<Database::State>& state(const Database& db) { return db.state_; }
};

}  // namespace orvane::db
