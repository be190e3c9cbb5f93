/*
 * Turns boot states, recovery reasons and boot failures into message ids with arguments, and those
 * into English text or JSON. A message can carry another message as an argument, so
 * write_localized_message and render_english both walk the same tree by calling themselves.
 * serialize_vault_status puts the finished English sentence and the id with its arguments side by
 * side, so a reader can use either. Nothing here keeps state between calls.
 */
#include "orvane/boot/vault_status.hpp"

#include <algorithm>
#include <limits>

#include "orvane/base/json/writer.hpp"

namespace orvane::boot {

// Keeps the arguments sorted by name, which the binary search relies on, so they should be added
// through here. A name that is already present gets the new value instead of a second entry.
// Adding "why" and then "step" gives step, why, the same as the other way round.
LocalizedMessage& LocalizedMessage::with(std::string name, MessageArg arg) {
    auto it = std::lower_bound(args.begin(), args.end(), name,
                               [](const auto& a, const std::string& n) { return a.first < n; });
    if (it != args.end() && it->first == name) it->second = std::move(arg);
    else args.emplace(it, std::move(name), std::move(arg));
    return *this;
}

void write_localized_message(const LocalizedMessage& m, std::string& out) {
    base::json::Writer w(out);
    w.begin_object();
    w.member("code", m.id);
    w.key("args");
    w.begin_object();
    for (const auto& [name, arg] : m.args) {
        w.key(name);
        if (const auto* s = std::get_if<std::string>(&arg.value)) w.string(*s);
        else if (const auto* n = std::get_if<std::int64_t>(&arg.value)) w.integer(*n);
        else {
            // The nested message is built as a complete object in its own string and inserted raw,
            // since string() would write it as quoted text. The pointer has to be non-null, which
            // nested() below ensures.
            std::string nested;
            write_localized_message(*std::get<std::shared_ptr<const LocalizedMessage>>(arg.value), nested);
            w.raw(nested);
        }
    }
    w.end_object();
    w.end_object();
}

std::string_view boot_state_name(const BootState& state) {
    // Depends on the order of the alternatives in BootState: swapping two of them would swap their
    // names here and still compile.
    switch (state.index()) {
        case 0: return "opening";
        case 1: return "unlocked";
        case 2: return "needs_recovery";
        case 3: return "corrupt";
        default: return "failed";
    }
}

namespace {

LocalizedMessage plain(std::string id) { return LocalizedMessage{std::move(id), {}}; }

// The shared pointer lets a message hold an argument of its own type, which it couldn't contain by
// value. Copies of the outer message share the nested one, and const keeps one holder from
// changing it for the others.
MessageArg nested(LocalizedMessage m) { return MessageArg{std::make_shared<const LocalizedMessage>(std::move(m))}; }

// Message arguments hold signed numbers, and a plain cast of 2^63 would come out negative. Here it
// becomes the largest signed value, while 5 stays 5.
std::int64_t capped(std::uint64_t n) {
    return n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(n);
}

}  // namespace

LocalizedMessage recovery_reason_message(const RecoveryReason& reason, std::uint64_t backups,
                                         const std::optional<std::string>& folder_name) {
    switch (reason.tag) {
        case RecoveryTag::DeviceKeyMissing: return plain("vault-reason-device-key-missing");
        case RecoveryTag::DeviceUnavailable: return plain("vault-reason-device-unavailable");
        case RecoveryTag::Denied: return plain("vault-reason-denied");
        case RecoveryTag::CodeNotAccepted: return plain("vault-reason-code-not-accepted");
        case RecoveryTag::VaultDamaged: return plain("vault-reason-vault-damaged");
        case RecoveryTag::VaultMissingDbPresent:
            return plain(reason.flag ? "vault-reason-vault-missing-backup-copy-found" : "vault-reason-vault-missing");
        case RecoveryTag::VaultUnreadable: return plain("vault-reason-vault-unreadable");
        case RecoveryTag::WrongKey: return plain("vault-reason-wrong-key");
        case RecoveryTag::VaultFromNewerVersion: return plain("vault-reason-vault-from-newer-version");
        case RecoveryTag::DatabaseMissing: {
            // The flag says a leftover exists. No backups with the flag gives the leftover-only
            // text, which takes no count; 2 backups with the flag gives the and-leftover text with
            // backups = 2; without the flag the count is passed even when it is 0.
            if (backups == 0 && reason.flag) return plain("vault-reason-database-missing-leftover-only");
            auto m = plain(backups > 0 && reason.flag ? "vault-reason-database-missing-and-leftover"
                                                      : "vault-reason-database-missing");
            m.with("backups", MessageArg{capped(backups)});
            return m;
        }
        case RecoveryTag::DatabaseFromNewerVersion: return plain("vault-reason-database-from-newer-version");
        case RecoveryTag::OnlyBackupsFound: return plain("vault-reason-only-backups-found");
        case RecoveryTag::BackupsWithoutKeyFile:
            if (folder_name) {
                auto m = plain("vault-reason-backups-without-key-file-named");
                m.with("folder", MessageArg{*folder_name});
                return m;
            }
            return plain("vault-reason-backups-without-key-file");
    }
    // Reached when the tag holds a value that has no case above. Leaving out a default label lets
    // compilers warn when a new tag isn't handled.
    return plain("vault-reason-device-key-missing");
}

std::string_view boot_failure_cause(BootFailureKind kind) {
    switch (kind) {
        case BootFailureKind::DiskFull: return "disk_full";
        case BootFailureKind::FileLocked: return "file_locked";
        // Shares its code with Io, but boot_failure_message still gives missing permission a
        // reason of its own.
        case BootFailureKind::NoPermission: return "io";
        case BootFailureKind::NoDeviceProtector: return "no_device_protector";
        case BootFailureKind::PlatformNotSupported: return "platform_not_supported";
        case BootFailureKind::Conflict: return "conflict";
        case BootFailureKind::Io: return "io";
        case BootFailureKind::Database: return "database";
    }
    return "io";
}

LocalizedMessage boot_failure_message(const BootFailure& failure) {
    if (failure.kind == BootFailureKind::PlatformNotSupported) return plain("vault-failure-platform-not-supported");
    MessageArg step{failure.step};
    // A step from the known list becomes a nested message whose selector is the step in lower case
    // with hyphens, so "Open File" would give open-file. Any other step is passed on as plain
    // text, exactly as it came. The letters are converted by ASCII arithmetic, so the locale can't
    // change a selector.
    if (std::find(std::begin(steps::known), std::end(steps::known), failure.step) != std::end(steps::known)) {
        std::string selector;
        for (char c : failure.step) {
            if (c == ' ') selector.push_back('-');
            else selector.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        }
        auto m = plain("vault-failure-step");
        m.with("step", MessageArg{selector});
        step = nested(std::move(m));
    }
    std::string why;
    switch (failure.kind) {
        case BootFailureKind::DiskFull: why = "vault-failure-why-disk-full"; break;
        case BootFailureKind::FileLocked:
            why = failure.step == steps::move_tasks ? "vault-failure-why-file-locked-move" : "vault-failure-why-file-locked";
            break;
        case BootFailureKind::NoPermission: why = "vault-failure-why-no-permission"; break;
        case BootFailureKind::NoDeviceProtector: why = "vault-failure-why-no-device-protector"; break;
        case BootFailureKind::Conflict: why = "vault-failure-why-conflict"; break;
        // Io and Database end up here with the same wording, although boot_failure_cause gives
        // them different codes.
        default: why = "vault-failure-why-io"; break;
    }
    auto reason = plain(why);
    // A refused folder replaces the reason picked above with one that names the folder. For other
    // kinds of failure refused_folder is ignored.
    if (failure.kind == BootFailureKind::NoDeviceProtector && failure.refused_folder) {
        reason = plain("vault-failure-why-key-folder-open");
        reason.with("folder", MessageArg{*failure.refused_folder});
    }
    auto m = plain("vault-failure");
    m.with("step", std::move(step));
    m.with("why", nested(std::move(reason)));
    return m;
}

// Nested messages are rendered first and passed on as finished text, so a failure's step and
// reason reach the outer sentence as plain strings. "os" is supplied at each level, whether or not
// the message uses it. Integers become doubles, which are exact up to 2^53; a count near the cap
// would be rounded.
std::string render_english(const i18n::MessageFormatter& formatter, const LocalizedMessage& message) {
    i18n::MessageArgs args;
    args.emplace_back("os", std::string("linux"));
    for (const auto& [name, arg] : message.args) {
        if (const auto* s = std::get_if<std::string>(&arg.value)) args.emplace_back(name, *s);
        else if (const auto* n = std::get_if<std::int64_t>(&arg.value)) args.emplace_back(name, static_cast<double>(*n));
        else args.emplace_back(name, render_english(formatter, *std::get<std::shared_ptr<const LocalizedMessage>>(arg.value)));
    }
    return formatter.format_message("en", message.id, args, false);
}

std::string serialize_vault_status(const VaultStatus& s) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("state", s.state);
    w.member("cause", s.cause);
    w.member("reason", s.reason);
    // The key is written even when there is no message, with null as its value, so the object
    // keeps the same keys in each state. Progress below works the same way.
    w.key("reason_code");
    if (s.reason_code) {
        std::string m;
        write_localized_message(*s.reason_code, m);
        w.raw(m);
    } else {
        w.null();
    }
    w.member("accepts_recovery_code", s.accepts_recovery_code);
    w.member("can_restore_backup", s.can_restore_backup);
    w.member("can_start_empty", s.can_start_empty);
    w.member("can_reencrypt_leftover", s.can_reencrypt_leftover);
    w.member("leftover_date", s.leftover_date);
    w.member("can_start_fresh_keep_backups", s.can_start_fresh_keep_backups);
    w.member("onedrive_warning", s.onedrive_warning);
    w.member("icloud_restore", s.icloud_restore);
    w.key("notices");
    w.begin_array();
    for (const auto& n : s.notices) w.string(n);
    w.end_array();
    w.key("progress");
    if (s.progress) w.raw(serialize_vault_progress(*s.progress));
    else w.null();
    w.end_object();
    return out;
}

}  // namespace orvane::boot
