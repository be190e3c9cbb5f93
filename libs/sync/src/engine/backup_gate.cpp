#include "orvane/sync/engine/backup_gate.hpp"

#include "orvane/boot/icloud_offer.hpp"

namespace orvane::sync {
namespace {

// Unknown counts as in use: a vault that may hold the user's work is never
// held back for a backup that would replace it.
bool database_unused(const db::Database& db) {
    auto holds = db.holds_user_data();
    if (!holds || *holds) return false;
    auto settings = db.load_settings();
    return settings && settings->app_lock == "off";
}

}  // namespace

BackupGate backup_gate(boot::VaultSession* session, const db::Database& db, const base::Logger& log) {
    if (!session) return BackupGate::open;
    const auto& folder = session->data_folder();
    if (!folder || !boot::icloud_offer_waiting(folder->path)) return BackupGate::open;
    switch (boot::pending_icloud_offer(*session, database_unused(db))) {
        case boot::PendingIcloudOffer::None: return BackupGate::open;
        case boot::PendingIcloudOffer::Waiting: return BackupGate::waiting;
        case boot::PendingIcloudOffer::Stale: break;
    }
    boot::settle_icloud_offer(folder->path, log);
    return BackupGate::no_new_account;
}

}  // namespace orvane::sync
