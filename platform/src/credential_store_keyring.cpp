#include <libsecret/secret.h>

#include <string>

#include "orvane/platform/credential_store.hpp"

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


}  // namespace

base::Result<std::optional<base::SecretString>, base::Error> KeyringCredentialStore::read(std::string_view entry) {
    const std::string name(entry);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(entry_schema(), nullptr, &error, "service", service_.c_str(),
                                               "account", name.c_str(), nullptr);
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
    const std::string name(entry);
    const std::string label = name + "." + service_;
    auto text = base::SecretString::copy_of(secret);
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(entry_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr,
                                   &error, "service", service_.c_str(), "account", name.c_str(), nullptr);
    if (stored && !error) {
        // An older copy in the file must not outlive the keyring's.
        (void)fallback_.remove(entry);
        return {};
    }
    if (error) g_error_free(error);
    return fallback_.write(entry, secret);
}

base::Result<void, base::Error> KeyringCredentialStore::remove(std::string_view entry) {
    const std::string name(entry);
    GError* error = nullptr;
    secret_password_clear_sync(entry_schema(), nullptr, &error, "service", service_.c_str(), "account", name.c_str(),
                               nullptr);
    if (error) g_error_free(error);
    return fallback_.remove(entry);
}

}  // namespace orvane::platform
