// DataStore: the database interface object the application holds, over the
// engine's pool. Each operation takes a pooled connection and its own
// transaction. Safe to call from any thread.
#pragma once

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/base/secret.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/db/db_env.hpp"
#include "core/pool.hpp"

namespace orvane::db {

class DataStore {
public:
    DataStore(std::shared_ptr<ConnectionPool> pool, DbEnv env = {});

    // Slot 1: the settings record (defaults stored when there is none).
    DbResult<AppSettings> load_settings() const;
    // Slot 2: writes the whole record in an immediate transaction.
    DbResult<void> store_settings(const AppSettings& settings) const;
    // Slot 3: read, change, write in one immediate transaction, so two
    // updates never lose each other's change. Gives the record as it was
    // before the change; a failed read writes nothing.
    DbResult<AppSettings> update_settings(const std::function<void(AppSettings&)>& change) const;
    // Slot 4: the legacy AI key move in an immediate transaction.
    DbResult<bool> upgrade_settings() const;
    // Slot 5: stores `now` as the last activity; gives the whole days the
    // user was away when that was 72 hours or more, else none.
    DbResult<std::optional<std::int64_t>> note_activity(domain::Timestamp now) const;
    // Slot 6: the local user id, made and stored when there is none.
    DbResult<base::Uuid> store_local_user_id() const;

    // Single statements on a pooled connection, outside any transaction.
    DbResult<std::optional<base::SecretBuffer>> store_get_secret(std::string_view name) const;
    DbResult<void> store_put_secret(std::string_view name, std::span<const std::uint8_t> value) const;
    DbResult<void> store_delete_secret(std::string_view name) const;
    DbResult<std::optional<std::string>> store_get_meta(std::string_view key) const;
    DbResult<void> store_set_meta(std::string_view key, std::string_view value) const;

    const std::shared_ptr<ConnectionPool>& pool() const { return pool_; }
    const DbEnv& env() const { return env_; }

private:
    std::shared_ptr<ConnectionPool> pool_;
    DbEnv env_;
};

}  // namespace orvane::db
