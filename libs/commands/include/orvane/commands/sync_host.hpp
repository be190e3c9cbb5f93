// What the sync engine asks of the application, as an interface it is given
// (the engine lives above this library), with the checks every host applies
// to a recovery entry that arrives from the account, and a recording double
// for tests. Implementations are safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/boot/icloud_offer.hpp"

namespace orvane::commands {

using SyncKey = std::array<std::uint8_t, 32>;
using SyncHostResult = base::Result<void, std::string>;

class SyncHost {
public:
    virtual ~SyncHost() = default;
    // No offer without the app's state.
    virtual boot::PendingIcloudOffer icloud_offer() = 0;
    // The open vault's id, hyphenated; none when no vault is open.
    virtual std::optional<std::string> vault_id() = 0;
    // Runs `use` with the open vault's key under the vault session's lock
    // (`use` must not take it again); false when no vault is open.
    virtual bool with_vault_key(const std::function<void(std::span<const std::uint8_t>)>& use) = 0;
    // This vault's recovery protector entry as JSON; none without one.
    virtual std::optional<std::string> recovery_entry() = 0;
    // Success, the backup failure's code, or ORVANE_LOCKED.
    virtual SyncHostResult daily_backup() = 0;
    // `key` is wiped before this returns, on every path.
    virtual SyncHostResult add_recovery_entry(SyncKey& key, std::string_view id, std::string_view entry_json) = 0;
};

inline constexpr std::string_view kBadRecoveryEntry = R"({"code":"LINK_BAD_RECOVERY_ENTRY","args":{}})";

// The vault's step that adopts a checked entry.
using AdoptRecoveryEntry =
    std::function<SyncHostResult(std::span<const std::uint8_t> key, const base::Uuid& id, std::string_view entry_json)>;

// SYNC_MALFORMED for an id that is no UUID, LINK_BAD_RECOVERY_ENTRY for an
// entry `entry_parses` refuses, ORVANE_LOCKED without the app's state
// (`adopt` empty), else what `adopt` answers. Wipes `key` on every path.
SyncHostResult add_recovery_entry_checked(SyncKey& key, std::string_view id, std::string_view entry_json,
                                          const std::function<bool(std::string_view)>& entry_parses,
                                          const AdoptRecoveryEntry& adopt);

// A host whose answers a test sets and whose calls it reads back.
class RecordingSyncHost final : public SyncHost {
public:
    boot::PendingIcloudOffer offer = boot::PendingIcloudOffer::None;
    std::optional<std::string> open_vault_id;
    std::optional<std::vector<std::uint8_t>> vault_key;
    std::optional<std::string> recovery;
    SyncHostResult backup_answer;
    SyncHostResult add_answer;
    int backups = 0;
    std::vector<std::string> added_ids;

    boot::PendingIcloudOffer icloud_offer() override { return offer; }
    std::optional<std::string> vault_id() override { return open_vault_id; }
    bool with_vault_key(const std::function<void(std::span<const std::uint8_t>)>& use) override;
    std::optional<std::string> recovery_entry() override { return recovery; }
    SyncHostResult daily_backup() override;
    SyncHostResult add_recovery_entry(SyncKey& key, std::string_view id, std::string_view entry_json) override;
};

}  // namespace orvane::commands
