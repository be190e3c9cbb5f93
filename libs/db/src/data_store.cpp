/*
 * Loads, stores and upgrades the application settings, each method on one borrowed connection and
 * inside one transaction of its own. Only the plain load begins deferred; the others begin
 * immediate and hold the write lock from their first read.
 */
#include "orvane/db/data_store.hpp"

#include "orvane/db/settings_store.hpp"
#include "transaction.hpp"

namespace orvane::db {

DataStore::DataStore(std::shared_ptr<ConnectionPool> pool, DbEnv env) : pool_(std::move(pool)), env_(std::move(env)) {}

DbResult<AppSettings> DataStore::load_settings() const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, "BEGIN DEFERRED", [&] { return load_app_settings(*conn, env_); });
}

DbResult<void> DataStore::store_settings(const AppSettings& settings) const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, "BEGIN IMMEDIATE", [&] { return store_app_settings(*conn, settings, env_); });
}

// Load, change and store share one write transaction, so two updates at once run in turn and
// neither loses the other's fields. `change` runs with the write lock held: keep it short, and do
// not write through another connection from it.
DbResult<AppSettings> DataStore::update_settings(const std::function<void(AppSettings&)>& change) const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, "BEGIN IMMEDIATE", [&]() -> DbResult<AppSettings> {
        AppSettings settings = TRY(load_app_settings(*conn, env_));
        if (change) change(settings);
        TRY(store_app_settings(*conn, settings, env_));
        return settings;
    });
}

DbResult<bool> DataStore::upgrade_settings() const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, "BEGIN IMMEDIATE", [&] { return move_legacy_ai_key(*conn, env_); });
}

DbResult<base::Uuid> DataStore::store_local_user_id() const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, "BEGIN IMMEDIATE", [&] { return local_user_id(*conn, env_); });
}

}  // namespace orvane::db
