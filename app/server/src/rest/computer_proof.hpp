// A computer's proof that it holds the device key of the row it names: its
// Ed25519 signature, by that row's key, of its user id, its sign-in and its
// device id. Naming a row proves nothing (any sign-in of the account reads
// them all); only this does.
#pragma once

#include <string>
#include <string_view>

namespace orvane::server {

// The text signed; the client builds the same bytes.
std::string computer_proof_message(std::string_view user_id, std::string_view session, std::string_view device_id);

// Whether `signature` (standard base64) is a valid signature of the message by
// `public_key` (standard base64 of the 32-byte Ed25519 key).
bool computer_proof_verifies(std::string_view public_key, std::string_view signature, std::string_view user_id,
                             std::string_view session, std::string_view device_id);

}  // namespace orvane::server
