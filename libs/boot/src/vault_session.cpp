/*
 * Holds the state of a vault session and turns a boot result into that state, then into a status
 * report. Each group of fields has its own mutex and the locked getters return copies, so a value
 * stays usable after its lock is gone. apply_boot_result fills the session: on success it moves
 * the opened vault in and hands back the database, otherwise it records why the vault stayed
 * locked. build_vault_status reads the session and works out the message and the recovery actions
 * on offer. A failed backup is also kept in a small JSON file, which is read again at the next
 * unlock.
 */
#include "orvane/boot/vault_session.hpp"

#include <ctime>
#include <thread>

#include <nlohmann/json.hpp>

#include "orvane/base/io_kind.hpp"
#include "orvane/base/json/unique_keys.hpp"

#include "orvane/base/files.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/boot/file_safety.hpp"
#include "protector_names.hpp"
#include "orvane/vault/instant.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::boot {

// record_backup_problem writes this name in the data folder and apply_boot_result reads it back,
// so after a rename a problem already on disk would no longer be found.
inline constexpr std::string_view backup_problem_file = "backup-problem.json";

std::string serialize_backup_problem(const BackupProblem& p) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("at", p.at);
    w.member("kind", p.kind);
    w.end_object();
    return out;
}

// Accepts just the shape that serialize_backup_problem writes: two members, both strings. The size
// check turns away an object with an extra member, and a missing one fails at the lookups. The
// time in `at` isn't checked here; backup_problem_text parses it later.
std::optional<BackupProblem> parse_backup_problem(std::string_view text) {
    auto parsed = base::json::parse_without_repeats(text);
    if (!parsed || !parsed->is_object() || parsed->size() != 2) return std::nullopt;
    auto& v = *parsed;
    auto at = v.find("at");
    auto kind = v.find("kind");
    if (at == v.end() || kind == v.end() || !at->is_string() || !kind->is_string()) return std::nullopt;
    return BackupProblem{at->get<std::string>(), kind->get<std::string>()};
}

std::string backup_problem_text(const BackupProblem& p) {
    std::string date;
    if (auto t = vault::parse_rfc3339(p.at)) {
        std::time_t seconds = static_cast<std::time_t>(t->seconds);
        std::tm local{};
        char text[16];
        // strftime returns the length without the terminating zero, so a four-digit year gives
        // exactly 10, as in 2026-03-10. Any other length, or a failed conversion, leaves the date
        // empty. The day is the local one and can differ from the day written in `at`.
        if (::localtime_r(&seconds, &local) && std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 10) date = text;
    }
    const std::string reason = p.kind == "disk_full"
                                   ? " because the disk was full. Free some space; Orvane tries again tomorrow, or the "
                                     "next time it opens"
                                   : ". Orvane tries again tomorrow, or the next time it opens";
    return "Orvane's backup on " + date + " didn't work" + reason +
           ". Your tasks themselves are fine, and the older backups were kept.";
}

VaultSession::VaultSession(std::optional<DataFolder> folder, SessionOptions options)
    : folder_(std::move(folder)), options_(std::move(options)) {}

// Elapsed times and the date of a backup problem both go through here, so a clock given in the
// options governs them together.
const base::Clock& VaultSession::clock() const { return options_.clock ? *options_.clock : system_clock_source(); }

BootState VaultSession::boot_state() const {
    std::lock_guard lock(state_mutex_);
    return state_;
}

void VaultSession::set_boot_state(BootState state) {
    std::lock_guard lock(state_mutex_);
    state_ = std::move(state);
}

void VaultSession::push_notice(std::string text) {
    std::lock_guard lock(notices_mutex_);
    notices_.push_back(std::move(text));
}

std::vector<std::string> VaultSession::notices() const {
    std::lock_guard lock(notices_mutex_);
    return notices_;
}

void VaultSession::replace_notices(std::vector<std::string> notices) {
    std::lock_guard lock(notices_mutex_);
    notices_ = std::move(notices);
}

// Returns whether the value differs from the stored one: the first call of a run gives true, a
// repeat of the same progress false. The start time is taken just when nothing is stored, so later
// updates still measure from the first one. Both checks must come before the assignment, or they
// would see the new value.
bool VaultSession::store_progress(const VaultProgress& progress) {
    std::lock_guard lock(progress_mutex_);
    if (!progress_) progress_started_ = clock().steady_now();
    const bool changed = !progress_ || !(*progress_ == progress);
    progress_ = progress;
    return changed;
}

std::optional<std::pair<VaultProgress, std::chrono::steady_clock::duration>> VaultSession::current_progress() const {
    std::lock_guard lock(progress_mutex_);
    if (!progress_) return std::nullopt;
    return std::pair{*progress_, clock().steady_now() - progress_started_};
}

// Ends the run, so the next store_progress takes a new start time. A second call in a row gives
// nullopt and doesn't report the duration twice. The start time is a separate field, which is why
// it can still be read after the reset.
std::optional<std::chrono::steady_clock::duration> VaultSession::take_progress() {
    std::lock_guard lock(progress_mutex_);
    if (!progress_) return std::nullopt;
    progress_.reset();
    return clock().steady_now() - progress_started_;
}

std::optional<BackupProblem> VaultSession::current_backup_problem() const {
    std::lock_guard lock(problem_mutex_);
    return problem_;
}

void VaultSession::set_backup_problem(std::optional<BackupProblem> problem) {
    std::lock_guard lock(problem_mutex_);
    problem_ = std::move(problem);
}

// A failed write is logged and no more, and the problem is still kept in memory for this session.
// Without a data folder it is kept in memory alone. The move has to be the last step, because the
// file text and the log line both read `problem` before it.
void VaultSession::record_backup_problem(std::string kind) {
    BackupProblem problem{vault::format_stored_instant(vault::Instant::from_time_point(clock().now())), std::move(kind)};
    if (folder_) {
        if (auto written = base::write_file_atomically(folder_->path / backup_problem_file, serialize_backup_problem(problem));
            !written)
            log().warn("the backup problem could not be recorded", {{"kind", std::string(base::io_kind_name(written.error().os_code))}});
    }
    log().warn("daily backup failed", {{"kind", problem.kind}});
    set_backup_problem(std::move(problem));
}

void VaultSession::store_icloud_record(std::optional<IcloudRestore> record) {
    std::lock_guard lock(icloud_mutex_);
    icloud_ = std::move(record);
}

std::optional<IcloudRestore> VaultSession::icloud_record() const {
    std::lock_guard lock(icloud_mutex_);
    return icloud_;
}

// Blocks the calling thread after a code that wasn't accepted, longer with each failure. An unlock
// sets the count back to zero; other states neither wait nor change it.
void VaultSession::note_recovery_code_result(const BootState& state) {
    if (std::holds_alternative<BootStateUnlocked>(state)) {
        recovery_failures_.store(0);
        return;
    }
    const auto* n = std::get_if<BootStateNeedsRecovery>(&state);
    if (!n || n->reason.tag != RecoveryTag::CodeNotAccepted) return;
    const std::uint32_t count = recovery_failures_.fetch_add(1) + 1;
    log().warn("recovery code not accepted", {{"count", count}});
    // The wait grows in step with the count and stops growing at ten: the third failure waits
    // three delays, the twelfth waits ten.
    const auto wait = options_.recovery_retry_delay * std::min<std::uint32_t>(count, 10);
    if (options_.sleep) options_.sleep(wait);
    else std::this_thread::sleep_for(wait);
}

// Tries the secret on the vault that is open now and reports just whether it worked, so the open
// vault isn't replaced. The protector is derived before the lock is taken, which keeps that work
// out of it. The lock is then held through the trial, because the file being tried belongs to the
// open vault. A secret that can't be derived gives CannotDerive even when no vault is open.
RecoverySecretCheck VaultSession::check_recovery_secret(const vault::Secret16& secret) {
    auto protector = vault::RecoveryProtector::from_secret(secret);
    if (!protector) return RecoverySecretCheck::CannotDerive;
    std::lock_guard lock(open_vault_mutex_);
    if (!open_vault_) return RecoverySecretCheck::NoOpenVault;
    vault::Protector* list[] = {&*protector};
    auto result = vault::unlock_with_protectors(open_vault_->file, list);
    return result.outcome ? RecoverySecretCheck::Opens : RecoverySecretCheck::DoesNotOpen;
}

bool VaultSession::has_pending_recovery_secret() const {
    std::lock_guard lock(secret_mutex_);
    return pending_secret_.has_value();
}

std::optional<vault::Secret16> VaultSession::take_pending_recovery_secret() {
    std::lock_guard lock(secret_mutex_);
    auto out = std::move(pending_secret_);
    // A moved-from optional still counts as holding a value. Without this reset,
    // has_pending_recovery_secret would go on returning true after the secret was handed out.
    pending_secret_.reset();
    return out;
}

void VaultSession::put_pending_recovery_secret(vault::Secret16 secret) {
    std::lock_guard lock(secret_mutex_);
    pending_secret_.reset();  // the old one wipes itself
    pending_secret_ = std::move(secret);
}

DatabaseHealth VaultSession::health() const {
    std::lock_guard lock(health_mutex_);
    return health_;
}

// Damaged sticks: a later, better check doesn't replace it, and the caller gets Damaged back
// instead of the value it passed in. Until then the newest check wins.
DatabaseHealth VaultSession::note_health(DatabaseHealth checked) {
    std::lock_guard lock(health_mutex_);
    if (health_ != DatabaseHealth::Damaged) health_ = checked;
    return health_;
}

// Consumes the result. The unlocked path returns the database and leaves the boot state as it was;
// the failed, needs-recovery and corrupt paths set the boot state and return nullopt.
std::optional<db::Database> apply_boot_result(VaultSession& session, BootResult result) {
    std::vector<std::string> notices;
    if (auto* u = std::get_if<BootUnlocked>(&result)) {
        auto& v = u->vault;
        // The secret must leave before the vault is moved into the session below, so that it ends
        // up in the pending slot and not in the open vault as well.
        if (v.pending_secret) {
            session.put_pending_recovery_secret(std::move(*v.pending_secret));
            v.pending_secret.reset();
        }
        if (auto text = opening_note_text(v.opening, v.restored_backup)) notices.push_back(*text);
        for (const auto& n : v.notices) notices.emplace_back(boot_notice_text(n.kind));
        if (const auto& folder = session.data_folder()) {
            // A file that can't be read or parsed adds no notice. It isn't deleted here, so the
            // same notice comes back at later unlocks for as long as the file stays.
            if (auto text = base::read_file(folder->path / backup_problem_file, 1 << 16))
                if (auto problem = parse_backup_problem(*text)) {
                    notices.push_back(backup_problem_text(*problem));
                    session.set_backup_problem(std::move(*problem));
                }
        }
        session.log().info("vault unlocked", {{"kind", std::string(protector_log_name(v.opener_kind))}});
        // After this move `v` has been given away, so the notices and the log line above have to
        // read it first. The database is a separate member and can still be moved out below.
        session.with_open_vault([&](std::optional<OpenedVault>& slot) { slot = std::move(v); });
        session.replace_notices(std::move(notices));
        return std::move(u->database);
    }
    // Drops the notices of an earlier unlock, which would otherwise show up beside a locked state.
    session.replace_notices({});
    if (auto* f = std::get_if<BootFailed>(&result)) {
        session.log().error("boot failed", {{"kind", std::string(boot_failure_kind_name(f->failure.kind))},
                                            {"step", f->failure.step}});
        session.log().info("vault locked", {{"state", "failed"}});
        session.set_boot_state(BootStateFailed{f->failure});
    } else if (auto* n = std::get_if<BootNeedsRecovery>(&result)) {
        session.log().info("vault locked", {{"state", "needs_recovery"}});
        session.set_boot_state(BootStateNeedsRecovery{n->reason, n->backups});
    } else if (auto* c = std::get_if<BootCorrupt>(&result)) {
        session.log().info("vault locked", {{"state", "corrupt"}});
        session.set_boot_state(BootStateCorrupt{c->cause, c->backups});
    }
    return std::nullopt;
}

VaultStatus build_vault_status(const VaultSession& session) {
    VaultStatus s;
    // One copy of the state serves the whole function, so the name, cause and offered actions
    // agree even if another thread changes the state meanwhile. Notices and progress are read
    // under their own locks and can be from a slightly different moment.
    const auto state = session.boot_state();
    s.notices = session.notices();
    const auto& folder = session.data_folder();
    s.onedrive_warning = folder && folder->in_synced_folder;
    if (auto p = session.current_progress()) s.progress = p->first;
    s.state = std::string(boot_state_name(state));
    if (const auto* n = std::get_if<BootStateNeedsRecovery>(&state)) {
        using T = RecoveryTag;
        s.cause = std::string(recovery_cause_code(n->reason));
        std::optional<std::string> folder_name;
        if (folder) folder_name = folder->path.filename().string();
        s.reason_code = recovery_reason_message(n->reason, n->backups, folder_name);
        s.reason = render_english(session.english(), *s.reason_code);
        const auto t = n->reason.tag;
        // VaultMissingDbPresent takes a code just when its flag is set, the same flag that makes
        // recovery_reason_message say a backup copy was found.
        s.accepts_recovery_code = t == T::DeviceKeyMissing || t == T::DeviceUnavailable || t == T::Denied ||
                                  t == T::CodeNotAccepted || t == T::VaultDamaged || t == T::OnlyBackupsFound ||
                                  (t == T::VaultMissingDbPresent && n->reason.flag);
        s.can_start_fresh_keep_backups = t == T::OnlyBackupsFound || t == T::BackupsWithoutKeyFile;
        // For this tag the flag stands for a leftover. With no backups and the flag set, restoring
        // is off, while starting empty and re-encrypting the leftover are both offered.
        if (t == T::DatabaseMissing) {
            s.can_restore_backup = n->backups > 0;
            s.can_start_empty = true;
            s.can_reencrypt_leftover = n->reason.flag;
            if (n->reason.flag && folder) s.leftover_date = plaintext_leftover_date(*folder);
        }
    } else if (const auto* c = std::get_if<BootStateCorrupt>(&state)) {
        s.cause = "database_damaged";
        // The cause is compared by its full wording, so a change to that text elsewhere would fall
        // through to the two ids chosen by backup count. An absent cause compares unequal. With
        // this cause and 2 backups, the message says the chosen one failed and can_restore_backup
        // is still true.
        std::string id = c->cause == std::optional<std::string>("the chosen backup didn't pass the check")
                             ? "vault-corrupt-chosen-backup-failed"
                             : (c->backups > 0 ? "vault-corrupt-with-backups" : "vault-corrupt-no-backups");
        s.reason_code = LocalizedMessage{std::move(id), {}};
        s.reason = render_english(session.english(), *s.reason_code);
        s.can_restore_backup = c->backups > 0;
    } else if (const auto* f = std::get_if<BootStateFailed>(&state)) {
        s.cause = std::string(boot_failure_cause(f->failure.kind));
        s.reason_code = boot_failure_message(f->failure);
        s.reason = render_english(session.english(), *s.reason_code);
    }
    if (session.icloud_record() && std::holds_alternative<BootStateNeedsRecovery>(state)) s.icloud_restore = "restored";
    return s;
}

}  // namespace orvane::boot
