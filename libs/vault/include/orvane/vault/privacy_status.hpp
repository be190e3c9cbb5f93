// The privacy screen's status record: database encryption, this computer's
// protectors, disk encryption, backups, key rotation, integrity and
// leftovers, gathered from the application through PrivacySources and
// written as one JSON object. build_privacy_status runs on the caller's
// thread; disk_encryption_state waits at most three seconds for its thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/base/threads.hpp"
#include "orvane/vault/instant.hpp"
#include "orvane/vault/source_error.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

enum class DiskEncryption { on, off, unknown };

// The volume query: 1 (encrypted), 2 (not encrypted), anything else or
// nothing for unknown. It may block; it runs on its own thread.
using VolumeEncryptionQuery = std::function<std::optional<std::uint32_t>(const std::filesystem::path&)>;
// dm-crypt under the data folder's block device (following device-mapper
// slaves): 1 when found, 2 when not, nothing when the device cannot be read.
std::optional<std::uint32_t> linux_volume_encryption(const std::filesystem::path& folder);
// The query runs on a thread of `threads`; a late answer is dropped and its
// thread joined with the group.
DiskEncryption disk_encryption_state(const std::filesystem::path& data_folder, base::Threads& threads,
                                     VolumeEncryptionQuery query = linux_volume_encryption,
                                     std::chrono::milliseconds wait = std::chrono::seconds(3));

struct BackupProblem {
    std::string at;
    std::string kind;
};

// What the application knows; each call reads its own state under its own lock.
class PrivacySources {
public:
    virtual ~PrivacySources() = default;
    struct VaultView {
        VaultFile file;
        bool tpm_proven = false;
        ProtectorKind bootstrap_kind;
        std::optional<ProtectorKind> hardware_kind;
    };
    // None while the app is locked or no vault is open.
    virtual std::optional<VaultView> open_vault() = 0;
    // The recovery kit status record as its own subsystem writes it.
    virtual Result<std::string, SourceError> recovery_kit_status() = 0;
    virtual std::optional<std::string> cipher_version() = 0;
    virtual Result<bool, SourceError> private_reminders() = 0;
    virtual Result<std::vector<std::chrono::year_month_day>, SourceError> backup_dates() = 0;
    virtual bool onedrive_warning() = 0;
    virtual bool app_lock() = 0;
    virtual std::optional<BackupProblem> backup_problem() = 0;
    virtual std::string integrity() = 0;  // "unchecked", "ok" or "damaged"
    virtual bool restore_requested() = 0;
    virtual bool plaintext_leftover() = 0;
    virtual bool old_backups_set_aside() = 0;
    virtual Instant now() = 0;
    virtual std::chrono::year_month_day today() = 0;  // local date
};

struct PrivacyStatus {
    std::optional<std::string> cipher_version;
    std::string device_protection;
    bool tpm_proven = false;
    std::string recovery_kit;  // JSON text, embedded as it is
    DiskEncryption disk_encryption = DiskEncryption::unknown;
    std::optional<std::string> last_backup;
    std::uint64_t backup_count = 0;
    bool onedrive_warning = false;
    bool private_reminders = false;
    bool app_lock = false;
    std::optional<std::string> keys_rotated_at;
    std::optional<std::string> rotate_after;
    std::optional<BackupProblem> backup_problem;
    std::string integrity;
    bool restore_requested = false;
    bool plaintext_leftover = false;
    bool old_backups_set_aside = false;
};

// Why no status record could be built: the app is locked, or the recovery
// kit's status failed (its own text). The command layer names the kinds.
struct PrivacyStatusError {
    enum class Kind { Locked, RecoveryKit };
    Kind kind = Kind::Locked;
    std::string recovery_kit_text;  // RecoveryKit

    static PrivacyStatusError locked() { return {Kind::Locked, {}}; }
    static PrivacyStatusError recovery_kit(const SourceError& e) { return {Kind::RecoveryKit, e.text()}; }

    friend bool operator==(const PrivacyStatusError&, const PrivacyStatusError&) = default;
};

Result<PrivacyStatus, PrivacyStatusError> build_privacy_status(PrivacySources& sources, DiskEncryption disk,
                                                               const base::Logger* log = nullptr);
// The record's JSON, keys in their fixed order.
std::string privacy_status_json(const PrivacyStatus& status);

}  // namespace orvane::vault
