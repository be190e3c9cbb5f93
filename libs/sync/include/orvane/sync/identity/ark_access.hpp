// The sync code's one way to the account recovery key: a step run on the
// open vault's ARK under the vault's lock, or nothing when no vault is open.
// The key never leaves the step. Any thread; the step runs on the caller's.
#pragma once

#include <functional>
#include <utility>

#include "orvane/base/uuid.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::sync {

// The application's `with_vault_keys`: false when no vault is open.
using WithVaultKeys =
    std::function<bool(const std::function<void(const vault::Key& ark, const base::Uuid& vault_id)>&)>;

class ArkAccess {
public:
    explicit ArkAccess(WithVaultKeys with_vault_keys) : with_vault_keys_(std::move(with_vault_keys)) {}

    bool ark_available() const {
        return with_vault_keys_ && with_vault_keys_([](const vault::Key&, const base::Uuid&) {});
    }
    // Whether `step` ran.
    bool with_ark(const std::function<void(const vault::Key& ark)>& step) const {
        return with_vault_keys_ && with_vault_keys_([&](const vault::Key& ark, const base::Uuid&) { step(ark); });
    }

private:
    WithVaultKeys with_vault_keys_;
};

}  // namespace orvane::sync
