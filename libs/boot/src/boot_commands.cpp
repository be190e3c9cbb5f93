/*
 * Answers the page's boot commands. The row functions in the lower half read the JSON arguments,
 * call the typed functions above them or the runner directly, and serialize the result or pass the
 * failure on. Where a restore is asked for, the user's proof comes first, then the code or
 * passcode is wiped, and only then does the runner or the restore request get its turn. The row
 * table at the end maps command names to these functions and has to stay sorted.
 */
#include "orvane/boot/boot_commands.hpp"

#include <algorithm>

#include "orvane/base/io_kind.hpp"
#include "orvane/base/json/reader.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/boot/backup_listing.hpp"
#include "orvane/boot/restore_request.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::boot {

namespace {

ipc::Failure coded(std::string_view c) { return ipc::Failure::coded(c); }

// A blank field from the page means that no particular backup was chosen. Trimming is only for the
// test: three spaces become absent, while a name with a space around it is returned as it came.
std::optional<std::string> blank_is_absent(std::optional<std::string> text) {
    if (text && base::trim_white_space(*text).empty()) return std::nullopt;
    return text;
}

ipc::Outcome<void> prove_for_restore(BootCommands& c, const std::optional<base::SecretString>& code) {
    // An unset hook counts as proved, so whoever fills in the hooks decides whether a restore asks
    // for proof.
    if (!c.hooks.prove_for_restore) return {};
    return c.hooks.prove_for_restore(code);
}

}  // namespace

// The match is exact, so "Restore" with a capital gives no choice and resolve_missing_database
// answers with missing_db_choice.
std::optional<MissingDatabaseChoice> parse_missing_database_choice(std::string_view text) {
    if (text == "restore") return MissingDatabaseChoice::Restore;
    if (text == "start_empty") return MissingDatabaseChoice::StartEmpty;
    if (text == "from_leftover") return MissingDatabaseChoice::FromLeftover;
    return std::nullopt;
}

ipc::Outcome<VaultStatus> unlock_with_recovery_code(BootCommands& c, const base::SecretString& code) {
    auto parsed = vault::parse_recovery_code(code.view());
    // Text that isn't shaped like a code is refused before the runner is involved, so a typing
    // slip doesn't start another boot attempt.
    if (!parsed) return std::unexpected(coded(code::not_a_kit_code));
    return c.runner.complete_vault_boot(RecoveryCodeRequest{std::move(parsed->secret)});
}

ipc::Outcome<VaultStatus> resolve_missing_database(BootCommands& c, std::string_view choice_text,
                                                         std::optional<base::SecretString> code) {
    auto choice = parse_missing_database_choice(choice_text);
    if (!choice) return std::unexpected(coded(code::missing_db_choice));
    // Only Restore asks for proof; the other two choices go to the runner without it.
    if (*choice == MissingDatabaseChoice::Restore) {
        auto proved = prove_for_restore(c, code);
        // Wiped before the result is looked at, so a refused code is cleared as well as an
        // accepted one.
        if (code) code->wipe();
        if (!proved) return std::unexpected(proved.error());
    }
    // Also clears a code that came along with a choice that needed no proof.
    if (code) code->wipe();
    return c.runner.complete_vault_boot(ResolveMissingDatabase{*choice});
}

ipc::Outcome<VaultStatus> restore_from_backup(BootCommands& c, std::optional<std::string> backup,
                                                    std::optional<base::SecretString> code) {
    backup = blank_is_absent(std::move(backup));
    auto proved = prove_for_restore(c, code);
    if (code) code->wipe();
    if (!proved) return std::unexpected(proved.error());
    return c.runner.complete_vault_boot(RestoreBackupRequest{std::move(backup)});
}

// Needs a data folder but not an unlocked vault, so the page can show the list while it is still
// offering recovery. An empty folder listing gives an empty list, not an error.
ipc::Outcome<std::vector<RestorableBackup>> list_restorable_backups_of(const VaultSession& session) {
    const auto& folder = session.data_folder();
    if (!folder) return std::unexpected(coded(code::no_data_folder));
    auto listed = list_backups(folder->path / names::backups, session.clock());
    if (!listed) {
        // The log gets only the kind of the error, and the page gets a fixed text.
        session.log().warn("backups could not be listed", {{"error", std::string(db::db_error_kind(listed.error()))}});
        return std::unexpected(std::string(backups_unreadable));
    }
    std::vector<RestorableBackup> out;
    for (const auto& b : *listed) {
        RestorableBackup r;
        r.name = b.name;
        // earlier_index is tested first, so a backup that also has pre_migration set is reported
        // as "earlier".
        r.kind = b.earlier_index ? "earlier" : (b.pre_migration ? "pre_migration" : "daily");
        r.date = domain::format_civil_date(b.day);
        if (b.modified) r.modified = vault::format_stored_instant(*b.modified);
        r.size = b.size;
        out.push_back(std::move(r));
    }
    return out;
}

// Records which backup the next start should restore; nothing is restored here. It needs an
// unlocked boot state, a data folder and no erase under way, and answers orvane_locked otherwise.
// An absent backup name skips the listing check and is written as absent.
ipc::Outcome<void> prepare_restore_request(BootCommands& c, const std::optional<std::string>& backup) {
    const auto locked = [] { return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked)); };
    if (!std::holds_alternative<BootStateUnlocked>(c.session.boot_state()) || c.session.erasing() ||
        !c.session.data_folder())
        return locked();
    // The name has to equal one in a fresh listing, so a backup deleted since the page loaded its
    // list is refused now and not after the restart.
    if (backup) {
        auto listed = TRY(list_restorable_backups_of(c.session));
        bool found = false;
        for (const auto& b : listed) found = found || b.name == *backup;
        if (!found) return std::unexpected(coded(code::backup_not_in_folder));
    }
    return c.session.with_open_vault([&](std::optional<OpenedVault>& vault) -> ipc::Outcome<void> {
        // The boot state checked above doesn't prove that a vault is open at this moment, and the
        // request can't be written without its ark.
        if (!vault) return locked();
        if (auto written = write_restore_request(*c.session.data_folder(), vault->ark, backup, c.session.clock());
            !written) {
            c.session.log().warn("the restore request could not be written", {{"kind", std::string(base::io_kind_name(written.error().os_code))}});
            return std::unexpected(coded(code::restore_not_prepared));
        }
        return {};
    });
}

// The order matters: refuse when there is no open database, prove the user, wipe the passcode,
// write the request, and restart last, so that a restart happens only once the request has been
// written.
ipc::Outcome<void> restore_backup_on_restart(BootCommands& c, std::optional<std::string> backup,
                                                   std::optional<base::SecretString> passcode) {
    auto wipe = [&] {
        if (passcode) passcode->wipe();
    };
    if (!c.runner.database() || c.session.erasing()) {
        wipe();
        return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    }
    backup = blank_is_absent(std::move(backup));
    if (c.hooks.prove_user) {
        auto proved = c.hooks.prove_user(passcode);
        // A needs_verifier error doesn't stop the restore; any other refusal does.
        if (!proved && !proved.error().is(ipc::code::needs_verifier)) {
            wipe();
            return std::unexpected(std::move(proved.error()));
        }
    }
    wipe();
    TRY(prepare_restore_request(c, backup));
    // With no hook set, the request stays written and the call still reports success.
    if (c.hooks.restart_for_restore) c.hooks.restart_for_restore();
    return {};
}

void write_restorable_backup(base::json::Writer& w, const RestorableBackup& b) {
    w.begin_object();
    w.member("name", b.name);
    w.member("kind", b.kind);
    w.member("date", b.date);
    w.member("modified", b.modified);
    w.member("size", b.size);
    w.end_object();
}

namespace {

using base::json::Reader;

ipc::Outcome<std::string> status_reply(const ipc::Outcome<VaultStatus>& s) {
    if (!s) return std::unexpected(s.error());
    return serialize_vault_status(*s);
}

base::json::ReadResult<std::string> read_text(Reader& r) { return r.read_string(); }

ipc::Outcome<std::string> vault_status(BootCommands& c, const ipc::CommandArgs&) {
    return serialize_vault_status(build_vault_status(c.session));
}

ipc::Outcome<std::string> retry_open(BootCommands& c, const ipc::CommandArgs&) {
    return status_reply(c.runner.complete_vault_boot(RetryRequest{}));
}

ipc::Outcome<std::string> start_fresh_keep_backups(BootCommands& c, const ipc::CommandArgs&) {
    return status_reply(c.runner.complete_vault_boot(StartFreshKeepBackups{}));
}

ipc::Outcome<std::string> unlock_with_recovery_code_row(BootCommands& c, const ipc::CommandArgs& args) {
    auto code = args.secret("code");
    if (!code) return std::unexpected(code.error());
    return status_reply(unlock_with_recovery_code(c, *code));
}

ipc::Outcome<std::string> resolve_missing_database_row(BootCommands& c, const ipc::CommandArgs& args) {
    auto choice = args.required("choice", read_text);
    if (!choice) return std::unexpected(choice.error());
    auto code = args.optional_secret("code");
    // There are two layers here: the outer result says whether the argument could be read, and the
    // optional inside it says whether a code was sent at all.
    if (!code) return std::unexpected(code.error());
    return status_reply(resolve_missing_database(c, *choice, std::move(*code)));
}

ipc::Outcome<std::string> restore_from_backup_row(BootCommands& c, const ipc::CommandArgs& args) {
    auto backup = args.optional("backup", read_text);
    if (!backup) return std::unexpected(backup.error());
    auto code = args.optional_secret("code");
    if (!code) return std::unexpected(code.error());
    return status_reply(restore_from_backup(c, std::move(*backup), std::move(*code)));
}

ipc::Outcome<std::string> list_restorable_backups(BootCommands& c, const ipc::CommandArgs&) {
    return ipc::reply_with(list_restorable_backups_of(c.session),
                           [](base::json::Writer& w, const std::vector<RestorableBackup>& list) {
                               w.begin_array();
                               for (const auto& b : list) write_restorable_backup(w, b);
                               w.end_array();
                           });
}

ipc::Outcome<std::string> restore_backup_on_restart_row(BootCommands& c, const ipc::CommandArgs& args) {
    auto backup = args.optional("backup", read_text);
    if (!backup) return std::unexpected(backup.error());
    auto passcode = args.optional_secret("passcode");
    if (!passcode) return std::unexpected(passcode.error());
    return ipc::reply_value(restore_backup_on_restart(c, std::move(*backup), std::move(*passcode)));
}

ipc::Outcome<std::string> erase_all_data(BootCommands& c, const ipc::CommandArgs& args) {
    auto confirm = args.secret("confirm");
    if (!confirm) return std::unexpected(confirm.error());
    auto passcode = args.optional_secret("passcode");
    if (!passcode) return std::unexpected(passcode.error());
    // Without an erase hook the page gets erase_could_not_start with a reason, in the same form as
    // any other coded failure. On success the reply is an object such as {"restarting":true}.
    ipc::Outcome<bool> restarting =
        c.hooks.erase_all_local_data
            ? c.hooks.erase_all_local_data(*confirm, *passcode)
            : ipc::Outcome<bool>(std::unexpected(ipc::Failure::coded(
                  ipc::InvokeError(code::erase_could_not_start).with_arg("reason", "erasing isn't available"))));
    return ipc::reply_with(restarting, [](base::json::Writer& w, bool r) {
        w.begin_object();
        w.member("restarting", r);
        w.end_object();
    });
}

constexpr BootCommandRow kRows[] = {
    {"erase_all_data", erase_all_data},
    {"list_restorable_backups", list_restorable_backups},
    {"resolve_missing_database", resolve_missing_database_row},
    {"restore_backup_on_restart", restore_backup_on_restart_row},
    {"restore_from_backup", restore_from_backup_row},
    {"retry_open", retry_open},
    {"start_fresh_keep_backups", start_fresh_keep_backups},
    {"unlock_with_recovery_code", unlock_with_recovery_code_row},
    {"vault_status", vault_status},
};
// Compares names byte by byte at build time, so a new row must go in its sorted place. For
// example, restore_backup_on_restart comes before restore_from_backup because b sorts before f.
static_assert(std::ranges::is_sorted(kRows, {}, &BootCommandRow::name), "keep the rows in byte order");

}  // namespace

// The span points at a table with static lifetime, so callers may keep it.
std::span<const BootCommandRow> boot_command_rows() { return kRows; }

}  // namespace orvane::boot
