// The proof a computer sends with its own row: its device key's signature of
// its user id, the sign-in its access token names and its device id. The
// server binds the sign-in to the row as proven only with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/vault/identity.hpp"

namespace orvane::sync {

// None when the token names no sign-in (one the server did not issue).
std::optional<std::string> computer_proof(const vault::Identity& device, std::string_view access_token,
                                          std::string_view user_id, std::string_view device_id);

// The same binding signed with the key the account key derives, which a
// computer opened with the Recovery Kit proves itself with, and that key's
// public half as the account row carries it.
std::optional<std::string> kit_proof(const vault::KitSigner& kit, std::string_view access_token,
                                     std::string_view user_id, std::string_view device_id);
std::string kit_public_key(const vault::KitSigner& kit);

}  // namespace orvane::sync
