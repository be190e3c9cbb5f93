// Settings, secrets and meta for callers that hold the database rather than
// a connection: each takes a pooled connection and, where it says so, a
// transaction of its own. Any thread.
#pragma once

#include <functional>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvane/base/secret.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/db/settings/app_settings.hpp"
#include "orvane/db/db_env.hpp"
#include "core/db_handle.hpp"

namespace orvane::db {

// The settings record, in a transaction of its own.
DbResult<AppSettings> load_settings(const DbHandle& db);
// Writes the whole record in an immediate transaction.
DbResult<void> store_settings(const DbHandle& db, const AppSettings& settings);
// Read, change, write in one immediate transaction, so two updates never
// lose each other's change. Gives the record as it was before the change;
// a failed read writes nothing.
DbResult<AppSettings> update_settings(const DbHandle& db, const std::function<void(AppSettings&)>& change);
// The legacy AI key move in an immediate transaction.
DbResult<bool> upgrade_settings(const DbHandle& db);
// The local user id, made and stored when there is none.
DbResult<base::Uuid> store_local_user_id(const DbHandle& db);

// Single statements on a pooled connection, outside any transaction.
DbResult<std::optional<base::SecretBuffer>> store_get_secret(const DbHandle& db, std::string_view name);
DbResult<void> store_put_secret(const DbHandle& db, std::string_view name, std::span<const std::uint8_t> value);
DbResult<void> store_delete_secret(const DbHandle& db, std::string_view name);
DbResult<std::optional<std::string>> store_get_meta(const DbHandle& db, std::string_view key);
DbResult<void> store_set_meta(const DbHandle& db, std::string_view key, std::string_view value);

}  // namespace orvane::db
