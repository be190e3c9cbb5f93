/*
 * Runs settings, secret and meta operations for callers that hold only the database handle: a
 * connection is taken first, and a failure there is returned before anything is read or written.
 * Operations that may read and then write are wrapped in a transaction, because their steps must
 * stand or fall together. The secret and meta calls go straight to the connection.
 */
#include "settings/settings_entry_points.hpp"

#include "settings/meta_store.hpp"
#include "settings/secrets_store.hpp"
#include "settings/settings_store.hpp"
#include "core/transaction.hpp"

namespace orvane::db {

// A load can also write, by moving a legacy key or inserting the defaults row, so even this read
// needs the transaction. Deferred mode takes the write lock only when such a write comes.
DbResult<AppSettings> load_settings(const DbHandle& db) {
    auto conn = TRY(db.connection());
    return detail::in_transaction(*conn, detail::TxMode::deferred, [&] { return load_app_settings(*conn, db.env()); });
}

DbResult<void> store_settings(const DbHandle& db, const AppSettings& settings) {
    auto conn = TRY(db.connection());
    return detail::in_transaction(*conn, detail::TxMode::immediate,
                                  [&] { return store_app_settings(*conn, settings, db.env()); });
}

DbResult<AppSettings> update_settings(const DbHandle& db, const std::function<void(AppSettings&)>& change) {
    auto conn = TRY(db.connection());
    // Immediate mode takes the write lock before the read, so no other writer can slip in between
    // load and store.
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&]() -> DbResult<AppSettings> {
        AppSettings before = TRY(load_app_settings(*conn, db.env()));
        AppSettings changed = before;
        // Calling an empty std::function would throw. Without a change the record is still written
        // back, with a new updated_at.
        if (change) change(changed);
        TRY(store_app_settings(*conn, changed, db.env()));
        return before;
    });
}

DbResult<bool> upgrade_settings(const DbHandle& db) {
    auto conn = TRY(db.connection());
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&] { return move_ai_key_to_secrets(*conn, db.env()); });
}

DbResult<std::optional<base::SecretBuffer>> store_get_secret(const DbHandle& db, std::string_view name) {
    auto conn = TRY(db.connection());
    return get_secret(*conn, name);
}

DbResult<void> store_put_secret(const DbHandle& db, std::string_view name, std::span<const std::uint8_t> value) {
    auto conn = TRY(db.connection());
    return put_secret(*conn, name, value, db.env());
}

DbResult<void> store_delete_secret(const DbHandle& db, std::string_view name) {
    auto conn = TRY(db.connection());
    TRY(delete_secret(*conn, name));
    return {};
}

DbResult<std::optional<std::string>> store_get_meta(const DbHandle& db, std::string_view key) {
    auto conn = TRY(db.connection());
    return get_meta(*conn, key);
}

DbResult<void> store_set_meta(const DbHandle& db, std::string_view key, std::string_view value) {
    auto conn = TRY(db.connection());
    return set_meta(*conn, key, value);
}

DbResult<base::Uuid> store_local_user_id(const DbHandle& db) {
    auto conn = TRY(db.connection());
    return detail::in_transaction(*conn, detail::TxMode::immediate, [&] { return local_user_id(*conn, db.env()); });
}

}  // namespace orvane::db
