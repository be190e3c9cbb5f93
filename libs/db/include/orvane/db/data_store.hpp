// DataStore: the database interface object the application holds, over the
// engine's pool. Each operation takes a pooled connection and its own
// transaction. Safe to call from any thread.
#pragma once

#include <functional>
#include <memory>

#include "orvane/base/uuid.hpp"
#include "orvane/db/app_settings.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/db/pool.hpp"

namespace orvane::db {

class DataStore {
public:
    DataStore(std::shared_ptr<ConnectionPool> pool, DbEnv env = {});

    // Slot 1: the settings record (defaults stored when there is none).
    DbResult<AppSettings> load_settings() const;
    // Slot 2: writes the whole record in an immediate transaction.
    DbResult<void> store_settings(const AppSettings& settings) const;
    // Slot 3: read, change, write in one immediate transaction, so two
    // updates never lose each other's change. A failed read writes nothing.
    DbResult<AppSettings> update_settings(const std::function<void(AppSettings&)>& change) const;
    // Slot 4: the legacy AI key move in an immediate transaction.
    DbResult<bool> upgrade_settings() const;
    // Slot 6: the local user id, made and stored when there is none.
    DbResult<base::Uuid> store_local_user_id() const;

    const std::shared_ptr<ConnectionPool>& pool() const { return pool_; }
    const DbEnv& env() const { return env_; }

private:
    std::shared_ptr<ConnectionPool> pool_;
    DbEnv env_;
};

}  // namespace orvane::db
