// Making a verified link's keys this computer's: the vault rebuilt around
// the account's ARK, vault id and Recovery entry (so the account's Recovery
// Kit opens this computer too), the old vault's cached keys dropped, the
// identity made for the link stored as this computer's sync device keys and
// the sync records pointed at the account, and sync turned on with the local
// data queued for the first push. Blocking; a worker.
#pragma once

#include <sstream>

#include "orvane/db/database.hpp"
#include "orvane/sync/identity/account_keys.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/sync/link/new_link.hpp"

namespace orvane::sync::link {

struct LinkCompletion {
    AccountKeys& account_keys;
    lock::RecoveryKit& kit;
    SyncKeyCache& keys;
    const db::Database& db;
    std::string device_id;
    base::Logger log;
    vault::Instant now;
    vault::Protector* bootstrap = nullptr;  // this computer's protector; required
    vault::Protector* hardware = nullptr;
    vault::KeyDeleter deleter;
};

// True when sync was not on before and this link turned it on.
LinkResult<bool> complete_device_link(LinkCompletion& c, LinkedKeys linked);

}  // namespace orvane::sync::link
