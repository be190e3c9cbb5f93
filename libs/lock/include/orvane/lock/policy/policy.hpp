// The lock policy: a copy of every lock setting (app lock, idle minutes,
// lock method, passcode, wrong tries, locked tasks) kept beside the database
// in lock-policy.json, sealed under a key derived from the vault's account
// key, so that a database that comes in can be held to locks at least as
// strong. Reading, sealing, building from and applying to a database, and
// the check after a boot. Blocking (files, database); any thread, with the
// open vault's lock held around a save as the callers arrange.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/boot/boot_result.hpp"
#include "orvane/db/database.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::lock {

// Fixed for every computer of an account: it names the key derivation and
// starts the associated data.
inline constexpr std::string_view LOCK_POLICY_LABEL = "orvane-lock-policy-v1";
static_assert(LOCK_POLICY_LABEL.size() == 21);

inline constexpr std::string_view kLockPolicyFile = "lock-policy.json";
inline constexpr std::string_view kLockPolicyTemp = "lock-policy.json.tmp";

struct LockPolicy {
    std::string app_lock = "off";
    std::uint32_t idle_minutes = 5;
    std::string lock_method = "hello";
    std::optional<std::string> passcode;  // the app_passcode record's text
    std::optional<std::string> failures;  // the app_passcode_attempts record's text
    std::vector<std::string> locked_tasks;  // ascending, each once
    friend bool operator==(const LockPolicy&, const LockPolicy&) = default;
};

// The plain flag of the envelope: the app lock is not off, or a task is locked.
bool policy_lock_on(const LockPolicy& policy);
std::string write_lock_policy(const LockPolicy& policy);
// Object or six-element array; none for anything else.
std::optional<LockPolicy> parse_lock_policy(std::string_view text);

// The outer object of lock-policy.json.
struct LockPolicyEnvelope {
    double v = 1;
    bool lock_on = false;
    vault::SealedBlob sealed;
};
// Object (each key once, others skipped) or an array of the three values;
// the error names what is wrong.
base::Result<LockPolicyEnvelope, std::string> read_lock_policy_envelope(std::string_view text);

struct PolicyMissing {};
struct PolicyInvalid {};
using LoadedPolicy = std::variant<PolicyMissing, PolicyInvalid, LockPolicy>;

LoadedPolicy load_lock_policy(const std::filesystem::path& folder, const vault::Key& ark, const base::Uuid& vault_id);
// Writes nothing when the stored policy opens and equals `policy`; whether
// the file was written.
base::Result<bool, std::string> save_lock_policy(const std::filesystem::path& folder, const vault::Key& ark,
                                                 const base::Uuid& vault_id, const LockPolicy& policy);
// The envelope's lock_on without any key; none for a missing or unreadable file.
std::optional<bool> lock_policy_lock_on(const std::filesystem::path& folder);

// The policy the database holds now; unreadable settings count as the app
// lock on.
base::Result<LockPolicy, std::string> lock_policy_from_database(const db::Database& database);
// Builds and saves; a failure is logged at warn "the lock policy could not
// be saved" and not returned.
void save_lock_policy_from_database(const std::filesystem::path& folder, const vault::Key& ark,
                                    const base::Uuid& vault_id, const db::Database& database, const base::Logger& log);
// Only ever strengthens the database's locks, except for the passcode and
// the lock method, which it takes over.
base::Result<void, std::string> apply_lock_policy(const db::Database& database, const LockPolicy& policy,
                                                  const base::Logger& log);

// Whether the boot brought in a database other than the one the policy was
// written for: a restore (a missing or damaged database, a restore request),
// the re-encrypted leftover, or an opening by the recovery code. A first run,
// a new empty database, a plain opening and a migration bring in nothing.
bool another_database_came_in(const boot::OpenedVault& opened);

// After the boot opened the database: a database that came in gets the
// policy applied (or the app lock on when the policy is missing or
// changed); then the file is saved from the database.
void check_lock_policy_after_boot(const std::filesystem::path& folder, const boot::OpenedVault& opened,
                                  const db::Database& database, const base::Logger& log);

}  // namespace orvane::lock
