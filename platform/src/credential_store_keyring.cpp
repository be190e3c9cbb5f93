/*
 * Keeps credentials in the desktop keyring through libsecret, with a file store behind it. Each
 * keyring call holds the shared one_call turn and has a time limit; once one goes unanswered the
 * keyring is marked silent and later calls use the file at once. A lookup that finds nothing also
 * turns to the file. Removals that got no answer are noted in a list inside the file store, which
 * finish_pending_removals works through later.
 */
#include <libsecret/secret.h>

#include <algorithm>
#include <cstdlib>
#include <ranges>
#include <string>

#include "orvane/platform/credential_store.hpp"
#include "secret_call.hpp"

namespace orvane::platform {

namespace {

// The static is initialised once, even when threads race for it. SECRET_SCHEMA_DONT_MATCH_NAME
// lets items match by their attributes alone, and the zeroed slot after "account" ends the
// attribute list.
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


// The names of the entries whose keyring copy a removal could not reach, one
// a line; a prefix ends in "*".
constexpr std::string_view kPendingRemovals = "keyring-removals-pending";

// A call that got no answer in time leaves the keyring out of every later
// one: the file answers at once instead of each call waiting in turn.
bool heard(KeyringState& keyring, std::string_view step, const BoundedCall& call, GAsyncResult* result) {
    // A result that arrives although the call timed out is not used either.
    if (result && !call.timed_out()) return true;
    keyring.went_silent("credentials", step, call.timed_out() ? "timed out" : "no answer");
    return false;
}

}  // namespace

base::Result<std::optional<base::SecretString>, base::Error> KeyringCredentialStore::read(std::string_view entry) {
    // The turn is taken before silent is asked, so a call that queued behind an unanswered one
    // sees the new state and skips its own wait.
    auto turn = keyring_->one_call();
    if (keyring_->silent()) return fallback_.read(entry);
    const std::string name(entry);
    BoundedCall call(timeout_);
    secret_password_lookup(entry_schema(), call.cancellable(), BoundedCall::ready, call.data(), "service",
                           service_.c_str(), "account", name.c_str(), nullptr);
    GAsyncResult* result = call.wait();
    if (!heard(*keyring_, "lookup", call, result)) return fallback_.read(entry);
    GError* error = nullptr;
    gchar* found = secret_password_lookup_finish(result, &error);
    if (error) {
        // An error is still an answer: the keyring isn't marked silent, and just this read goes to
        // the file.
        g_error_free(error);
        return fallback_.read(entry);
    }
    // The entry may be in the file, where write puts it when the keyring didn't take it.
    if (!found) return fallback_.read(entry);
    // Copied first, because secret_password_free wipes and frees libsecret's buffer.
    auto secret = base::SecretString::copy_of(found);
    secret_password_free(found);
    if (secret.empty()) return std::optional<base::SecretString>();
    return std::optional<base::SecretString>(std::move(secret));
}

base::Result<void, base::Error> KeyringCredentialStore::write(std::string_view entry, std::string_view secret) {
    auto turn = keyring_->one_call();
    if (keyring_->silent()) return fallback_.write(entry, secret);
    const std::string name(entry);
    const std::string label = name + "." + service_;
    // libsecret takes a C string, and a string_view doesn't promise a final zero.
    auto text = base::SecretString::copy_of(secret);
    BoundedCall call(timeout_);
    secret_password_store(entry_schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), call.cancellable(),
                          BoundedCall::ready, call.data(), "service", service_.c_str(), "account", name.c_str(),
                          nullptr);
    GAsyncResult* result = call.wait();
    if (heard(*keyring_, "store", call, result)) {
        GError* error = nullptr;
        const gboolean stored = secret_password_store_finish(result, &error);
        if (stored && !error) {
            // An older copy in the file must not outlive the keyring's, nor
            // an earlier removal still to do take the new secret.
            (void)fallback_.remove(entry);
            // The turn is given back first, so it isn't held together with pending_mutex_ while
            // the list is rewritten.
            turn.unlock();
            drop_pending_removal(entry);
            return {};
        }
        if (error) g_error_free(error);
    }
    return fallback_.write(entry, secret);
}

// Takes the turn itself, so its callers don't hold one. False when the keyring is silent or gives
// no answer, which is what puts or keeps an entry on the pending list.
bool KeyringCredentialStore::clear_in_keyring(std::string_view entry) {
    auto turn = keyring_->one_call();
    if (keyring_->silent()) return false;
    const std::string name(entry);
    BoundedCall call(timeout_);
    secret_password_clear(entry_schema(), call.cancellable(), BoundedCall::ready, call.data(), "service",
                          service_.c_str(), "account", name.c_str(), nullptr);
    GAsyncResult* result = call.wait();
    if (!heard(*keyring_, "clear", call, result)) return false;
    GError* error = nullptr;
    secret_password_clear_finish(result, &error);
    if (error) g_error_free(error);
    return true;
}

base::Result<void, base::Error> KeyringCredentialStore::remove(std::string_view entry) {
    // The result is the file store's alone; a keyring that wasn't reached shows just in the
    // pending list.
    if (!clear_in_keyring(entry)) note_pending_removal(entry);
    return fallback_.remove(entry);
}

std::size_t KeyringCredentialStore::remove_starting(std::string_view prefix) {
    // A silent keyring cannot say what it holds: all of the prefix waits.
    if (keyring_->silent()) note_pending_removal(std::string(prefix) + "*");
    // The base class lists the names and calls remove for each. With a silent keyring the names
    // come from the file, and each is noted beside the prefix.
    return CredentialStore::remove_starting(prefix);
}

void KeyringCredentialStore::note_pending_removal(std::string_view entry) {
    // Held over reading, extending and writing back, or two threads could lose each other's line.
    std::lock_guard lock(pending_mutex_);
    std::string list;
    if (auto kept = fallback_.read(kPendingRemovals); kept && *kept) list = std::string((*kept)->view());
    // Whole lines are compared: "a.*" noted earlier doesn't keep "a.b" from being added.
    for (auto line : std::views::split(std::string_view(list), '\n'))
        if (std::string_view(line.begin(), line.end()) == entry) return;
    list += std::string(entry) + "\n";
    (void)fallback_.write(kPendingRemovals, list);
}

void KeyringCredentialStore::drop_pending_removal(std::string_view entry) {
    std::lock_guard lock(pending_mutex_);
    auto kept = fallback_.read(kPendingRemovals);
    if (!kept || !*kept) return;
    std::string left;
    for (auto line : std::views::split((*kept)->view(), '\n')) {
        const std::string_view name(line.begin(), line.end());
        // The newline that ends the list leaves an empty last part when split; it is dropped here,
        // as it would come back as a blank line.
        if (!name.empty() && name != entry) left += std::string(name) + "\n";
    }
    if (left.empty()) (void)fallback_.remove(kPendingRemovals);
    else (void)fallback_.write(kPendingRemovals, left);
}

// True when nothing is left to do. An entry that isn't done stays on the list for the next call.
bool KeyringCredentialStore::finish_pending_removals() {
    std::vector<std::string> todo;
    {
        // The lock covers just the copying, since drop_pending_removal takes the same mutex below.
        std::lock_guard lock(pending_mutex_);
        auto kept = fallback_.read(kPendingRemovals);
        if (!kept || !*kept) return true;
        for (auto part : std::views::split((*kept)->view(), '\n'))
            if (part.begin() != part.end()) todo.emplace_back(part.begin(), part.end());
    }
    std::size_t removed = 0;
    for (const auto& entry : todo) {
        bool done = false;
        if (entry.ends_with('*')) {
            // Dropping the star turns "agent.*" back into the prefix "agent.".
            auto names = names_starting(std::string_view(entry).substr(0, entry.size() - 1));
            // With a silent keyring names_starting still succeeds from the file, so its success
            // alone doesn't show that the keyring was searched.
            done = !keyring_->silent() && names.has_value();
            if (done)
                for (const auto& name : *names) {
                    // The call stands left of && so that each name is tried even after one has
                    // failed.
                    done = clear_in_keyring(name) && done;
                    (void)fallback_.remove(name);
                }
        } else {
            done = clear_in_keyring(entry);
        }
        if (!done) continue;
        drop_pending_removal(entry);
        ++removed;
    }
    if (removed > 0)
        keyring_->log().info("keyring entries an earlier removal left were removed",
                             {{"removed", static_cast<std::uint64_t>(removed)}});
    return removed == todo.size();
}

base::Result<std::vector<std::string>, base::Error> KeyringCredentialStore::names_starting(std::string_view prefix) {
    // Where no Secret Service answers the file alone holds entries.
    std::vector<std::string> names;
    auto turn = keyring_->one_call();
    if (!keyring_->silent()) {
        BoundedCall call(timeout_);
        // Attributes match by whole value, so the search asks for the service and the prefix is
        // compared afterwards.
        secret_password_search(entry_schema(), SECRET_SEARCH_ALL, call.cancellable(), BoundedCall::ready, call.data(),
                               "service", service_.c_str(), nullptr);
        GAsyncResult* result = call.wait();
        GList* found = nullptr;
        if (heard(*keyring_, "search", call, result)) {
            GError* error = nullptr;
            found = secret_password_search_finish(result, &error);
            if (error) g_error_free(error);
        }
        for (GList* at = found; at; at = at->next) {
            GHashTable* attributes = secret_retrievable_get_attributes(SECRET_RETRIEVABLE(at->data));
            const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account"));
            // account points into the attribute table, so it is copied before the table is
            // released.
            if (account && std::string_view(account).starts_with(prefix)) names.emplace_back(account);
            g_hash_table_unref(attributes);
        }
        g_list_free_full(found, g_object_unref);
    }
    if (auto in_file = fallback_.names_starting(prefix); !in_file) {
        // A file store that can't be listed is an error only when the keyring gave no name either.
        if (names.empty()) return std::unexpected(std::move(in_file).error());
    } else {
        // An entry found in both places is listed once, so remove_starting doesn't count it twice.
        for (auto& name : *in_file)
            if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

std::unique_ptr<KeyringCredentialStore> KeyringCredentialStore::for_this_user(std::shared_ptr<KeyringState> keyring) {
    std::filesystem::path config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c) config = c;
    else {
        const char* home = std::getenv("HOME");
        config = std::filesystem::path(home && *home ? home : "/nonexistent") / ".config";
    }
    return std::make_unique<KeyringCredentialStore>("com.orvane.todo", config / "com.orvane.todo" / "credentials",
                                                    std::chrono::seconds(10), std::move(keyring));
}

}  // namespace orvane::platform
