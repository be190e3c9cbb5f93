// The page's vault boot commands: the status, the Recovery Kit code, the
// choice about a missing database, restoring a backup, retrying, a fresh
// start with the old backups kept aside, the backup list, a restore at the
// next start and erasing all data. The bodies block (files, the vault, the
// boot runner): the command table runs them through offload, except
// vault_status and list_restorable_backups, which are quick.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/boot/boot_runner.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/ipc/reply.hpp"

namespace orvane::boot {

namespace code {
inline constexpr std::string_view not_a_kit_code = "NOT_A_KIT_CODE";
inline constexpr std::string_view missing_db_choice = "MISSING_DB_CHOICE";
inline constexpr std::string_view no_data_folder = "NO_DATA_FOLDER";
inline constexpr std::string_view backup_not_in_folder = "BACKUP_NOT_IN_FOLDER";
inline constexpr std::string_view restore_not_prepared = "RESTORE_NOT_PREPARED";
inline constexpr std::string_view erase_could_not_start = "ERASE_COULD_NOT_START";
}  // namespace code

inline constexpr std::string_view backups_unreadable = "Orvane couldn't read its backups folder.";

struct RestorableBackup {
    std::string name;
    std::string kind;  // "earlier", "pre_migration" or "daily"
    std::string date;
    std::optional<std::string> modified;
    std::uint64_t size = 0;
};

// What the commands ask of the app lock, the agent bridge and the erase,
// which live above this library. An absent proof asks for nothing.
struct BootCommandHooks {
    // The restore proof (Recovery Kit code or Windows Hello when the app lock is on).
    std::function<ipc::Outcome<void>(const std::optional<base::SecretString>& code)> prove_for_restore;
    // The user proof while a lock is in use; NEEDS_VERIFIER lets the request go ahead.
    std::function<ipc::Outcome<void>(const std::optional<base::SecretString>& passcode)> prove_user;
    // Stops the agent bridge and restarts the program after a pause.
    std::function<void()> restart_for_restore;
    // Whether the program restarts itself.
    std::function<ipc::Outcome<bool>(const base::SecretString& confirm,
                                           const std::optional<base::SecretString>& passcode)>
        erase_all_local_data;
};

struct BootCommands {
    VaultSession& session;
    BootRunner& runner;
    BootCommandHooks hooks;
};

// Bodies, with their arguments decoded.
ipc::Outcome<VaultStatus> unlock_with_recovery_code(BootCommands& c, const base::SecretString& code);
ipc::Outcome<VaultStatus> resolve_missing_database(BootCommands& c, std::string_view choice,
                                                         std::optional<base::SecretString> code);
ipc::Outcome<VaultStatus> restore_from_backup(BootCommands& c, std::optional<std::string> backup,
                                                    std::optional<base::SecretString> code);
ipc::Outcome<std::vector<RestorableBackup>> list_restorable_backups_of(const VaultSession& session);
ipc::Outcome<void> prepare_restore_request(BootCommands& c, const std::optional<std::string>& backup);
ipc::Outcome<void> restore_backup_on_restart(BootCommands& c, std::optional<std::string> backup,
                                                   std::optional<base::SecretString> passcode);

std::optional<MissingDatabaseChoice> parse_missing_database_choice(std::string_view text);
void write_restorable_backup(base::json::Writer& w, const RestorableBackup& b);

// The commands by name, in byte order, each a body over decoded arguments.
struct BootCommandRow {
    std::string_view name;
    ipc::Outcome<std::string> (*body)(BootCommands&, const ipc::CommandArgs&);
};
std::span<const BootCommandRow> boot_command_rows();

}  // namespace orvane::boot
