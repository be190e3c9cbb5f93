/*
 * Gathers how a vault is protected into one PrivacyStatus and writes it as a JSON object. The disk
 * answer is found apart from the rest: disk_encryption_state runs a query, with the signature
 * linux_volume_encryption has, on another thread under a time limit, and the caller passes the
 * result to build_privacy_status. That method reads the other facts from PrivacySources and
 * returns an error only when the vault doesn't open or the recovery kit status can't be read.
 * privacy_status_json then turns absent values into null.
 */
#include "orvane/base/json/writer.hpp"
#include "orvane/vault/privacy_status.hpp"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <thread>

#include "orvane/base/log.hpp"
#include "orvane/vault/rotation.hpp"

namespace orvane::vault {

namespace fs = std::filesystem;

namespace {

std::string date_text(std::chrono::year_month_day d) {
    // A date with a four-digit year, such as 2024-03-07, needs 11 bytes with its terminator.
    // snprintf would cut longer text rather than overrun the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return buf;
}

bool has_kind(const VaultFile& f, const ProtectorKind& k) {
    for (const auto& e : f.protectors)
        if (e.kind == k) return true;
    return false;
}

// Follows a block device's device-mapper slaves looking for a dm-crypt layer.
std::optional<bool> crypt_below(const fs::path& sys_block, int depth) {
    // Depths 0 to 8 are looked at. The limit ends the recursion in a very deep stack, which then
    // counts as having no dm-crypt layer.
    if (depth > 8) return false;
    std::ifstream uuid(sys_block / "dm" / "uuid");
    if (uuid) {
        std::string text;
        std::getline(uuid, text);
        // The kernel's uuid for a dm-crypt device starts with this prefix. With LVM on top of LUKS
        // the first uuid starts with LVM- instead, and the match comes one level down, through
        // slaves.
        if (text.starts_with("CRYPT-")) return true;
    }
    std::error_code ec;
    const fs::path slaves = sys_block / "slaves";
    if (!fs::exists(slaves, ec)) return false;
    for (const auto& entry : fs::directory_iterator(slaves, ec)) {
        // The entries in slaves are symbolic links. canonical turns each into the device's own
        // directory, where its dm and slaves folders lie.
        auto below = crypt_below(fs::canonical(entry.path(), ec), depth + 1);
        if (below && *below) return true;
    }
    if (ec) return std::nullopt;
    return false;
}

}  // namespace

// Answers in the numbers disk_encryption_state understands: 1 when a dm-crypt layer was found, 2
// when none was, and nothing when the folder or its block device can't be looked up.
std::optional<std::uint32_t> linux_volume_encryption(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
    char dev[64];
    // The kernel links each block device here by major and minor number, such as 253:1. A folder
    // on a file system without a block device, such as tmpfs, has no link, so canonical fails and
    // the answer stays empty.
    std::snprintf(dev, sizeof dev, "/sys/dev/block/%u:%u", major(st.st_dev), minor(st.st_dev));
    std::error_code ec;
    fs::path sys = fs::canonical(dev, ec);
    if (ec) return std::nullopt;
    auto found = crypt_below(sys, 0);
    if (!found) return std::nullopt;
    return *found ? 1u : 2u;
}

DiskEncryption disk_encryption_state(const fs::path& data_folder, base::Threads& threads, VolumeEncryptionQuery query,
                                     std::chrono::milliseconds wait) {
    // The thread may still be running when this call has given up, so it shares ownership of the
    // promise and holds its own copies of the query and the folder. A future taken from a promise,
    // unlike one from std::async, doesn't wait in its destructor, so the time limit holds.
    auto promise = std::make_shared<std::promise<std::optional<std::uint32_t>>>();
    auto answer = promise->get_future();
    const bool started = threads.start("bitlocker-state", [promise, query = std::move(query), data_folder] {
        promise->set_value(query(data_folder));
    });
    if (!started) return DiskEncryption::unknown;
    if (answer.wait_for(wait) != std::future_status::ready) return DiskEncryption::unknown;  // a late answer is dropped
    auto value = answer.get();
    // An empty optional equals no number, so a query without an answer fails both tests and ends
    // as unknown, as does any number but 1 and 2.
    if (value == 1u) return DiskEncryption::on;
    if (value == 2u) return DiskEncryption::off;
    return DiskEncryption::unknown;
}

// Only the vault and the recovery kit can end the build early. The other sources fall back to an
// unset or default field, so one that fails doesn't hide the rest. log may be null.
Result<PrivacyStatus, PrivacyStatusError> build_privacy_status(PrivacySources& src, DiskEncryption disk,
                                                               const base::Logger* log) {
    auto vault = src.open_vault();
    if (!vault) return std::unexpected(PrivacyStatusError::locked());
    PrivacyStatus s;
    auto kit = src.recovery_kit_status();
    if (!kit) return std::unexpected(PrivacyStatusError::recovery_kit(kit.error()));
    s.recovery_kit = std::move(*kit);

    bool boot = has_kind(vault->file, vault->bootstrap_kind);
    // hardware_kind is tested before it is dereferenced. Knowing a kind isn't enough for either
    // flag: the vault file must also hold an entry of that kind.
    bool hw = vault->hardware_kind && has_kind(vault->file, *vault->hardware_kind);
    if (boot && hw) s.device_protection = "both";
    else if (hw) s.device_protection = std::string(vault->hardware_kind->text());
    else if (boot) s.device_protection = std::string(vault->bootstrap_kind.text());
    else s.device_protection = "none";
    s.tpm_proven = vault->tpm_proven;
    // One reading of the clock is taken here for the cooldown; the backup dates below are compared
    // with today() instead.
    Instant now = src.now();
    // The stored text is parsed and formatted anew, so a value that isn't a string or isn't a
    // valid time leaves keys_rotated_at unset instead of being passed on raw.
    if (auto it = vault->file.extra.find("keys_rotated_at"); it != vault->file.extra.end() && it->second.is_string())
        if (auto at = parse_rfc3339(it->second.get_ref<const std::string&>())) s.keys_rotated_at = format_stored_instant(*at);
    if (auto end = rotation_cooldown_end(vault->file.extra, now, kRotationCooldownSeconds))
        s.rotate_after = format_stored_instant(*end);

    s.cipher_version = src.cipher_version();
    auto reminders = src.private_reminders();
    // A missing answer is reported as off, not as an error.
    s.private_reminders = reminders && *reminders;
    if (auto dates = src.backup_dates(); !dates) {
        if (log) log->warn("the backups could not be listed", {{"kind", dates.error().text()}});
    } else {
        s.backup_count = dates->size();
        // Dates after today are kept apart from the rest. With today 10 May and backups of 3 May,
        // 8 May and 2 June, past ends as 8 May and is reported, while backup_count is still 3. A
        // later date is shown only when no backup is dated today or before.
        std::optional<std::chrono::year_month_day> past, future;
        const auto today = src.today();
        for (const auto& d : *dates) {
            if (d <= today) {
                if (!past || d > *past) past = d;
            } else if (!future || d > *future) {
                future = d;
            }
        }
        if (past) s.last_backup = date_text(*past);
        else if (future) s.last_backup = date_text(*future);
    }
    s.onedrive_warning = src.onedrive_warning();
    s.app_lock = src.app_lock();
    s.backup_problem = src.backup_problem();
    s.integrity = src.integrity();
    s.restore_requested = src.restore_requested();
    s.plaintext_leftover = src.plaintext_leftover();
    s.old_backups_set_aside = src.old_backups_set_aside();
    s.disk_encryption = disk;
    return s;
}

std::string privacy_status_json(const PrivacyStatus& s) {
    std::string out = "{";
    // Until the first key is written, out holds just the opening brace, so its size tells whether
    // a comma is due. Each call must be followed by exactly one value, or the object is malformed.
    auto key = [&](std::string_view k) {
        if (out.size() > 1) out += ',';
        base::json::append_string(out, k);
        out += ':';
    };
    auto text = [&](std::string_view k, const std::optional<std::string>& v) {
        key(k);
        if (v) base::json::append_string(out, *v);
        else out += "null";
    };
    auto flag = [&](std::string_view k, bool v) {
        key(k);
        out += v ? "true" : "false";
    };
    flag("encrypted", true);
    text("cipher", "SQLCipher 4 (AES-256)");
    text("cipher_version", s.cipher_version);
    text("device_protection", s.device_protection);
    flag("tpm_proven", s.tpm_proven);
    key("recovery_kit");
    // recovery_kit is JSON already and goes in without escaping, so it must hold one well-formed
    // value. Passing it through text would turn the object into a quoted string.
    out += s.recovery_kit.empty() ? "{}" : s.recovery_kit;
    text("disk_encryption", std::string(s.disk_encryption == DiskEncryption::on    ? "on"
                                        : s.disk_encryption == DiskEncryption::off ? "off"
                                                                                   : "unknown"));
    text("last_backup", s.last_backup);
    key("backup_count");
    out += std::to_string(s.backup_count);
    flag("onedrive_warning", s.onedrive_warning);
    flag("private_reminders", s.private_reminders);
    flag("app_lock", s.app_lock);
    text("keys_rotated_at", s.keys_rotated_at);
    text("rotate_after", s.rotate_after);
    key("backup_problem");
    if (s.backup_problem) {
        // The inner object is written by hand, because key would see that out is longer than one
        // character and put a comma before the first name.
        out += "{\"at\":";
        base::json::append_string(out, s.backup_problem->at);
        out += ",\"kind\":";
        base::json::append_string(out, s.backup_problem->kind);
        out += "}";
    } else {
        out += "null";
    }
    text("integrity", s.integrity);
    flag("restore_requested", s.restore_requested);
    flag("plaintext_leftover", s.plaintext_leftover);
    flag("old_backups_set_aside", s.old_backups_set_aside);
    return out + "}";
}

}  // namespace orvane::vault
