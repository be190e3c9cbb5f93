/*
 * Wraps list keys under the ARK, opens them again, and caches the open list keys and this
 * computer's device keys. An incoming base64 blob is opened first, then stored in the database
 * still wrapped, and its open key is cached under list id and epoch. Reads try the cache, then the
 * database. The ARK is used only inside with_ark callbacks, which pass their result out through an
 * optional. One mutex guards the cached keys and the hook, and it is not held during database
 * calls or while the hook runs.
 */
#include "orvane/sync/identity/sync_keys.hpp"

#include <limits>

#include "orvane/vault/labels.hpp"

namespace orvane::sync {
namespace {

constexpr std::size_t kLegacyKeysBytes = 64;

SyncLocalError local(SyncLocalError::Kind kind, std::string message = {}) { return {kind, std::move(message)}; }
SyncLocalError not_base64() { return local(SyncLocalError::Kind::Unreadable, "a wrapped list key isn't base64"); }

// The marker, the list id and the epoch: the associated data of a wrapped list key.
vault::Result<std::string, vault::CryptoError> wrap_context(std::string_view list_id, std::uint32_t epoch) {
    const std::string e = std::to_string(epoch);
    return vault::join_context_fields({vault::labels::LIST_KEY_MARKER, list_id, e});
}

}  // namespace

LocalResult<std::string> ark_kcv(const ArkAccess& ark) {
    // Starts empty so that a callback that never ran can be told from one that produced a value or
    // an error. The first is reported as Locked.
    std::optional<LocalResult<std::string>> out;
    const bool ran = ark.with_ark([&](const vault::Key& key) {
        // The vault's own check value, so that its check of a row's value agrees.
        auto kcv = vault::compute_ark_kcv(key);
        if (!kcv) {
            out = std::unexpected(local(SyncLocalError::Kind::Vault, kcv.error().text()));
            return;
        }
        out = vault::base64_encode(*kcv);
        vault::wipe(kcv->data(), kcv->size());
    });
    if (!ran || !out) return std::unexpected(SyncLocalError::locked());
    return std::move(*out);
}

// Returns the wrapped form only; the open key ends with this call. To use the key, pass the string
// to store_published_list_key or another method that unwraps it.
LocalResult<std::string> new_wrapped_list_key(const ArkAccess& ark, std::string_view list_id, std::uint32_t epoch,
                                              vault::RandomSource& rng) {
    auto key = vault::generate_key(rng);
    if (!key) return std::unexpected(local(SyncLocalError::Kind::Vault, key.error().text()));
    // An early way out, not a promise: with_ark can still decline afterwards, which the test of
    // `ran` catches.
    if (!ark.ark_available()) return std::unexpected(SyncLocalError::locked());
    std::optional<LocalResult<std::string>> out;
    const bool ran = ark.with_ark([&](const vault::Key& a) {
        auto aad = wrap_context(list_id, epoch);
        if (!aad) {
            out = std::unexpected(local(SyncLocalError::Kind::Vault, aad.error().text()));
            return;
        }
        // The list id and epoch are authenticated with the key, so a blob sealed for epoch 3
        // doesn't open when it is asked for as epoch 4.
        auto sealed = vault::seal(a, key->view(), vault::as_bytes(*aad), rng);
        if (!sealed) {
            out = std::unexpected(local(SyncLocalError::Kind::Vault, sealed.error().text()));
            return;
        }
        out = vault::base64_encode(vault::sealed_blob_to_bytes(*sealed));
    });
    if (!ran || !out) return std::unexpected(SyncLocalError::locked());
    return std::move(*out);
}

LocalResult<vault::Key> unwrap_list_key(const ArkAccess& ark, vault::ByteView wrapped, std::string_view list_id,
                                        std::uint32_t epoch) {
    // Size and form are checked before the lock state, so a damaged blob is reported as such even
    // while the vault is locked.
    if (wrapped.size() < vault::kMinSealedBytes)
        return std::unexpected(local(SyncLocalError::Kind::Vault,
                                     "wrapped blob is " + std::to_string(wrapped.size()) + " bytes, needs at least " +
                                         std::to_string(vault::kMinSealedBytes)));
    auto blob = vault::sealed_blob_from_bytes(wrapped);
    if (!blob) return std::unexpected(local(SyncLocalError::Kind::Vault, blob.error().text()));
    if (!ark.ark_available()) return std::unexpected(SyncLocalError::locked());
    std::optional<LocalResult<vault::Key>> out;
    const bool ran = ark.with_ark([&](const vault::Key& a) {
        auto aad = wrap_context(list_id, epoch);
        if (!aad) {
            out = std::unexpected(local(SyncLocalError::Kind::Vault, aad.error().text()));
            return;
        }
        auto key = vault::open_key(a, *blob, vault::as_bytes(*aad));
        if (key) {
            out = std::move(*key);
        } else if (key.error().kind == vault::CryptoError::Kind::Unwrap) {
            // Another ARK, list id or epoch, or altered bytes, all end here, since authentication
            // can't tell them apart. The message names the ARK only.
            out = std::unexpected(local(SyncLocalError::Kind::Unreadable,
                                        "the list key of " + std::string(list_id) + " (epoch " + std::to_string(epoch) +
                                            ") doesn't open with this vault's ARK"));
        } else {
            out = std::unexpected(local(SyncLocalError::Kind::Vault, key.error().text()));
        }
    });
    if (!ran || !out) return std::unexpected(SyncLocalError::locked());
    return std::move(*out);
}

void SyncKeyCache::on_forget(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    on_forget_ = std::move(hook);
}

// Of the errors here, KeysMissing is the one that device_keys_or_new answers by making new keys.
// It must therefore mean that nothing worth keeping is stored; Unreadable leaves the stored secret
// alone.
LocalResult<vault::Identity> SyncKeyCache::load_sync_device_keys(const db::Database& db) {
    {
        std::lock_guard lock(mutex_);
        if (device_) return *device_;
    }
    auto stored = TRY(db.get_secret(kDeviceKeysSecret));
    if (!stored) return std::unexpected(local(SyncLocalError::Kind::KeysMissing));
    const std::size_t size = stored->size();
    auto keys = vault::decode_identity_keys(stored->mutable_span());
    if (keys) {
        std::lock_guard lock(mutex_);
        device_ = *keys;
        return std::move(*keys);
    }
    if (size == kLegacyKeysBytes) {
        log_.warn("this computer's sync keys are of the format before protocol v2: making new ones and sending a "
                  "full snapshot again");
        // Sync is switched off before the secret goes. If the delete fails, the next call finds
        // the old secret and repeats both steps; in the other order, a failed meta write would
        // leave sync enabled with the keys already gone.
        TRY(db.set_meta("sync_enabled", "0"));
        TRY(db.delete_secret(kDeviceKeysSecret));
        return std::unexpected(local(SyncLocalError::Kind::KeysMissing));
    }
    return std::unexpected(local(SyncLocalError::Kind::Unreadable, "the device keys: " + keys.error().text()));
}

LocalResult<vault::Identity> SyncKeyCache::device_keys_or_new(const db::Database& db, vault::RandomSource& rng) {
    auto keys = load_sync_device_keys(db);
    // Keys that are stored but unreadable, or behind a database error, must not be replaced,
    // because storing new ones would overwrite them.
    if (keys || keys.error().kind != SyncLocalError::Kind::KeysMissing) return keys;
    auto made = vault::generate_identity(rng);
    if (!made) return std::unexpected(local(SyncLocalError::Kind::Vault, made.error().text()));
    vault::Identity copy = *made;
    if (auto stored = store_sync_device_keys(db, std::move(*made)); !stored) return std::unexpected(stored.error());
    return copy;
}

LocalResult<void> SyncKeyCache::store_sync_device_keys(const db::Database& db, vault::Identity keys) {
    auto encoded = vault::encode_identity_keys(keys);
    // The database comes first: a failed write leaves the cache as it was, without keys that a
    // restart would lose. The encoded copy is cleared before the result is looked at, so the
    // failure path clears it too.
    auto put = db.put_secret(kDeviceKeysSecret, encoded.span());
    encoded.clear();
    if (!put) return std::unexpected(std::move(put).error());
    std::lock_guard lock(mutex_);
    device_ = std::move(keys);
    return {};
}

void SyncKeyCache::drop_device_keys() {
    std::lock_guard lock(mutex_);
    device_.reset();
}

void SyncKeyCache::forget_sync_keys() {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        device_.reset();
        list_keys_.clear();  // each Key wipes itself
        // Copied under the lock and called after its release, so a hook that uses this cache again
        // doesn't wait for a lock its own thread holds.
        hook = on_forget_;
    }
    if (hook) hook();
}

void SyncKeyCache::put_key(std::string_view list_id, std::uint32_t epoch, vault::Key key) {
    std::lock_guard lock(mutex_);
    list_keys_.insert_or_assign(std::pair{std::string(list_id), epoch}, std::move(key));
}

LocalResult<vault::Key> SyncKeyCache::keep_list_key(const db::Database& db, std::string_view list_id,
                                                    std::uint32_t epoch, std::string_view wrapped) {
    auto bytes = vault::base64_decode(wrapped);
    if (!bytes) return std::unexpected(not_base64());
    // Unwrapping comes before both writes, so a blob that doesn't open reaches neither the
    // database nor the cache.
    auto key = unwrap_list_key(ark_, *bytes, list_id, epoch);
    if (!key) return std::unexpected(key.error());
    TRY(db.put_list_key(list_id, epoch, *bytes));
    put_key(list_id, epoch, *key);
    return std::move(*key);
}

LocalResult<void> SyncKeyCache::store_published_list_key(const db::Database& db, std::string_view list_id,
                                                         std::uint32_t epoch, std::string_view wrapped) {
    auto kept = keep_list_key(db, list_id, epoch, wrapped);
    if (!kept) return std::unexpected(kept.error());
    return {};
}

// An epoch already in the database stays as it is, and the offered blob isn't even decoded.
// store_published_list_key writes in either case.
LocalResult<void> SyncKeyCache::adopt_list_key(const db::Database& db, std::string_view list_id, std::uint32_t epoch,
                                               std::string_view wrapped) {
    if (TRY(db.get_list_key(list_id, epoch))) return {};
    return store_published_list_key(db, list_id, epoch, wrapped);
}

// An empty optional means that no such key is stored; a stored key that doesn't open is an error.
// Two threads may both miss the cache and unwrap the same row, which does no harm because put_key
// replaces the entry.
LocalResult<std::optional<vault::Key>> SyncKeyCache::cached_list_key(const db::Database& db, std::string_view list_id,
                                                                     std::uint32_t epoch) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = list_keys_.find(std::pair{std::string(list_id), epoch}); it != list_keys_.end())
            return std::optional<vault::Key>(it->second);
    }
    auto stored = TRY(db.get_list_key(list_id, epoch));
    if (!stored) return std::optional<vault::Key>{};
    auto key = unwrap_list_key(ark_, *stored, list_id, epoch);
    vault::wipe(stored->data(), stored->size());
    if (!key) return std::unexpected(key.error());
    put_key(list_id, epoch, *key);
    return std::optional<vault::Key>(std::move(*key));
}

LocalResult<void> SyncKeyCache::fill_open_keys(const db::Database& db, OpenKeys& keys) {
    const auto rows = TRY(db.list_keys());
    for (const auto& row : rows) {
        // Without this test the cast would wrap, and a row with epoch 4294967296 would pass for
        // epoch 0.
        if (row.epoch < 0 || row.epoch > std::numeric_limits<std::uint32_t>::max()) continue;
        const auto epoch = static_cast<std::uint32_t>(row.epoch);
        auto key = cached_list_key(db, row.list_id, epoch);
        if (!key) {
            // A locked vault or a failing database would stop the later rows too, so the call
            // ends. A blob that doesn't open concerns one list and epoch, so it is logged and the
            // others still load.
            if (key.error().kind == SyncLocalError::Kind::Locked || key.error().kind == SyncLocalError::Kind::Db)
                return std::unexpected(key.error());
            log_.warn("a stored list key doesn't open", {{"list", row.list_id}, {"why", key.error().message}});
        }
    }
    std::lock_guard lock(mutex_);
    // Copies the whole cache, including keys that came in by other calls. Entries in `keys` with
    // the same list id and epoch are replaced; the rest stay.
    for (const auto& [at, key] : list_keys_) keys.list_keys.insert_or_assign(at, key);
    return {};
}

}  // namespace orvane::sync
