/*
 * Keeps a fixed-size wrapping key in the desktop keyring through libsecret, as an item found by
 * schema and attribute. Each public method takes a turn on the shared KeyringState, gives up at
 * once if the keyring is marked silent, then starts an asynchronous libsecret call and waits for
 * it through a BoundedCall. Calls that fail go to unanswered(), which picks the status code and
 * records silence when no answer came. load() does the most: it may reconnect once and ask for an
 * unlock once, and it keeps "there is no key" apart from "the key cannot be seen now".
 */
#include <libsecret/secret.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "orvane/platform/user_key_store.hpp"
#include "keyring_unlock.hpp"
#include "secret_call.hpp"

namespace orvane::platform {

namespace {

constexpr const char* kAttribute = "purpose";
constexpr const char* kPurpose = "user-protection";
constexpr const char* kLabel = "Orvane user protection key";

// Built once and kept for the whole run, since libsecret is handed a pointer to it. With
// SECRET_SCHEMA_NONE the schema name takes part in matching, so changing the name or the attribute
// would leave keys already stored unfound.
const SecretSchema* key_schema() {
    static const SecretSchema schema = [] {
        // Zeroing the struct leaves attributes[1].name null, which marks the end of the attribute
        // list for libsecret.
        SecretSchema s{};
        s.name = "com.orvane.todo.UserProtectionKey";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = kAttribute;
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

class SecretServiceKeyStore final : public UserKeyStore {
public:
    // The unlock is built from the members log_ and keyring_, because the parameters have been
    // moved from by then. Its callback holds its own share of the keyring state, not a pointer to
    // this store.
    SecretServiceKeyStore(base::Logger log, std::chrono::milliseconds timeout, std::shared_ptr<KeyringState> keyring)
        : log_(std::move(log)), timeout_(timeout), keyring_(std::move(keyring)),
          unlock_(log_, [state = keyring_] { state->unlocked_late(); }) {}

    // Gives the key, an empty optional or a status. The empty optional is a strong claim: the
    // search found no item, no collection is locked and the daemon did not change during the call.
    // A search that finds nothing but might be missing a hidden key gives NTE_DEVICE_NOT_READY
    // instead, so a caller does not take a locked key for an absent one.
    base::Result<std::optional<base::SecretBuffer>, std::uint32_t> load() override {
        auto turn = keyring_->one_call();
        if (keyring_->silent()) return std::unexpected(status::NTE_DEVICE_NOT_READY);
        const bool unlock_asked = keyring_->take_unlock_request();
        bool retried = false;
        bool unlock_tried = false;
        // Runs at most three times: retried and unlock_tried each allow one more search, after a
        // reconnect and after an unlock.
        for (;;) {
            // Each pass has a fresh call with the full timeout, so the deadline holds per step and
            // not for load() as a whole.
            BoundedCall call(timeout_);
            // Locked items are listed, not unlocked: a prompt is the unlock's
            // below, which outlives this call's wait.
            GHashTable* attributes = secret_attributes_build(key_schema(), kAttribute, kPurpose, nullptr);
            // SECRET_SEARCH_ALL returns every match, so the loop below can see locked and unlocked
            // items side by side. The secrets are not loaded here; read_key() fetches the one that
            // is needed.
            secret_service_search(nullptr, key_schema(), attributes, SECRET_SEARCH_ALL, call.cancellable(),
                                  BoundedCall::ready, call.data());
            g_hash_table_unref(attributes);
            GAsyncResult* result = call.wait();
            if (!result) return unanswered("lookup", call, nullptr);
            GError* error = nullptr;
            GList* items = secret_service_search_finish(nullptr, result, &error);
            if (error && !retried && is_name_error(error)) {
                // libsecret keeps addressing the daemon it first met; once that
                // one is gone only a fresh service reaches its successor.
                g_error_free(error);
                g_list_free_full(items, g_object_unref);
                secret_service_disconnect();
                retried = true;
                continue;
            }
            if (error) {
                g_list_free_full(items, g_object_unref);
                // A keyring that answered earlier in this run still holds the
                // key, though nobody provides it just now.
                if (heard_keyring_ && is_name_error(error)) {
                    g_error_free(error);
                    log_.info("keyring service went away", {});
                    return std::unexpected(status::NTE_DEVICE_NOT_READY);
                }
                return unanswered("lookup", call, error);
            }
            // The first call met a daemon that was gone; this one its successor.
            const bool owner_gone = retried;
            if (owner_gone) log_.info("keyring service changed owner", {});
            heard_keyring_ = true;
            SecretItem* open = nullptr;
            bool locked_item = false;
            // The first unlocked match wins even if locked ones are listed too; locked_item
            // matters only when none is open.
            for (GList* at = items; at; at = at->next) {
                auto* item = SECRET_ITEM(at->data);
                if (secret_item_get_locked(item)) locked_item = true;
                else if (!open) open = item;
            }
            if (open) {
                // The list owns the item, so it is freed only once read_key() is done with it.
                auto key = read_key(open);
                g_list_free_full(items, g_object_unref);
                return key;
            }
            g_list_free_full(items, g_object_unref);
            // The key behind a lock is asked for through the unlock; nothing
            // found in a locked keyring, or in a daemon that just took over,
            // says nothing about the key: only the user's Try again unlocks.
            bool some_locked = locked_item;
            // A locked item already proves that there is a lock, so the collections are read only
            // when the search found nothing at all.
            if (!locked_item) {
                auto locked = locked_collections();
                if (!locked) return std::unexpected(locked.error());
                // free_collections() empties the vector, so the answer is taken first.
                some_locked = !locked->empty();
                free_collections(*locked);
                if (!some_locked && !owner_gone) return std::optional<base::SecretBuffer>();
            }
            // Example: no item, one locked collection and unlock_asked false brings up no prompt
            // and ends in NTE_DEVICE_NOT_READY. With a locked item the unlock is asked for
            // whatever unlock_asked says.
            if (some_locked && (locked_item || unlock_asked) && !unlock_tried) {
                unlock_tried = true;
                const auto answer = unlock_.ask(timeout_);
                // The items listed before the unlock are already freed, so the search starts
                // again. unlock_tried keeps that pass from asking a second time if the key is
                // still not open.
                if (answer == KeyringUnlock::Answer::unlocked) continue;
                if (answer == KeyringUnlock::Answer::waiting) {
                    log_.info("keyring's unlock prompt is still open; the key waits for its answer", {});
                    return std::unexpected(status::NTE_DEVICE_NOT_READY);
                }
            }
            log_.info("keyring found no wrapping key while it may not show it",
                      {{"locked", some_locked}, {"owner_changed", owner_gone}});
            return std::unexpected(status::NTE_DEVICE_NOT_READY);
        }
    }

    // The size is checked before any call, because load() would refuse a key of another length
    // with NTE_BAD_KEY_STATE. On success the caller gets its own copy of the key.
    base::Result<base::SecretBuffer, std::uint32_t> store(const base::SecretBuffer& key) override {
        if (key.size() != kWrappingKeyBytes) return std::unexpected(status::E_INVALIDARG);
        auto turn = keyring_->one_call();
        if (keyring_->silent()) return std::unexpected(status::NTE_DEVICE_NOT_READY);
        BoundedCall call(timeout_);
        SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(key.data()),
                                              static_cast<gssize>(key.size()), "application/octet-stream");
        secret_password_store_binary(key_schema(), SECRET_COLLECTION_DEFAULT, kLabel, value, call.cancellable(),
                                     BoundedCall::ready, call.data(), kAttribute, kPurpose, nullptr);
        // The pending call holds its own reference to the value, so this one can go before the
        // wait.
        secret_value_unref(value);
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("store", call, nullptr);
        GError* error = nullptr;
        if (!secret_password_store_finish(result, &error) || error) return unanswered("store", call, error);
        return key.clone();
    }

    base::Result<void, std::uint32_t> remove() override {
        auto turn = keyring_->one_call();
        if (keyring_->silent()) return std::unexpected(status::NTE_DEVICE_NOT_READY);
        BoundedCall call(timeout_);
        secret_password_clear(key_schema(), call.cancellable(), BoundedCall::ready, call.data(), kAttribute, kPurpose,
                              nullptr);
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("clear", call, nullptr);
        GError* error = nullptr;
        // The returned flag is ignored: false without an error means that nothing matched, so
        // removing a key that is not there succeeds.
        secret_password_clear_finish(result, &error);
        if (error) return unanswered("clear", call, error);
        return {};
    }

    // Looks up the collection behind the default alias, which is where store() puts the key.
    // Neither a collection nor an error is a plain false; a failed call is a status, not false.
    base::Result<bool, std::uint32_t> has_default_place() override {
        auto turn = keyring_->one_call();
        if (keyring_->silent()) return std::unexpected(status::NTE_DEVICE_NOT_READY);
        BoundedCall call(timeout_);
        secret_collection_for_alias(nullptr, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, call.cancellable(),
                                    BoundedCall::ready, call.data());
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("default collection", call, nullptr);
        GError* error = nullptr;
        SecretCollection* collection = secret_collection_for_alias_finish(result, &error);
        if (error) {
            if (collection) g_object_unref(collection);
            return unanswered("default collection", call, error);
        }
        if (!collection) return false;
        g_object_unref(collection);
        return true;
    }

private:
    // Both errors mean that nobody owns the service's bus name. load() then reconnects or reports
    // a keyring that went away, while unanswered() reports an absent one.
    static bool is_name_error(const GError* error) {
        return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
               g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
    }

    static void free_collections(std::vector<SecretCollection*>& collections) {
        for (auto* c : collections) g_object_unref(c);
        collections.clear();
    }

    // The keyring's locked collections (each held), under the call deadline.
    // Read afresh: a cached service never hears its collections change.
    base::Result<std::vector<SecretCollection*>, std::uint32_t> locked_collections() {
        secret_service_disconnect();
        BoundedCall call(timeout_);
        secret_service_get(SECRET_SERVICE_LOAD_COLLECTIONS, call.cancellable(), BoundedCall::ready, call.data());
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("collections", call, nullptr);
        GError* error = nullptr;
        SecretService* service = secret_service_get_finish(result, &error);
        if (error) {
            if (service) g_object_unref(service);
            return unanswered("collections", call, error);
        }
        std::vector<SecretCollection*> locked;
        GList* all = secret_service_get_collections(service);
        for (GList* at = all; at; at = at->next) {
            auto* c = SECRET_COLLECTION(at->data);
            // The list's references are dropped below, so each kept collection gets one more,
            // which the caller gives back through free_collections().
            if (secret_collection_get_locked(c)) locked.push_back(SECRET_COLLECTION(g_object_ref(c)));
        }
        g_list_free_full(all, g_object_unref);
        g_object_unref(service);
        return locked;
    }

    // The secret of an unlocked item, under the call deadline.
    base::Result<std::optional<base::SecretBuffer>, std::uint32_t> read_key(SecretItem* item) {
        BoundedCall call(timeout_);
        GList* one = g_list_append(nullptr, item);
        secret_item_load_secrets(one, call.cancellable(), BoundedCall::ready, call.data());
        // Frees the list cell only; the item still belongs to the list in load().
        g_list_free(one);
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("secret", call, nullptr);
        GError* error = nullptr;
        if (!secret_item_load_secrets_finish(result, &error) || error) return unanswered("secret", call, error);
        SecretValue* value = secret_item_get_secret(item);
        if (!value) {
            log_.info("keyring gave no secret for its wrapping key", {});
            return std::unexpected(status::NTE_DEVICE_NOT_READY);
        }
        gsize size = 0;
        const gchar* bytes = secret_value_get(value, &size);
        std::optional<base::SecretBuffer> key;
        // The bytes belong to value, so they are copied before it is released. Any other length
        // leaves key empty, which is reported below.
        if (size == kWrappingKeyBytes)
            key = base::SecretBuffer::copy_of({reinterpret_cast<const std::uint8_t*>(bytes), size});
        secret_value_unref(value);
        if (!key) {
            log_.warn("keyring holds a wrapping key of the wrong size", {{"size", static_cast<std::uint64_t>(size)}});
            return std::unexpected(status::NTE_BAD_KEY_STATE);
        }
        return key;
    }

    // Ends a failed call: takes over error and frees it, logs, and picks the status. A timeout or
    // a missing error counts as silence and is recorded in the shared state, which the public
    // methods check before they call. A name error gives NTE_DEVICE_NOT_FOUND. Any other error is
    // a refusal: NTE_DEVICE_NOT_READY, with no silence recorded, so the next request still reaches
    // the keyring. A timed-out call that also left a name error counts as silent, not absent.
    std::unexpected<std::uint32_t> unanswered(const char* step, const BoundedCall& call, GError* error) const {
        // Copies the message, because error is freed before the text is logged.
        std::string why = error ? error->message : "no answer";
        if (call.timed_out()) why = "timed out";
        // The bus answered that nobody provides the service: no keyring to wait for.
        const bool absent = !call.timed_out() && error && is_name_error(error);
        const bool silent = call.timed_out() || !error;
        if (error) g_error_free(error);
        if (absent) {
            log_.info("no keyring service on the session bus", {{"step", step}, {"reason", why}});
            return std::unexpected(status::NTE_DEVICE_NOT_FOUND);
        }
        // Not asked again in this run, by this store or another.
        if (silent) keyring_->went_silent("wrapping key", step, why);
        else log_.info("keyring refused the call", {{"step", step}, {"reason", why}});
        return std::unexpected(status::NTE_DEVICE_NOT_READY);
    }

    base::Logger log_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<KeyringState> keyring_;
    // Some keyring answered in this run: one that has no owner now went away.
    bool heard_keyring_ = false;
    // Last: its thread may still call into the keyring state when it goes.
    KeyringUnlock unlock_;
};

}  // namespace

// Stores given the same state share its turns and its silence; with a null state the store gets
// one of its own. That state is made from log before log is moved into the store.
std::shared_ptr<UserKeyStore> make_secret_service_key_store(base::Logger log, std::chrono::milliseconds timeout,
                                                           std::shared_ptr<KeyringState> keyring) {
    if (!keyring) keyring = std::make_shared<KeyringState>(log);
    return std::make_shared<SecretServiceKeyStore>(std::move(log), timeout, std::move(keyring));
}

}  // namespace orvane::platform
