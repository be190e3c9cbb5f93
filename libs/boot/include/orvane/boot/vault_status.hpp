// The page-facing side of the boot: the boot state the session holds, the
// Fluent messages (with their English rendering) for recovery reasons and
// failed steps, and the VaultStatus record the page reads and hears as
// vault-state. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orvane/boot/boot_records.hpp"
#include "orvane/i18n/messages.hpp"

namespace orvane::boot {

struct LocalizedMessage;

struct MessageArg {
    std::variant<std::string, std::int64_t, std::shared_ptr<const LocalizedMessage>> value;
};

// A Fluent id with its arguments, kept in name order.
struct LocalizedMessage {
    std::string id;
    std::vector<std::pair<std::string, MessageArg>> args;

    LocalizedMessage& with(std::string name, MessageArg arg);
};

// {"code":id,"args":{...}}, nested messages in the same form.
void write_localized_message(const LocalizedMessage& message, std::string& out);

struct BootOpening {
    friend bool operator==(const BootOpening&, const BootOpening&) = default;
};
struct BootStateUnlocked {
    friend bool operator==(const BootStateUnlocked&, const BootStateUnlocked&) = default;
};
struct BootStateNeedsRecovery {
    RecoveryReason reason;
    std::uint64_t backups = 0;
    friend bool operator==(const BootStateNeedsRecovery&, const BootStateNeedsRecovery&) = default;
};
struct BootStateCorrupt {
    std::optional<std::string> cause;
    std::uint64_t backups = 0;
    friend bool operator==(const BootStateCorrupt&, const BootStateCorrupt&) = default;
};
struct BootStateFailed {
    BootFailure failure;
    friend bool operator==(const BootStateFailed&, const BootStateFailed&) = default;
};
using BootState = std::variant<BootOpening, BootStateUnlocked, BootStateNeedsRecovery, BootStateCorrupt, BootStateFailed>;

std::string_view boot_state_name(const BootState& state);

LocalizedMessage recovery_reason_message(const RecoveryReason& reason, std::uint64_t backups,
                                         const std::optional<std::string>& folder_name);
LocalizedMessage boot_failure_message(const BootFailure& failure);
std::string_view boot_failure_cause(BootFailureKind kind);
// The message in the English catalogue, with os = "windows" as the catalogue's
// own texts are written; nested messages rendered first.
std::string render_english(const i18n::MessageFormatter& formatter, const LocalizedMessage& message);

struct VaultStatus {
    std::string state;
    std::optional<std::string> cause;
    std::optional<std::string> reason;
    std::optional<LocalizedMessage> reason_code;
    bool accepts_recovery_code = false;
    bool can_restore_backup = false;
    bool can_start_empty = false;
    bool can_reencrypt_leftover = false;
    std::optional<std::string> leftover_date;
    bool can_start_fresh_keep_backups = false;
    bool onedrive_warning = false;
    std::optional<std::string> icloud_restore;
    std::vector<std::string> notices;
    std::optional<VaultProgress> progress;
};

std::string serialize_vault_status(const VaultStatus& status);

}  // namespace orvane::boot
