/*
 * Builds the privacy status as JSON text by handing facts from the running session to the vault
 * library. privacy_status checks that a database is installed and no erase is running, asks about
 * disk encryption, checks again, then lets vault::build_privacy_status pull the rest through
 * SessionSources. That adapter keeps no state of its own: it answers from the recovery kit, the
 * kit's session and the option callbacks. An app that is erasing or has no database gets the
 * locked failure instead of a partial status.
 */
#include "orvane/lock/privacy/privacy.hpp"

#include <date/tz.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/boot/backup_listing.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/restore_request.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failures.hpp"

namespace orvane::lock {

namespace {

// Gives the local calendar day, or the UTC day when no zone is found or the conversion throws. At
// 23:30 UTC on 4 March in a zone two hours ahead, local time is 01:30 and the result is 5 March;
// the fallback would give 4 March.
std::chrono::year_month_day system_today(const base::Clock& clock) {
    using namespace std::chrono;
    const auto now = floor<seconds>(clock.now());
    base::SystemTimeZoneProvider zones;
    if (const auto* zone = zones.zone()) {
        try {
            // The local day count is rewrapped as sys_days just to get a calendar date; no second
            // zone shift happens.
            return year_month_day{sys_days{date::floor<days>(zone->to_local(now)).time_since_epoch()}};
        } catch (...) {
        }
    }
    return year_month_day{floor<days>(now)};
}

// Holds references, so the kit and the options must outlive it; privacy_status keeps it on the
// stack for one build.
class SessionSources final : public vault::PrivacySources {
public:
    SessionSources(const RecoveryKit& kit, const PrivacyOptions& options)
        : kit_(kit), session_(kit.session()), options_(options) {}

    std::optional<VaultView> open_vault() override {
        return session_.with_open_vault([](const std::optional<boot::OpenedVault>& v) -> std::optional<VaultView> {
            if (!v) return std::nullopt;
            return VaultView{v->file, v->hardware_proven, v->bootstrap_kind, v->hardware_kind};
        });
    }
    vault::Result<std::string, vault::SourceError> recovery_kit_status() override {
        auto status = kit_.current_kit_status();
        if (!status) return std::unexpected(vault::SourceError::of(ipc::failure_text(status.error())));
        return serialize_recovery_kit_status(*status);
    }
    std::optional<std::string> cipher_version() override {
        return options_.cipher_version ? options_.cipher_version() : std::nullopt;
    }
    vault::Result<bool, vault::SourceError> private_reminders() override {
        auto db = options_.database ? options_.database() : std::nullopt;
        // Without a database the setting is unknown, so this is an error rather than false.
        if (!db) return std::unexpected(vault::SourceError::of("no database"));
        auto settings = db->load_settings();
        if (!settings) return std::unexpected(vault::SourceError::of(settings.error().message));
        return settings->private_reminders;
    }
    vault::Result<std::vector<std::chrono::year_month_day>, vault::SourceError> backup_dates() override {
        auto listed = boot::list_backups(folder() / boot::names::backups, session_.clock());
        if (!listed) return std::unexpected(vault::SourceError::of(std::string(db::db_error_kind(listed.error()))));
        std::vector<std::chrono::year_month_day> out;
        for (const auto& b : *listed)
            out.emplace_back(std::chrono::year{b.day.year()}, std::chrono::month{b.day.month()},
                             std::chrono::day{b.day.day()});
        return out;
    }
    bool onedrive_warning() override { return session_.data_folder()->in_synced_folder; }
    bool app_lock() override { return options_.app_lock_on && options_.app_lock_on(); }
    std::optional<vault::BackupProblem> backup_problem() override {
        auto p = session_.current_backup_problem();
        if (!p) return std::nullopt;
        return vault::BackupProblem{p->at, p->kind};
    }
    std::string integrity() override {
        switch (session_.health()) {
            case boot::DatabaseHealth::Healthy: return "ok";
            case boot::DatabaseHealth::Damaged: return "damaged";
            case boot::DatabaseHealth::Unchecked: break;
        }
        return "unchecked";
    }
    bool restore_requested() override { return boot::restore_request_pending(folder()); }
    bool plaintext_leftover() override { return boot::plaintext_database_exists(*session_.data_folder()); }
    bool old_backups_set_aside() override { return boot::has_backups_aside(folder()); }
    vault::Instant now() override { return vault::Instant::from_time_point(session_.clock().now()); }
    std::chrono::year_month_day today() override {
        return options_.today ? options_.today() : system_today(session_.clock());
    }

private:
    // Needs the session to have a data folder; privacy_status confirms that before it builds the
    // sources.
    const std::filesystem::path& folder() const { return session_.data_folder()->path; }

    const RecoveryKit& kit_;
    boot::VaultSession& session_;
    const PrivacyOptions& options_;
};

}  // namespace

ipc::Outcome<std::string> privacy_status(const RecoveryKit& kit, const PrivacyOptions& options) {
    const auto locked = [] { return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked)); };
    auto& session = kit.session();
    const bool installed = options.database && options.database().has_value();
    if (!installed || session.erasing()) return locked();
    auto disk = vault::DiskEncryption::unknown;
    if (session.data_folder()) {
        // Serves when the caller passes no Threads; it lives to the end of this block, past the
        // query that uses it.
        base::Threads own;
        base::Threads& threads = options.threads ? *options.threads : own;
        disk = vault::disk_encryption_state(session.data_folder()->path, threads, options.volume_query, options.disk_wait);
    }
    // Folder and erase state may have changed while the disk question ran, so both are checked
    // again before the sources read anything.
    if (!session.data_folder() || session.erasing()) return locked();
    SessionSources sources(kit, options);
    auto status = vault::build_privacy_status(sources, disk, &session.log());
    if (!status) return std::unexpected(ipc::privacy_status_failure(status.error()));
    return vault::privacy_status_json(*status);
}

}  // namespace orvane::lock
