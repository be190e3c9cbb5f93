// The open vault's ARK as the sync code reaches it: a step under the vault
// session's open-vault lock.
#pragma once

#include "orvane/boot/vault_session.hpp"
#include "orvane/sync/identity/ark_access.hpp"

namespace orvane::sync {

// `session` must outlive what is made from the answer.
inline WithVaultKeys with_vault_keys_of(boot::VaultSession& session) {
    return [&session](const std::function<void(const vault::Key&, const base::Uuid&)>& step) {
        return session.with_open_vault([&](const std::optional<boot::OpenedVault>& v) {
            if (!v) return false;
            step(v->ark, v->file.vault_id);
            return true;
        });
    };
}

}  // namespace orvane::sync
