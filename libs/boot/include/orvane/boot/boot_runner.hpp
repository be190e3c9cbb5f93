// The boot runner: runs one boot attempt at a time for the page's requests,
// refuses requests that do not fit the current state, applies the result to
// the vault session, installs the opened database once, hands a database that
// came from elsewhere over, and tells the page the new state. Blocking; call
// from the boot-attempt thread or a command's blocking body.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "orvane/boot/vault_boot.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::boot {

struct FirstOpen {};
struct RecoveryCodeRequest {
    vault::Secret16 secret;
};
struct ResolveMissingDatabase {
    MissingDatabaseChoice choice = MissingDatabaseChoice::Restore;
};
struct RestoreBackupRequest {
    std::optional<std::string> backup;
};
struct RetryRequest {};
struct StartFreshKeepBackups {};
using BootRequest = std::variant<FirstOpen, RecoveryCodeRequest, ResolveMissingDatabase, RestoreBackupRequest,
                                 RetryRequest, StartFreshKeepBackups>;

namespace refusal {
inline constexpr std::string_view erasing = "Orvane is erasing your data.";
inline constexpr std::string_view platform_not_supported =
    "This version of Orvane keeps your encryption keys with the operating system, and this one isn't supported yet.";
inline constexpr std::string_view no_data_folder = "Orvane couldn't find its data folder.";
inline constexpr std::string_view already_tried = "Orvane has already tried to open your tasks.";
inline constexpr std::string_view still_opening = "Orvane is still opening your tasks.";
inline constexpr std::string_view not_missing = "Your task database isn't missing.";
inline constexpr std::string_view no_leftover = "There's no older copy of your tasks to encrypt.";
inline constexpr std::string_view no_backup = "There's no backup to restore right now.";
inline constexpr std::string_view nothing_to_set_aside = "There are no backups to set aside right now.";
}  // namespace refusal

inline constexpr std::string_view chosen_backup_failed_notice =
    "The backup you chose didn't pass Orvane's check, so nothing was changed. Choose another, or let Orvane pick the "
    "newest one that works.";

// What the boot asks of the program around a database that arrived from
// elsewhere.
struct HandOver {
    // What the cloud-drive offer asks before an unused vault makes way for an
    // offered backup. Absent answers count as "in use", so the offer is
    // forgotten rather than a vault moved.
    std::function<bool(const db::Database&)> database_unused;
    std::function<bool(const std::filesystem::path& backup, const vault::Key& dek)> backup_holds_user_data;
};

class BootRunner {
public:
    BootRunner(VaultSession& session, DeviceProtectors protectors, BootServices services, HandOver hand_over = {});

    // Sends each new status to the page (vault-state).
    void on_state(std::function<void(const VaultStatus&)> sink) { state_sink_ = std::move(sink); }
    // Puts the newly opened database where the commands use it. Runs once,
    // on the boot's thread, before the session says unlocked, so that no
    // command sees an unlocked vault without its database.
    void on_install(std::function<void(const db::Database&)> install) { install_ = std::move(install); }

    // The status after the request, or a refusal sentence.
    ipc::Outcome<VaultStatus> complete_vault_boot(BootRequest request);

    // The database installed after the unlock; none before.
    std::optional<db::Database> database() const;

private:
    std::optional<ipc::Failure> refuse(const BootRequest& request, const BootState& state) const;
    void hand_over(const db::Database& database, const BootRequest& request, const BootResult& result) const;
    BootResult settle_icloud_offer_at_boot(const BootRequest& request, const BootInputs& inputs, BootResult result);

    VaultSession& session_;
    DeviceProtectors protectors_;
    BootServices services_;
    HandOver hand_over_;
    std::function<void(const VaultStatus&)> state_sink_;
    std::function<void(const db::Database&)> install_;
    bool has_run_ = false;  // under the session's boot lock
    // The last recovery code given, tried again by later requests until the
    // vault unlocks or the code is not accepted; under the boot lock.
    std::optional<vault::Secret16> remembered_code_;
    mutable std::mutex database_mutex_;
    std::optional<db::Database> database_;
};

// Best-effort steps of the hand-over.
void renew_node_after_swap(const db::Database& database, const base::Logger& log);
void mark_arrived_database(const db::Database& database, const base::Logger& log);
void suspend_restored_agent_clients(const db::Database& database, domain::Timestamp now, const base::Logger& log);

}  // namespace orvane::boot
