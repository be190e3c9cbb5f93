// Whether a backup on its way to this computer holds sync back: a fresh,
// unused vault that a waiting cloud-drive backup may still replace must not
// be joined to the account first. The set-up asks it before it touches the
// account. Blocking file and database reads; the engine's turn.
#pragma once

#include <cstdint>

#include "orvane/base/log.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/db/database.hpp"

namespace orvane::sync {

enum class BackupGate : std::uint8_t {
    open = 0,
    // A marker whose backup is gone was just forgotten: joining goes on, a
    // new account waits for the next cycle.
    no_new_account = 1,
    waiting = 2,
};

BackupGate backup_gate(boot::VaultSession* session, const db::Database& db, const base::Logger& log = {});

}  // namespace orvane::sync
