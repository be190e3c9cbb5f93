/*
 * Keeps a sealed copy of the lock settings, passcode record, wrong tries and locked task ids in a
 * file outside the database. lock_policy_from_database gathers them, save_lock_policy seals and
 * writes them if they changed, and load_lock_policy opens them again. The key is derived from
 * `ark`, and the vault id and the plain lock_on flag are bound in as associated data. A file from
 * another vault, or one whose flag was altered, therefore doesn't open.
 */
#include <set>

#include "orvane/base/files.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/lock/passcode/passcode.hpp"
#include "orvane/lock/policy/policy.hpp"

namespace orvane::lock {

namespace {

namespace fs = std::filesystem;

// HMAC over a fixed label gives the policy a key of its own, so `ark` is not used directly for
// sealing.
vault::Key policy_key(const vault::Key& ark) {
    auto mac = vault::hmac_sha256(ark.view(), vault::as_bytes(LOCK_POLICY_LABEL));
    return vault::take_key(mac);
}

std::string associated_data(const base::Uuid& vault_id, bool lock_on) {
    // Sealing and opening must build the same bytes. Any change to this text, even to a separator,
    // turns existing files into PolicyInvalid.
    return std::string(LOCK_POLICY_LABEL) + "|" + vault_id.to_string() + "|lock_on=" + (lock_on ? "true" : "false");
}

// An empty result has two meanings: `error` is filled if the read failed and left alone if there
// is no such secret. Callers have to look at `error` to tell them apart.
std::optional<std::string> secret_text(const db::Database& database, std::string_view name, std::string& error) {
    auto row = database.get_secret(name);
    if (!row) {
        error = db::to_string(row.error());
        return std::nullopt;
    }
    if (!*row) return std::nullopt;
    return std::string(reinterpret_cast<const char*>((*row)->data()), (*row)->size());
}

}  // namespace

// A file that can't be read counts as missing; one that reads but fails at any later step counts
// as invalid.
LoadedPolicy load_lock_policy(const fs::path& folder, const vault::Key& ark, const base::Uuid& vault_id) {
    auto text = base::read_file(folder / kLockPolicyFile);
    if (!text) return PolicyMissing{};
    auto envelope = read_lock_policy_envelope(*text);
    if (!envelope || envelope->v != 1) return PolicyInvalid{};
    const vault::Key key = policy_key(ark);
    // The flag is used as the file states it. If it differs from the one used for sealing,
    // open_sealed fails.
    const std::string ad = associated_data(vault_id, envelope->lock_on);
    auto opened = vault::open_sealed(key, envelope->sealed, vault::as_bytes(ad));
    if (!opened) return PolicyInvalid{};
    auto policy = parse_lock_policy(vault::as_text(opened->span()));
    if (!policy) return PolicyInvalid{};
    return std::move(*policy);
}

// Answers true if the file was written and false if it already held this policy. A missing or
// invalid file is simply written anew.
base::Result<bool, std::string> save_lock_policy(const fs::path& folder, const vault::Key& ark,
                                                 const base::Uuid& vault_id, const LockPolicy& policy) {
    if (auto stored = load_lock_policy(folder, ark, vault_id); std::holds_alternative<LockPolicy>(stored)) {
        auto& same = std::get<LockPolicy>(stored);
        // Compared before the wipe, which destroys the loaded passcode and would make equal
        // policies look different.
        const bool unchanged = same == policy;
        if (same.passcode) base::secure_wipe(*same.passcode);
        if (unchanged) return false;
    }
    // The same value goes into the associated data and into the file's plain text; if the two
    // differed, the file could not be opened again.
    const bool lock_on = policy_lock_on(policy);
    std::string plain = write_lock_policy(policy);
    const vault::Key key = policy_key(ark);
    const std::string ad = associated_data(vault_id, lock_on);
    auto sealed = vault::seal(key, vault::as_bytes(plain), vault::as_bytes(ad));
    // The plain text holds the passcode record, so it is wiped before a sealing error can return.
    base::secure_wipe(plain);
    if (!sealed) return std::unexpected(sealed.error().text());
    // The keys and value types here are the ones read_lock_policy_envelope demands.
    const std::string file = std::string("{\"v\":1,\"lock_on\":") + (lock_on ? "true" : "false") + ",\"sealed\":\"" +
                             vault::encode_sealed_blob(*sealed) + "\"}";
    base::AtomicWriteOptions options;
    options.temp_suffix = ".tmp";
    if (auto written = base::write_file_atomically(folder / kLockPolicyFile, file, options); !written)
        return std::unexpected(written.error().message);
    return true;
}

// Needs no key, so it can answer before the vault is open. It reads the plain flag and doesn't
// check the seal; nullopt stands for a missing or malformed file.
std::optional<bool> lock_policy_lock_on(const fs::path& folder) {
    auto text = base::read_file(folder / kLockPolicyFile);
    if (!text) return std::nullopt;
    auto envelope = read_lock_policy_envelope(*text);
    if (!envelope) return std::nullopt;
    return envelope->lock_on;
}

// Unreadable settings are replaced by a locked default, but a failure to read the ids or secrets
// fails the whole call. A policy that silently lacked them would overwrite a complete one.
base::Result<LockPolicy, std::string> lock_policy_from_database(const db::Database& database) {
    LockPolicy policy;
    if (auto settings = database.load_settings()) {
        policy.app_lock = settings->app_lock;
        policy.idle_minutes = settings->app_lock_idle_minutes;
        policy.lock_method = settings->lock_method;
    } else {
        // Unreadable settings must not carry a weaker lock into the copy.
        db::AppSettings defaults;
        policy.app_lock = "hello";
        policy.idle_minutes = defaults.app_lock_idle_minutes;
        policy.lock_method = defaults.lock_method;
    }
    // Taken at every opening: the ids alone, not every task of a long-used file.
    auto ids = database.locked_task_ids();
    if (!ids) return std::unexpected(db::to_string(ids.error()));
    // The set puts the ids in a fixed order, so the same locked tasks give an equal list each time
    // and save_lock_policy can see that nothing changed.
    std::set<std::string> locked;
    for (const auto& id : *ids) locked.insert(id.to_string());
    policy.locked_tasks.assign(locked.begin(), locked.end());
    std::string error;
    policy.passcode = secret_text(database, kPasscodeSecret, error);
    // Checked after each read, since an empty passcode alone might just mean that none is set.
    if (!error.empty()) return std::unexpected(error);
    policy.failures = secret_text(database, kAttemptsSecret, error);
    if (!error.empty()) return std::unexpected(error);
    return policy;
}

// A failure to gather or save is logged and goes no further, so the caller carries on without a
// new copy.
void save_lock_policy_from_database(const fs::path& folder, const vault::Key& ark, const base::Uuid& vault_id,
                                    const db::Database& database, const base::Logger& log) {
    auto policy = lock_policy_from_database(database);
    base::Result<bool, std::string> saved = policy ? save_lock_policy(folder, ark, vault_id, *policy)
                                                   : base::Result<bool, std::string>(std::unexpected(policy.error()));
    if (policy && policy->passcode) base::secure_wipe(*policy->passcode);
    if (!saved) log.warn("the lock policy could not be saved", {{"error", saved.error()}});
}

}  // namespace orvane::lock
