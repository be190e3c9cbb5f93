// The vault session: the one record, kept for the process's life, through
// which the boot, the vault commands, the page's status and the upkeep share
// the boot state, notices, data folder, open vault, backup problem, progress,
// iCloud Drive record, recovery-code failures and the live database's health.
// Every part sits behind its own mutex; any thread. Lock order where several
// are held: the open-vault slot, then the pending-secret slot.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/boot/boot_result.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/vault_status.hpp"
#include "orvane/i18n/messages.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::boot {

// The last daily-backup failure; also the content of backup-problem.json.
struct BackupProblem {
    std::string at;    // UTC, "+00:00"
    std::string kind;  // "disk_full" or "other"
    friend bool operator==(const BackupProblem&, const BackupProblem&) = default;
};
std::string serialize_backup_problem(const BackupProblem& problem);
std::optional<BackupProblem> parse_backup_problem(std::string_view text);
// The notice wording, with the date of `at` in the computer's zone.
std::string backup_problem_text(const BackupProblem& problem);

// The description of an adopted iCloud Drive backup.
struct IcloudRestore {
    std::string first;
    std::string second;
    friend bool operator==(const IcloudRestore&, const IcloudRestore&) = default;
};

enum class DatabaseHealth : std::uint8_t { Unchecked, Healthy, Damaged };
enum class RecoverySecretCheck : std::uint8_t { Opens, DoesNotOpen, NoOpenVault, CannotDerive };

struct SessionOptions {
    base::Logger log;
    const base::Clock* clock = nullptr;  // the system clock when null
    std::chrono::milliseconds recovery_retry_delay{400};
    // How the recovery-code throttle waits; the thread sleeps by default.
    std::function<void(std::chrono::milliseconds)> sleep;
};

class VaultSession {
public:
    explicit VaultSession(std::optional<DataFolder> folder, SessionOptions options = {});
    VaultSession(const VaultSession&) = delete;
    VaultSession& operator=(const VaultSession&) = delete;

    const std::optional<DataFolder>& data_folder() const { return folder_; }
    const base::Logger& log() const { return options_.log; }
    const base::Clock& clock() const;
    const i18n::MessageFormatter& english() const { return english_; }

    BootState boot_state() const;
    void set_boot_state(BootState state);

    void push_notice(std::string text);
    std::vector<std::string> notices() const;
    void replace_notices(std::vector<std::string> notices);

    // True when the record differs from the stored one (or none was stored).
    bool store_progress(const VaultProgress& progress);
    std::optional<std::pair<VaultProgress, std::chrono::steady_clock::duration>> current_progress() const;
    std::optional<std::chrono::steady_clock::duration> take_progress();

    std::optional<BackupProblem> current_backup_problem() const;
    void set_backup_problem(std::optional<BackupProblem> problem);
    // Writes backup-problem.json and the slot.
    void record_backup_problem(std::string kind);

    void store_icloud_record(std::optional<IcloudRestore> record);
    std::optional<IcloudRestore> icloud_record() const;

    // Unlocked resets the count; CodeNotAccepted raises it and then blocks
    // the caller for min(count, 10) x 400 ms, outside every lock.
    void note_recovery_code_result(const BootState& state);

    // The open vault, under its lock for the call.
    template <class F>
    auto with_open_vault(F&& f) {
        std::lock_guard lock(open_vault_mutex_);
        return f(open_vault_);
    }
    template <class F>
    auto with_open_vault(F&& f) const {
        std::lock_guard lock(open_vault_mutex_);
        return f(open_vault_);
    }
    RecoverySecretCheck check_recovery_secret(const vault::Secret16& secret);

    bool has_pending_recovery_secret() const;
    std::optional<vault::Secret16> take_pending_recovery_secret();
    void put_pending_recovery_secret(vault::Secret16 secret);

    bool erasing() const { return erasing_.load(); }
    void set_erasing(bool on) { erasing_.store(on); }

    DatabaseHealth health() const;
    // Stores a check's result; Damaged is never left. Gives the health now.
    DatabaseHealth note_health(DatabaseHealth checked);

    std::mutex& upkeep_lock() { return upkeep_mutex_; }
    std::mutex& boot_lock() { return boot_mutex_; }

private:
    std::optional<DataFolder> folder_;
    SessionOptions options_;
    i18n::MessageFormatter english_;

    mutable std::mutex state_mutex_;
    BootState state_ = BootOpening{};
    mutable std::mutex notices_mutex_;
    std::vector<std::string> notices_;
    mutable std::mutex progress_mutex_;
    std::optional<VaultProgress> progress_;
    std::chrono::steady_clock::time_point progress_started_{};
    mutable std::mutex problem_mutex_;
    std::optional<BackupProblem> problem_;
    mutable std::mutex icloud_mutex_;
    std::optional<IcloudRestore> icloud_;
    std::atomic<std::uint32_t> recovery_failures_{0};
    mutable std::mutex open_vault_mutex_;
    std::optional<OpenedVault> open_vault_;
    mutable std::mutex secret_mutex_;
    std::optional<vault::Secret16> pending_secret_;
    std::atomic<bool> erasing_{false};
    mutable std::mutex health_mutex_;
    DatabaseHealth health_ = DatabaseHealth::Unchecked;
    std::mutex upkeep_mutex_;
    std::mutex boot_mutex_;
};

enum class DeviceProtectorChoice : std::uint8_t { Tpm, SandboxFile };

// Applies one attempt's result: an unlocked vault goes into the open-vault
// slot (its pending secret into the session) and its database is returned
// for the caller to install; a locked result becomes the boot state.
std::optional<db::Database> apply_boot_result(VaultSession& session, BootResult result);
VaultStatus build_vault_status(const VaultSession& session);

}  // namespace orvane::boot
