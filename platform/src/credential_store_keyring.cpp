#include <libsecret/secret.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "orvane/platform/credential_store.hpp"
#include "secret_call.hpp"

namespace orvane::platform {

namespace {

const SecretSchema* entry_schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "com.orvane.todo.Credential";
        s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        s.attributes[0].name = "service";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        s.attributes[1].name = "account";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}


// A call that got no answer in time leaves the keyring out of every later
// one: the file answers at once instead of each call waiting in turn.
bool heard(std::atomic<bool>& silent, const BoundedCall& call, GAsyncResult* result) {
    if (result && !call.timed_out()) return true;
    silent.store(true);
    return false;
}

}  // namespace

base::Result<std::optional<base::SecretString>, base::Error> KeyringCredentialStore::read(std::string_view entry) {
    if (silent_.load()) return fallback_.read(entry);
    const std::string name(entry);
    BoundedCall call(timeout_);
    secret_password_lookup(entry_schema(), call.cancellable(), BoundedCall::ready, call.data(), "service",
                           service_.c_str(), "account", name.c_str(), nullptr);
    GAsyncResult* result = call.wait();
    if (!heard(silent_, call, result)) return fallback_.read(entry);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_finish(result, &error);
    if (error) {
        g_error_free(error);
        return fallback_.read(entry);
    }
    if (!found) return fallback_.read(entry);
    auto secret = base::SecretString::copy_of(found);
    secret_password_free(found);
    if (secret.empty()) return std::optional<base::SecretString>();
    return std::optional<base::SecretString>(std::move(secret));
}

base::Result<void, base::Error> KeyringCredentialStore::write(std::string_view entry, std::string_view secret) {
    if (silent_.load()) return fallback_.write(entry, secret);
    const std::string name(entry);
    const std::string label = name + "." + service_;
    auto text = base::SecretString::copy_of(secret);
    BoundedCall call(timeout_);
    secret_password_store(entry_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), call.cancellable(),
                          BoundedCall::ready, call.data(), "service", service_.c_str(), "account", name.c_str(),
                          nullptr);
    GAsyncResult* result = call.wait();
    if (heard(silent_, call, result)) {
        GError* error = nullptr;
        const gboolean stored = secret_password_store_finish(result, &error);
        if (stored && !error) {
            // An older copy in the file must not outlive the keyring's.
            (void)fallback_.remove(entry);
            return {};
        }
        if (error) g_error_free(error);
    }
    return fallback_.write(entry, secret);
}

base::Result<void, base::Error> KeyringCredentialStore::remove(std::string_view entry) {
    if (!silent_.load()) {
        const std::string name(entry);
        BoundedCall call(timeout_);
        secret_password_clear(entry_schema(), call.cancellable(), BoundedCall::ready, call.data(), "service",
                              service_.c_str(), "account", name.c_str(), nullptr);
        GAsyncResult* result = call.wait();
        if (heard(silent_, call, result)) {
            GError* error = nullptr;
            secret_password_clear_finish(result, &error);
            if (error) g_error_free(error);
        }
    }
    return fallback_.remove(entry);
}

base::Result<std::vector<std::string>, base::Error> KeyringCredentialStore::names_starting(std::string_view prefix) {
    // Where no Secret Service answers the file alone holds entries.
    std::vector<std::string> names;
    if (!silent_.load()) {
        BoundedCall call(timeout_);
        secret_password_search(entry_schema(), SECRET_SEARCH_ALL, call.cancellable(), BoundedCall::ready, call.data(),
                               "service", service_.c_str(), nullptr);
        GAsyncResult* result = call.wait();
        GList* found = nullptr;
        if (heard(silent_, call, result)) {
            GError* error = nullptr;
            found = secret_password_search_finish(result, &error);
            if (error) g_error_free(error);
        }
        for (GList* at = found; at; at = at->next) {
            GHashTable* attributes = secret_retrievable_get_attributes(SECRET_RETRIEVABLE(at->data));
            const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account"));
            if (account && std::string_view(account).starts_with(prefix)) names.emplace_back(account);
            g_hash_table_unref(attributes);
        }
        g_list_free_full(found, g_object_unref);
    }
    if (auto in_file = fallback_.names_starting(prefix); !in_file) {
        if (names.empty()) return std::unexpected(std::move(in_file).error());
    } else {
        for (auto& name : *in_file)
            if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

std::unique_ptr<KeyringCredentialStore> KeyringCredentialStore::for_this_user() {
    std::filesystem::path config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) config = c;
    else {
        const char* home = std::getenv("HOME");
        config = std::filesystem::path(home && *home ? home : "/nonexistent") / ".config";
    }
    return std::make_unique<KeyringCredentialStore>("com.orvane.todo", config / "com.orvane.todo" / "credentials");
}

}  // namespace orvane::platform
