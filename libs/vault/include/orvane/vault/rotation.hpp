// Key rotation: the checks before it, protecting the new account key, the
// commit that puts the new vault in place (and leaves nothing behind that the
// old recovery code still opens), and the export keys that let files
// exported under earlier account keys still be opened. Every operation that
// reads or changes the session runs under the caller's vault-session lock.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/retired_keys.hpp"
#include "orvane/vault/source_error.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

inline constexpr std::int64_t kRotationCooldownSeconds = 600;

// The open vault, as the vault session holds it.
struct VaultSession {
    VaultFile file;
    Key ark;
    bool tpm_proven = false;
};

struct PreparedVault {
    VaultFile file;
    Key new_ark;
    bool hardware_enrolled = false;
    bool allow_same_key = false;  // true only when adopting an account's keys
};

// What the rotation reads from the database; failures carry the database
// error's user text.
class RotationDatabase {
public:
    virtual ~RotationDatabase() = default;
    virtual Result<std::optional<std::string>, SourceError> get_meta(std::string_view key) = 0;
    virtual Result<bool, SourceError> has_list_keys() = 0;
};

// The app-lock policy sealed under a key from the ARK.
class LockPolicyStore {
public:
    enum class State { missing, unreadable, opened };
    struct Opened {
        State state = State::missing;
        nlohmann::json policy;
    };
    virtual ~LockPolicyStore() = default;
    virtual Opened open(const Key& ark, std::string_view vault_id) = 0;
    virtual Result<void, SourceError> seal(const Key& ark, std::string_view vault_id, const nlohmann::json& policy) = 0;
};

// Invoke-error texts the callers hand to the page as they are.
std::string keys_error_text(std::string_view code);  // {"code":...,"args":{}}
std::string keys_no_device_text();                   // KEYS_NO_DEVICE with its `os`

// Why a rotation step refused or failed. text() is the invoke-error text of
// the code, or the database's own text.
struct RotationError {
    enum class Kind { SyncOn, NoDevice, NotSaved, Database };
    Kind kind = Kind::NotSaved;
    std::string database_text;  // Database

    static RotationError sync_on() { return {Kind::SyncOn, {}}; }
    static RotationError no_device() { return {Kind::NoDevice, {}}; }
    static RotationError not_saved() { return {Kind::NotSaved, {}}; }
    static RotationError database(const SourceError& e) { return {Kind::Database, e.text()}; }

    std::string text() const;
    friend bool operator==(const RotationError&, const RotationError&) = default;
};

Result<void, RotationError> check_rotation_allowed(RotationDatabase& db);
std::optional<Instant> rotation_cooldown_end(const JsonMap& extra, Instant now, std::int64_t cooldown_seconds,
                                             std::uint32_t cooldown_nanos = 0);

struct ProtectedKeys {
    bool hardware_enrolled = false;
    std::optional<base::Uuid> hardware_entry;
};
Result<ProtectedKeys, RotationError> protect_rotated_keys(VaultFile& prepared, const Key& new_ark, Protector& bootstrap,
                                                          Protector* hardware, Instant now, const base::Logger& log,
                                                          RandomSource& rng = system_random());

// The commit. On success vault.json, vault.json.bak and the session hold the
// prepared vault, and no vault copy the program keeps opens with the old keys.
Result<void, RotationError> rotate_vault_keys(const std::filesystem::path& vault_folder, VaultSession& session,
                                              PreparedVault prepared, const KeyDeleter& deleter,
                                              LockPolicyStore& lock_policy, const base::Logger& log,
                                              const StorageHooks& hooks = StorageHooks::system());

Result<Key, CryptoError> export_key_of(const Key& ark);
Result<std::string, CryptoError> export_history_context(const VaultFile& file);
std::vector<std::pair<std::string, Key>> open_previous_export_keys(const VaultFile& file, const Key& ark,
                                                                  const base::Logger& log);
Result<std::vector<Key>, CryptoError> export_key_candidates(const VaultSession& session, const base::Logger& log);
Result<void, RotationError> record_previous_export_keys(VaultFile& prepared, const VaultSession& session,
                                                        const Key& current_ark, const Key& new_ark, Instant now,
                                                        const base::Logger& log,
                                                        RandomSource& rng = system_random());

}  // namespace orvane::vault
