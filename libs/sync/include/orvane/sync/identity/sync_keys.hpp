// This computer's sync keys and the account's list keys in memory. The
// lasting copies are the secret "sync.device_keys" and the `list_keys` rows,
// wrapped under the ARK; the holder keeps them unwrapped only while sync
// runs, wiped when replaced, removed or forgotten. Shared by the engine,
// linking and sharing: every member is safe from any thread, and each
// database step takes a pooled connection for its one statement.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/identity/ark_access.hpp"
#include "orvane/sync/seal/op_seal.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync {

inline constexpr std::string_view kDeviceKeysSecret = "sync.device_keys";

template <class T>
using LocalResult = std::expected<T, SyncLocalError>;

// The ARK key check value the account row carries.
LocalResult<std::string> ark_kcv(const ArkAccess& ark);
// A new list key, given only in its wrapped base64 form: the caller keeps it
// through store_published_list_key once the backend accepted it.
LocalResult<std::string> new_wrapped_list_key(const ArkAccess& ark, std::string_view list_id, std::uint32_t epoch,
                                              vault::RandomSource& rng = vault::system_random());
LocalResult<vault::Key> unwrap_list_key(const ArkAccess& ark, vault::ByteView wrapped, std::string_view list_id,
                                        std::uint32_t epoch);

class SyncKeyCache {
public:
    SyncKeyCache(ArkAccess ark, base::Logger log = {}) : ark_(std::move(ark)), log_(std::move(log)) {}
    SyncKeyCache(const SyncKeyCache&) = delete;
    SyncKeyCache& operator=(const SyncKeyCache&) = delete;

    const ArkAccess& ark() const { return ark_; }
    // Emptied with the keys when the account changes (the share key cache).
    void on_forget(std::function<void()> hook);

    // Copies of the cached keys; they wipe themselves.
    LocalResult<vault::Identity> load_sync_device_keys(const db::Database& db);
    LocalResult<vault::Identity> device_keys_or_new(const db::Database& db,
                                                    vault::RandomSource& rng = vault::system_random());
    LocalResult<void> store_sync_device_keys(const db::Database& db, vault::Identity keys);
    // Drops only the cached device keys (their secret is gone).
    void drop_device_keys();
    void forget_sync_keys();

    LocalResult<void> store_published_list_key(const db::Database& db, std::string_view list_id,
                                               std::uint32_t epoch, std::string_view wrapped);
    // A key stored here already is never replaced by the backend's.
    LocalResult<void> adopt_list_key(const db::Database& db, std::string_view list_id, std::uint32_t epoch,
                                     std::string_view wrapped);
    LocalResult<std::optional<vault::Key>> cached_list_key(const db::Database& db, std::string_view list_id,
                                                           std::uint32_t epoch);
    // Every key of `list_keys` into the map, then the map into what opening
    // a pulled page draws on. A key that does not open is left out.
    LocalResult<void> fill_open_keys(const db::Database& db, OpenKeys& keys);

private:
    LocalResult<vault::Key> keep_list_key(const db::Database& db, std::string_view list_id, std::uint32_t epoch,
                                          std::string_view wrapped);
    void put_key(std::string_view list_id, std::uint32_t epoch, vault::Key key);

    ArkAccess ark_;
    base::Logger log_;
    mutable std::mutex mutex_;
    std::optional<vault::Identity> device_;
    std::map<std::pair<std::string, std::uint32_t>, vault::Key, std::less<>> list_keys_;
    std::function<void()> on_forget_;
};

}  // namespace orvane::sync
