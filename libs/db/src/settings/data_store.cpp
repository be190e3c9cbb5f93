/*
 * Runs each DataStore operation on a connection borrowed from the pool for the length of the call,
 * and leaves the SQL to the free functions of the settings, secrets and meta stores. Work that
 * reads and then writes goes into one immediate transaction, which takes SQLite's write lock
 * before the read, so no other connection can write in between. The object itself holds only the
 * pool and the environment.
 */
#include "settings/data_store.hpp"

#include "settings/meta_store.hpp"
#include "settings/secrets_store.hpp"
#include "settings/settings_store.hpp"
#include "core/transaction.hpp"

namespace orvane::db {

DataStore::DataStore(std::shared_ptr<ConnectionPool> pool, DbEnv env) : pool_(std::move(pool)), env_(std::move(env)) {}

DbResult<AppSettings> DataStore::load_settings() const {
    auto conn = TRY(pool_->get());
    // Deferred, since a load mostly just reads: SQLite takes the write lock only if the load has
    // to store the defaults.
    return detail::in_transaction(*conn, detail::TxMode::deferred, [&] { return load_app_settings(*conn, env_); });
}

DbResult<void> DataStore::store_settings(const AppSettings& settings) const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, detail::TxMode::immediate,
                                  [&] { return store_app_settings(*conn, settings, env_); });
}

DbResult<AppSettings> DataStore::update_settings(const std::function<void(AppSettings&)>& change) const {
    auto conn = TRY(pool_->get());
    // A TRY inside the lambda hands its error to in_transaction rather than leaving the method
    // directly, so the transaction gets to end first.
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&]() -> DbResult<AppSettings> {
        AppSettings before = TRY(load_app_settings(*conn, env_));
        AppSettings changed = before;
        // An empty std::function would throw when called; here it means no change, and the record
        // is written back as it was.
        if (change) change(changed);
        TRY(store_app_settings(*conn, changed, env_));
        return before;
    });
}

DbResult<bool> DataStore::upgrade_settings() const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&] { return move_legacy_ai_key(*conn, env_); });
}

DbResult<std::optional<std::int64_t>> DataStore::note_activity(domain::Timestamp now) const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&]() -> DbResult<std::optional<std::int64_t>> {
        AppSettings settings = TRY(load_app_settings(*conn, env_));
        std::optional<std::int64_t> days_away;
        if (settings.last_active_at) {
            // Whole seconds of the signed span, rounded toward zero.
            const auto& last = *settings.last_active_at;
            std::int64_t seconds = now.unix_seconds() - last.unix_seconds();
            // The nanosecond parts can overstate the span by one second: from 10.9 s to 259,210.1
            // s the seconds differ by 259,200, but only 259,199 whole seconds have passed, so that
            // is not yet 72 hours.
            const std::int64_t nanos = std::int64_t{now.subsec_nanos()} - last.subsec_nanos();
            if (seconds > 0 && nanos < 0) --seconds;
            else if (seconds < 0 && nanos > 0) ++seconds;
            // The smallest count given is 3, and part days are dropped: 345,599 seconds is still
            // 3. A clock set back gives a negative span and so none.
            if (seconds >= 259'200) days_away = seconds / 86'400;
        }
        settings.last_active_at = now;
        TRY(store_app_settings(*conn, settings, env_));
        return days_away;
    });
}

DbResult<std::optional<base::SecretBuffer>> DataStore::store_get_secret(std::string_view name) const {
    auto conn = TRY(pool_->get());
    return get_secret(*conn, name);
}

DbResult<void> DataStore::store_put_secret(std::string_view name, std::span<const std::uint8_t> value) const {
    auto conn = TRY(pool_->get());
    return put_secret(*conn, name, value, env_);
}

DbResult<void> DataStore::store_delete_secret(std::string_view name) const {
    auto conn = TRY(pool_->get());
    // The flag telling whether a row went is dropped, so deleting a name that is not stored
    // succeeds.
    TRY(delete_secret(*conn, name));
    return {};
}

DbResult<std::optional<std::string>> DataStore::store_get_meta(std::string_view key) const {
    auto conn = TRY(pool_->get());
    return get_meta(*conn, key);
}

DbResult<void> DataStore::store_set_meta(std::string_view key, std::string_view value) const {
    auto conn = TRY(pool_->get());
    return set_meta(*conn, key, value);
}

DbResult<base::Uuid> DataStore::store_local_user_id() const {
    auto conn = TRY(pool_->get());
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&] { return local_user_id(*conn, env_); });
}

}  // namespace orvane::db
