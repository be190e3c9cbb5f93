// What an export is sealed to: the user's passphrase, checked against the
// length and variety rules, or the account's export identity derived from
// the open vault's recovery key; and the identities (current, then those of
// earlier keys) that open files made for the account. Any thread; the
// caller holds the vault session's lock around the session it passes.
#pragma once

#include <string_view>
#include <vector>

#include "orvane/archive/export_file.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/vault/rotation.hpp"

namespace orvane::archive {

inline constexpr std::size_t passphrase_min_chars = 12;
inline constexpr std::size_t passphrase_max_chars = 1024;
inline constexpr std::size_t passphrase_min_distinct = 5;

// Characters are Unicode scalars of the text as typed.
base::Result<void, ipc::ErrorText> check_export_passphrase(std::string_view passphrase);

base::SecretBuffer export_identity_from_key(const vault::Key& export_key);

// Empty when no vault is open.
std::vector<base::SecretBuffer> export_identities(const vault::VaultSession* session, const base::Logger& log);

// "passphrase" or "recovery_kit", byte for byte. The passphrase is taken
// and wiped whatever the outcome.
base::Result<ExportRecipient, ipc::ErrorText> choose_export_protection(std::string_view word,
                                                                       base::SecretString passphrase,
                                                                       const vault::VaultSession* session);

}  // namespace orvane::archive
