/*
 * Gives the boot's records their outward forms: names and cause codes, debug text, sentences for
 * the user, progress as JSON, and a failure kind for an operating system error. The functions
 * share no changing state. Most are a switch over an enum with a fallback after it, and
 * boot_outcome_debug builds its text from the name functions above it.
 */
#include "orvane/boot/boot_records.hpp"

#include <cerrno>

#include "orvane/base/json/writer.hpp"

namespace orvane::boot {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new tag. The empty result is left for a value outside the enum.
std::string_view recovery_tag_name(RecoveryTag t) {
    switch (t) {
        case RecoveryTag::DeviceKeyMissing: return "DeviceKeyMissing";
        case RecoveryTag::DeviceUnavailable: return "DeviceUnavailable";
        case RecoveryTag::Denied: return "Denied";
        case RecoveryTag::CodeNotAccepted: return "CodeNotAccepted";
        case RecoveryTag::VaultDamaged: return "VaultDamaged";
        case RecoveryTag::VaultMissingDbPresent: return "VaultMissingDbPresent";
        case RecoveryTag::VaultUnreadable: return "VaultUnreadable";
        case RecoveryTag::WrongKey: return "WrongKey";
        case RecoveryTag::VaultFromNewerVersion: return "VaultFromNewerVersion";
        case RecoveryTag::DatabaseMissing: return "DatabaseMissing";
        case RecoveryTag::DatabaseFromNewerVersion: return "DatabaseFromNewerVersion";
        case RecoveryTag::OnlyBackupsFound: return "OnlyBackupsFound";
        case RecoveryTag::BackupsWithoutKeyFile: return "BackupsWithoutKeyFile";
    }
    return "";
}

std::string_view recovery_cause_code(const RecoveryReason& r) {
    switch (r.tag) {
        case RecoveryTag::DeviceKeyMissing: return "device_key_missing";
        case RecoveryTag::DeviceUnavailable: return "device_unavailable";
        case RecoveryTag::Denied: return "denied";
        case RecoveryTag::CodeNotAccepted: return "code_not_accepted";
        case RecoveryTag::VaultDamaged: return "vault_damaged";
        // The flag separates a key file that is gone altogether from one whose backup copy was
        // found. DatabaseMissing carries a flag as well but has one code for both cases.
        case RecoveryTag::VaultMissingDbPresent: return r.flag ? "vault_missing_backup_copy_found" : "vault_missing";
        case RecoveryTag::VaultUnreadable: return "vault_unreadable";
        case RecoveryTag::WrongKey: return "wrong_key";
        case RecoveryTag::VaultFromNewerVersion: return "vault_from_newer_version";
        case RecoveryTag::DatabaseMissing: return "database_missing";
        case RecoveryTag::DatabaseFromNewerVersion: return "database_from_newer_version";
        case RecoveryTag::OnlyBackupsFound: return "only_backups_found";
        case RecoveryTag::BackupsWithoutKeyFile: return "backups_without_key_file";
    }
    return "";
}

std::string_view boot_failure_kind_name(BootFailureKind k) {
    switch (k) {
        case BootFailureKind::DiskFull: return "DiskFull";
        case BootFailureKind::FileLocked: return "FileLocked";
        case BootFailureKind::NoPermission: return "NoPermission";
        case BootFailureKind::NoDeviceProtector: return "NoDeviceProtector";
        case BootFailureKind::PlatformNotSupported: return "PlatformNotSupported";
        case BootFailureKind::Conflict: return "Conflict";
        case BootFailureKind::Io: return "Io";
        case BootFailureKind::Database: return "Database";
    }
    return "";
}

std::string_view plaintext_source_name(PlaintextSource s) {
    switch (s) {
        case PlaintextSource::UnderEncryptedName: return "UnderEncryptedName";
        case PlaintextSource::InDataFolder: return "InDataFolder";
        case PlaintextSource::InRoamingFolder: return "InRoamingFolder";
    }
    return "";
}

namespace {

// A reason has a single flag whose meaning depends on the tag: backup_copy_found for
// VaultMissingDbPresent and leftover for DatabaseMissing. For other tags it isn't printed.
// DatabaseMissing with the flag set gives "DatabaseMissing { leftover: true }".
std::string reason_debug(const RecoveryReason& r) {
    std::string out(recovery_tag_name(r.tag));
    if (r.tag == RecoveryTag::VaultMissingDbPresent)
        out += r.flag ? " { backup_copy_found: true }" : " { backup_copy_found: false }";
    if (r.tag == RecoveryTag::DatabaseMissing) out += r.flag ? " { leftover: true }" : " { leftover: false }";
    return out;
}

}  // namespace

// The text doesn't follow the type names throughout: OpenUnlocked prints as "Unlocked" and
// CorruptDatabase as "Corrupt". A new outcome type needs its own overload here, or std::visit
// won't compile.
std::string boot_outcome_debug(const BootOutcome& outcome) {
    struct Visitor {
        std::string operator()(const Fresh&) const { return "Fresh"; }
        std::string operator()(const NeedsEncryptionMigration& m) const {
            return "NeedsEncryptionMigration { source: " + std::string(plaintext_source_name(m.source)) +
                   ", resume: " + (m.resume ? "true" : "false") + ", new_vault: " + (m.new_vault ? "true" : "false") +
                   " }";
        }
        std::string operator()(const OpenUnlocked&) const { return "Unlocked"; }
        std::string operator()(const NewDatabaseUnderVault&) const { return "NewDatabaseUnderVault"; }
        std::string operator()(const RestoreMissingDatabase&) const { return "RestoreMissingDatabase"; }
        std::string operator()(const CorruptDatabase&) const { return "Corrupt"; }
        std::string operator()(const NeedsRecovery& n) const { return "NeedsRecovery(" + reason_debug(n.reason) + ")"; }
        std::string operator()(const FailedStep& f) const {
            std::string out = "Failed(BootFailure { kind: ";
            out += boot_failure_kind_name(f.failure.kind);
            out += ", step: ";
            base::json::append_string(out, f.failure.step);
            return out + " })";
        }
    };
    return std::visit(Visitor{}, outcome);
}

// Describes a backup by its file name alone. The .db ending and anything from "-earlier-" on are
// cut off, and what is left must be a real calendar date of the form year-month-day to be quoted.
// Any other name, the empty one included, is described as a backup taken before an update.
std::string backup_description(std::string_view name) {
    if (name.ends_with(".db")) name.remove_suffix(3);
    if (auto at = name.find("-earlier-"); at != std::string_view::npos) name = name.substr(0, at);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length is tested first, so that positions 4 and 7 exist when they are read.
    bool is_date = name.size() == 10 && name[4] == '-' && name[7] == '-';
    for (std::size_t i = 0; is_date && i < name.size(); ++i)
        if (i != 4 && i != 7 && !digit(name[i])) is_date = false;
    if (is_date) {
        // Only digits are left at these positions, so the subtraction gives 0 to 9 ("07" becomes 0
        // * 10 + 7 = 7) and stoi on the four year digits can't throw.
        int month = (name[5] - '0') * 10 + (name[6] - '0');
        int day = (name[8] - '0') * 10 + (name[9] - '0');
        int year = std::stoi(std::string(name.substr(0, 4)));
        static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The year 1900 divides by 100 but not by 400, so its February keeps 28 days; 2000 divides
        // by 400 and gets 29.
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        // The month range is tested before the table is indexed, so month 00 or 13 stops here and
        // never reads outside the twelve entries.
        is_date = month >= 1 && month <= 12 && day >= 1 &&
                  day <= days[month - 1] + ((month == 2 && leap) ? 1 : 0);
    }
    if (is_date) return "the backup from " + std::string(name);
    return "a backup taken before an update";
}

// No value means there is nothing to tell the user, as on a plain or first start. Only the two
// restore notes use the backup's name; if it is absent, their sentence ends with "a backup taken
// before an update".
std::optional<std::string> opening_note_text(OpeningNote note, std::optional<std::string_view> backup_name) {
    const std::string described = backup_description(backup_name.value_or(""));
    switch (note) {
        case OpeningNote::Plain:
        case OpeningNote::FirstRun: return std::nullopt;
        case OpeningNote::Encrypted: return "Your tasks are now encrypted on this PC.";
        case OpeningNote::NewEmptyDatabase:
            return "Your task database was missing, so Orvane started a new, empty one. Your backups were kept.";
        case OpeningNote::RestoredMissing: return "Your task database was missing, so Orvane restored " + described + ".";
        case OpeningNote::RestoredDamaged:
            return "Your task database was damaged, so Orvane set it aside and restored " + described + ".";
        case OpeningNote::EncryptedLeftover:
            return "Orvane encrypted the older copy of your tasks. Anything you changed after that copy was made is "
                   "missing.";
    }
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for as long as the program runs. A kind
// outside the enum gives an empty text.
std::string_view boot_notice_text(BootNoticeKind kind) {
    switch (kind) {
        case BootNoticeKind::KeyFileRepaired: return "Orvane's key file was repaired from its copy.";
        case BootNoticeKind::DeviceProtectorRestored: return "This PC can open Orvane on its own again.";
        case BootNoticeKind::DeviceKeyNotKept:
            return "This PC couldn't keep Orvane's key, so you'll need your Recovery Kit code again next time.";
        case BootNoticeKind::LeftoverKept:
            return "An old, unencrypted copy of your tasks is still in Orvane's folder. Orvane left it alone.";
        case BootNoticeKind::OldFilesNotDeleted:
            return "Some old files couldn't be deleted yet. Orvane will try again next time it opens.";
        case BootNoticeKind::LeftoverInUse:
            return "Your tasks are encrypted, but another program is still using the old, unencrypted copy, so it "
                   "couldn't be deleted yet. Orvane will try again next time it opens.";
        case BootNoticeKind::UnkeyedBackupsSetAside:
            return "Orvane found backups it has no key for. It kept them in a separate folder and started new backups "
                   "for your tasks.";
        case BootNoticeKind::ChosenBackupFailed:
            return "The backup you asked to restore didn't pass Orvane's check, so your tasks were left as they were.";
    }
    return "";
}

// These strings are the values of "phase" in the progress JSON, so changing one changes what the
// receiver has to recognise.
std::string_view progress_phase_name(ProgressPhase p) {
    switch (p) {
        case ProgressPhase::moving: return "moving";
        case ProgressPhase::encrypting: return "encrypting";
        case ProgressPhase::verifying: return "verifying";
        case ProgressPhase::finishing: return "finishing";
        case ProgressPhase::upgrading: return "upgrading";
        case ProgressPhase::backing_up: return "backing_up";
        case ProgressPhase::restoring: return "restoring";
    }
    return "";
}

std::string serialize_vault_progress(const VaultProgress& p) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("phase", progress_phase_name(p.phase));
    w.member("step", p.step);
    w.member("steps", p.steps);
    // The key is written apart from its value because the value is either a number or null. It is
    // present in both cases: 40 gives "percent":40, and an unknown share gives "percent":null.
    w.key("percent");
    if (p.percent) w.integer(static_cast<unsigned>(*p.percent));
    else w.null();
    w.member("label", p.label);
    w.end_object();
    return out;
}

// Running over a quota counts as a full disk. Refused access is grouped with the busy codes as
// FileLocked, so NoPermission never comes from here. Any other code, 0 included, becomes Io.
BootFailureKind classify_os_error(int os_code) {
    switch (os_code) {
        case ENOSPC:
        case EDQUOT: return BootFailureKind::DiskFull;
        case EACCES:
        case EPERM:
        case EBUSY:
        case ETXTBSY: return BootFailureKind::FileLocked;
        default: return BootFailureKind::Io;
    }
}

BootFailureKind classify_file_error(const base::Error& error) { return classify_os_error(error.os_code); }

BootFailureKind classify_vault_file_error(const vault::VaultError& error) {
    // The OS code is read only from an Io error; other vault errors are reported as Io without
    // looking at it. An Io error carrying ENOSPC therefore becomes DiskFull.
    if (error.kind() != vault::VaultError::Kind::Io) return BootFailureKind::Io;
    return classify_os_error(error.os_code());
}

}  // namespace orvane::boot
