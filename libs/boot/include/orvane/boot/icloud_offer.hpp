// A backup offered from a cloud drive: the marker icloud-offer.json and the
// folder backups-icloud, which this program only finds; putting the offered
// backup in place of an unused vault (moving the vault aside with retries and
// a roll-back), forgetting an offer, and icloud-copies.json. On Linux no such
// drive is detected, so nothing here runs unless those files appear.
// Blocking file work; the boot thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/boot/boot_records.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/db/database.hpp"

namespace orvane::boot {

// icloud-offer.json: `ready` is the two texts that describe the backup.
struct IcloudOffer {
    std::optional<IcloudRestore> ready;
    bool downloading = false;
    std::int64_t empty = 0;
    std::optional<std::string> since;
};
// Unknown keys are ignored; a repeated key or a wrong type is unreadable.
std::optional<IcloudOffer> parse_icloud_offer(std::string_view text);

struct IcloudCopies {
    std::optional<std::string> machine;
    std::vector<std::string> folders;
    bool flat_checked = false;
    std::optional<std::pair<std::string, std::string>> flat;  // key, until
    friend bool operator==(const IcloudCopies&, const IcloudCopies&) = default;
};
std::optional<IcloudCopies> parse_icloud_copies(std::string_view text);
std::string serialize_icloud_copies(const IcloudCopies& copies);

bool icloud_offer_waiting(const fs::path& data_folder);
// The ready description, when the marker reads, has one and backups-icloud
// is a real folder.
std::optional<IcloudRestore> read_icloud_offer(const fs::path& data_folder);
// Removes backups-icloud, then the marker; a folder that stays keeps the marker.
void settle_icloud_offer(const fs::path& data_folder, const base::Logger& log = {});

Result<IcloudRestore, BootFailure> adopt_icloud_backup(const DataFolder& folder, const base::Clock& clock,
                                                       const base::Logger& log = {});

enum class PendingIcloudOffer : std::uint8_t { None, Stale, Waiting };
// `database_unused`: no user data and the app lock off (false when unknown).
PendingIcloudOffer pending_icloud_offer(VaultSession& session, bool database_unused);

}  // namespace orvane::boot
