/*
 * Takes boot requests one at a time and turns each into a vault status. A request is first checked
 * against the current boot state, then made into inputs for a boot run, whose result may be
 * replaced once if an iCloud Drive offer is waiting. An unlocked result has its database prepared
 * before apply_boot_result consumes it, and the first database installed is the one kept for later
 * callers. The session holds the state between requests; has_run_ and remembered_code_ carry what
 * this class must recall, and complete_vault_boot changes them under the session's boot lock.
 */
#include "orvane/boot/boot_runner.hpp"

#include "orvane/base/uuid.hpp"
#include "orvane/boot/backup_listing.hpp"
#include "orvane/boot/icloud_offer.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::boot {

BootRunner::BootRunner(VaultSession& session, DeviceProtectors protectors, BootServices services, HandOver hand_over)
    : session_(session), protectors_(protectors), services_(std::move(services)), hand_over_(std::move(hand_over)) {}

// Returns a copy taken under the mutex, since an unlock may fill database_ on another thread. It
// is empty until the first unlock has installed a database.
std::optional<db::Database> BootRunner::database() const {
    std::lock_guard lock(database_mutex_);
    return database_;
}

// Gives the reason a request can't run in this state, or nullopt when it may. The checks run from
// general to specific, so an unsupported platform or a lacking data folder is reported ahead of a
// complaint about the request itself.
std::optional<ipc::Failure> BootRunner::refuse(const BootRequest& request, const BootState& state) const {
    auto text = [](std::string_view s) { return std::optional<ipc::Failure>(ipc::Failure::text(std::string(s))); };
    if (const auto* f = std::get_if<BootStateFailed>(&state); f && f->failure.kind == BootFailureKind::PlatformNotSupported)
        return text(refusal::platform_not_supported);
    if (!session_.data_folder()) return text(refusal::no_data_folder);
    if (std::holds_alternative<FirstOpen>(request) && has_run_) return text(refusal::already_tried);
    // has_run_ turns true only at the end of a run, so a code or a retry that comes before the
    // first open has finished is told to wait.
    if ((std::holds_alternative<RecoveryCodeRequest>(request) || std::holds_alternative<RetryRequest>(request)) && !has_run_)
        return text(refusal::still_opening);
    const auto* n = std::get_if<BootStateNeedsRecovery>(&state);
    const bool db_missing = n && n->reason.tag == RecoveryTag::DatabaseMissing;
    if (const auto* r = std::get_if<ResolveMissingDatabase>(&request)) {
        if (!db_missing) return text(refusal::not_missing);
        // Reading n is sound here because db_missing can only be true when n is set.
        if (r->choice == MissingDatabaseChoice::FromLeftover && !n->reason.flag) return text(refusal::no_leftover);
    }
    if (std::holds_alternative<RestoreBackupRequest>(request)) {
        const auto* c = std::get_if<BootStateCorrupt>(&state);
        // A missing database lets the request through whatever the backup count, while a corrupt
        // one needs at least one: Corrupt with 0 backups is refused, with 1 it goes on.
        if (!db_missing && !(c && c->backups >= 1)) return text(refusal::no_backup);
    }
    if (std::holds_alternative<StartFreshKeepBackups>(request)) {
        const bool fits = n && (n->reason.tag == RecoveryTag::CodeNotAccepted || n->reason.tag == RecoveryTag::OnlyBackupsFound ||
                                n->reason.tag == RecoveryTag::BackupsWithoutKeyFile);
        if (!fits) return text(refusal::nothing_to_set_aside);
    }
    return std::nullopt;
}

void renew_node_after_swap(const db::Database& database, const base::Logger& log) {
    // The database tells of the new node itself, as after a restore.
    if (auto renewed = database.renew_install_node(); !renewed)
        log.warn("this install's HLC node could not be renewed",
                 {{"kind", std::string(db::db_error_kind(renewed.error()))}});
}

// Each call writes a newly made id, so two databases put in place one after the other carry
// different marks. A failure is only logged and doesn't stop the boot.
void mark_arrived_database(const db::Database& database, const base::Logger& log) {
    auto id = base::Uuid::new_v4();
    if (!id) {
        log.warn("the database that came in could not be marked", {{"kind", "internal"}});
        return;
    }
    if (auto marked = database.set_meta("put_in_place", id->to_string()); !marked)
        log.warn("the database that came in could not be marked", {{"kind", std::string(db::db_error_kind(marked.error()))}});
}

void suspend_restored_agent_clients(const db::Database& database, domain::Timestamp now, const base::Logger& log) {
    auto suspended = database.suspend_all_api_clients("restored", now);
    if (!suspended) {
        log.error("the agent clients of a restored database could not be suspended",
                  {{"kind", std::string(db::db_error_kind(suspended.error()))}});
        return;
    }
    // A count of zero means there was nothing to suspend, so no warning is logged.
    if (*suspended > 0)
        log.warn("another database was put in place; its agent clients are suspended until reviewed",
                 {{"clients", *suspended}});
}

// The result must hold BootUnlocked, or std::get throws. The two tests are independent: a leftover
// put in place after a recovery code unlock gets a new node, a mark and suspended clients.
void BootRunner::hand_over(const db::Database& database, const BootRequest& request, const BootResult& result) const {
    const auto& opened = std::get<BootUnlocked>(result).vault;
    if (std::holds_alternative<StartFreshKeepBackups>(request) ||
        opened.opener_kind.tag() == vault::ProtectorKind::Tag::recovery)
        renew_node_after_swap(database, services_.log);
    const auto note = opened.opening;
    if (note == OpeningNote::RestoredMissing || note == OpeningNote::RestoredDamaged ||
        note == OpeningNote::EncryptedLeftover) {
        mark_arrived_database(database, services_.log);
        suspend_restored_agent_clients(database, domain::timestamp_now(services_.clock_or_system()), services_.log);
    }
}

// Needs a result that holds BootUnlocked. It either ends the offer and returns the result as it
// came, returns it with the offer untouched when no offer can be read, or gives the result up,
// tries to adopt the backup and boots again.
BootResult BootRunner::settle_icloud_offer_at_boot(const BootRequest& request, const BootInputs& inputs,
                                                   BootResult result) {
    const fs::path folder = inputs.folder.path;
    auto& unlocked = std::get<BootUnlocked>(result);
    auto forget = [&] {
        services_.log.info("this vault is in use; the iCloud Drive backup isn't offered");
        settle_icloud_offer(folder, services_.log);
        session_.store_icloud_record(std::nullopt);
    };
    if (unlocked.vault.opener_kind.tag() == vault::ProtectorKind::Tag::recovery ||
        !std::holds_alternative<FirstOpen>(request)) {
        forget();
        return result;
    }
    // Without a database_unused callback the database counts as used, so the offer ends instead of
    // replacing something that might matter.
    const bool unused = hand_over_.database_unused && hand_over_.database_unused(unlocked.database);
    if (vault::recovery_kit_verified(unlocked.vault.file) || !unused) {
        forget();
        return result;
    }
    if (!read_icloud_offer(folder)) return result;
    auto listed = list_backups(folder / names::backups, services_.clock_or_system());
    // Doubt counts as data: a failed listing, or a listed backup with no callback to look into it,
    // ends the offer. An empty list leaves this false and adoption goes ahead. Once one backup
    // holds data, the rest are not opened.
    bool holds_data = !listed;
    if (listed)
        for (const auto& b : *listed)
            holds_data = holds_data || !hand_over_.backup_holds_user_data ||
                         hand_over_.backup_holds_user_data(b.path, unlocked.vault.dek);
    if (holds_data) {
        forget();
        return result;
    }
    { auto closing = std::move(result); }  // the unused database closes before its files move
    auto adopted = adopt_icloud_backup(inputs.folder, services_.clock_or_system(), services_.log);
    if (adopted) {
        session_.store_icloud_record(*adopted);
    } else {
        services_.log.warn("the iCloud Drive backup couldn't take its place yet", {{"step", adopted.error().step}});
        session_.store_icloud_record(std::nullopt);
    }
    // The earlier result was given up above, so the boot has to run again whether or not the
    // adoption worked.
    return run_vault_boot(inputs, services_);
}

ipc::Outcome<VaultStatus> BootRunner::complete_vault_boot(BootRequest request) {
    if (session_.erasing()) return std::unexpected(std::string(refusal::erasing));
    std::lock_guard boot_lock(session_.boot_lock());
    // Read only once the boot lock is held, so a request that waited sees what the one before it
    // reached. If that one unlocked the vault, this request just reports the status.
    const BootState before = session_.boot_state();
    if (std::holds_alternative<BootStateUnlocked>(before)) {
        // Nothing runs once unlocked; the windows are still told where it stands.
        auto status = build_vault_status(session_);
        if (state_sink_) state_sink_(status);
        return status;
    }
    if (auto refused = refuse(request, before)) return std::unexpected(*refused);

    BootInputs inputs;
    inputs.folder = *session_.data_folder();
    inputs.protectors = protectors_;
    inputs.progress = [this](const VaultProgress& p) {
        if (session_.store_progress(p) && state_sink_) state_sink_(build_vault_status(session_));
    };
    bool chose_backup = false;
    const bool code_given = std::holds_alternative<RecoveryCodeRequest>(request);
    // Taken before a new code is stored below, so it speaks only of a code left from an earlier
    // request.
    const bool code_remembered = remembered_code_.has_value();
    if (auto* r = std::get_if<RecoveryCodeRequest>(&request)) {
        remembered_code_.reset();
        remembered_code_ = r->secret;
    }
    // A kept code spares typing it twice. If a code run ends in DatabaseMissing, the code stays,
    // and the ResolveMissingDatabase that follows unlocks with it.
    if (remembered_code_ && !std::holds_alternative<FirstOpen>(request)) inputs.recovery_secret = *remembered_code_;
    if (auto* r = std::get_if<ResolveMissingDatabase>(&request)) inputs.choice = r->choice;
    if (auto* r = std::get_if<RestoreBackupRequest>(&request)) {
        inputs.chosen_backup = r->backup;
        chose_backup = r->backup.has_value();
        if (const auto* n = std::get_if<BootStateNeedsRecovery>(&before); n && n->reason.tag == RecoveryTag::DatabaseMissing)
            inputs.choice = MissingDatabaseChoice::Restore;
    }
    session_.store_icloud_record(std::nullopt);
    if (!std::holds_alternative<FirstOpen>(request) && services_.user_asked) services_.user_asked();

    BootResult result = std::holds_alternative<StartFreshKeepBackups>(request)
                            ? boot_fresh_keeping_backups(inputs, services_)
                            : run_vault_boot(inputs, services_);
    if (auto* f = std::get_if<BootFailed>(&result);
        f && f->failure.kind == BootFailureKind::NoDeviceProtector && services_.refused_key_folder)
        if (auto folder = services_.refused_key_folder()) f->failure.refused_folder = folder->string();
    // Must come before hand_over, because the second boot may bring a different database. It may
    // also end without an unlock, which is why the result is tested again below.
    if (std::holds_alternative<BootUnlocked>(result) && icloud_offer_waiting(inputs.folder.path))
        result = settle_icloud_offer_at_boot(request, inputs, std::move(result));
    // Cleared only now, since the second boot inside settle_icloud_offer_at_boot reads the same
    // inputs.
    inputs.recovery_secret.reset();
    if (auto* r = std::get_if<RecoveryCodeRequest>(&request)) r->secret.clear();
    has_run_ = true;
    session_.take_progress();

    std::optional<db::Database> installed;
    // Has to run before the next line, which moves the result away.
    if (std::holds_alternative<BootUnlocked>(result)) hand_over(std::get<BootUnlocked>(result).database, request, result);
    installed = apply_boot_result(session_, std::move(result));
    if (installed) {
        bool first = false;
        {
            std::lock_guard lock(database_mutex_);
            if (!database_) {
                database_ = *installed;
                first = true;
            }
        }
        // Called outside the mutex, so an install_ that asks for database() doesn't wait on a lock
        // its own thread holds. It also runs before the state becomes unlocked.
        if (first && install_) install_(*installed);
        session_.set_boot_state(BootStateUnlocked{});
    }
    const BootState after = session_.boot_state();
    if (chose_backup) {
        const auto* n = std::get_if<BootStateNeedsRecovery>(&after);
        // Still missing after a backup was picked by name means that backup didn't take its place,
        // so the user is told.
        if (n && n->reason.tag == RecoveryTag::DatabaseMissing) session_.push_notice(std::string(chosen_backup_failed_notice));
    }
    if (code_given || code_remembered) session_.note_recovery_code_result(after);
    // A code that was turned down is not tried again: every later request
    // would otherwise fail on it and count against the throttle.
    const auto* needs = std::get_if<BootStateNeedsRecovery>(&after);
    if (installed || std::holds_alternative<BootStateUnlocked>(after) ||
        (needs && needs->reason.tag == RecoveryTag::CodeNotAccepted))
        remembered_code_.reset();
    auto status = build_vault_status(session_);
    if (state_sink_) state_sink_(status);
    return status;
}

}  // namespace orvane::boot
