// The privacy panel's one read: how the tasks are protected on this
// computer, gathered from the vault session, the kit, the database and the
// data folder. Changes nothing. Blocking (the database, the folder, the
// disk encryption probe's wait of up to 3 s); any thread.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "orvane/base/threads.hpp"
#include "orvane/db/database.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/vault/privacy_status.hpp"

namespace orvane::lock {

struct PrivacyOptions {
    // The database of this run, once opened.
    std::function<std::optional<db::Database>()> database;
    // The first column of PRAGMA cipher_version on a pooled connection;
    // none when it cannot be read.
    std::function<std::optional<std::string>()> cipher_version;
    // The app lock is on.
    std::function<bool()> app_lock_on;
    // Today's local date; the system zone's when empty.
    std::function<std::chrono::year_month_day()> today;
    vault::VolumeEncryptionQuery volume_query = vault::linux_volume_encryption;
    std::chrono::milliseconds disk_wait = std::chrono::seconds(3);
    // Where the disk query runs. None: a group of the call's own, so the
    // call waits for a late answer too.
    base::Threads* threads = nullptr;
};

// The PrivacyStatus JSON, or ORVANE_LOCKED (or the kit status's error).
ipc::Outcome<std::string> privacy_status(const RecoveryKit& kit, const PrivacyOptions& options);

}  // namespace orvane::lock
