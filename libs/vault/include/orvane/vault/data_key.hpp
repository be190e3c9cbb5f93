// The two-level key hierarchy: the data key (DEK) sealed under the account
// recovery key (ARK) inside the vault file, with its key check value, and the
// making of a new vault record. Pure functions; any thread.
#pragma once

#include <string>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

// vault_id|DEK_WRAP_MARKER|version
Result<std::string, VaultError> dek_context(const VaultFile& file);
// Sets wrapped_dek and dek_kcv; the record is unchanged on failure.
Result<void, VaultError> wrap_dek(VaultFile& file, const Key& ark, const Key& dek,
                                  RandomSource& rng = system_random());
// A DEK that is returned passed the seal and the key check.
Result<Key, VaultError> unwrap_dek(const VaultFile& file, const Key& ark);
bool check_dek_kcv(const VaultFile& file, const Key& candidate);
// Version 1, a random v4 id, created now, no protectors.
Result<VaultFile, VaultError> new_vault_file(const Key& ark, const Key& dek, Instant now,
                                             RandomSource& rng = system_random());

// A random version-4 UUID from `rng`.
Result<base::Uuid, CryptoError> random_uuid(RandomSource& rng = system_random());
Instant now_instant();

}  // namespace orvane::vault
