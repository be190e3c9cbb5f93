// Replacing this vault's account recovery key: a new ARK wrapping the same
// data key, this computer's protectors and a new recovery kit for it, checked
// before vault.json changes, then saved so that nothing the program keeps
// opens with the old keys. Rotations are serialised by this object's own
// lock, taken before the open vault's, so no unlock or second rotation can
// interleave. Blocking; any thread.
#pragma once

#include <functional>
#include <mutex>

#include "orvane/base/log.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/lock/rotation/rotation.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/retired_keys.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::sync {

// What a linked computer takes over from its account.
struct AccountAdoption {
    vault::Key account_ark;  // wiped when the adoption ends, whatever its outcome
    vault::ProtectorEntry recovery_entry;
    base::Uuid vault_id;
    vault::Instant now;
    vault::Protector* bootstrap = nullptr;  // this computer's protector; required
    vault::Protector* hardware = nullptr;
    vault::KeyDeleter deleter;
};

class AccountKeys final : public lock::AccountKeyRotation {
public:
    // `stop` is asked before the save (a crash drill); none never stops.
    explicit AccountKeys(base::Logger log, std::function<bool(int step)> stop = {})
        : log_(std::move(log)), stop_(std::move(stop)) {}

    ipc::Outcome<lock::NewKit> rotate_account_keys(lock::RecoveryKit& kit, const lock::RotationOptions& options) override;
    // This vault's data key under the account's ARK, opened by this
    // computer's protectors and the account's recovery kit: after a link,
    // every computer of the account holds the same ARK.
    ipc::Outcome<void> adopt_account_keys(lock::RecoveryKit& kit, AccountAdoption adoption);

private:
    base::Logger log_;
    std::function<bool(int)> stop_;
    std::mutex key_operation_;
};

}  // namespace orvane::sync
