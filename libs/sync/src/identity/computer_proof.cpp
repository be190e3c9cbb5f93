/*
 * Signs a statement that ties a user, a sign-in and a device id together, either with the
 * computer's own identity or with the kit signer. Both proofs take the session id from the access
 * token and sign the same text, so they differ only in the key. Without a readable session id
 * there is no proof.
 */
#include "orvane/sync/identity/computer_proof.hpp"

#include <nlohmann/json.hpp>

namespace orvane::sync {
namespace {

// The sign-in an access token was issued for: its payload's `session_id`.
std::optional<std::string> session_of(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // The payload lies between the two dots: in "aaa.bbb.ccc" they are at 3 and 7, so substr(4, 3)
    // gives "bbb".
    auto payload = vault::base64url_decode(token.substr(first + 1, second - first - 1));
    if (!payload) return std::nullopt;
    auto claims = nlohmann::json::parse(vault::as_text(*payload), nullptr, false);
    // is_object comes first because value() throws on other JSON types, including the discarded
    // value that a failed parse gives.
    if (!claims.is_object() || !claims.value("session_id", nlohmann::json()).is_string()) return std::nullopt;
    auto session = claims["session_id"].get<std::string>();
    if (session.empty()) return std::nullopt;
    return session;
}

// User "u", session "s" and device "d" give the title line followed by "u", "s" and "d" on lines
// of their own. The signature covers these exact bytes, so order and separators are part of the
// format.
std::string binding(std::string_view user_id, std::string_view session, std::string_view device_id) {
    std::string message = "orvane computer proof 1";
    for (std::string_view part : {user_id, session, device_id}) {
        message += '\n';
        message += part;
    }
    return message;
}

}  // namespace

std::optional<std::string> computer_proof(const vault::Identity& device, std::string_view access_token,
                                          std::string_view user_id, std::string_view device_id) {
    auto session = session_of(access_token);
    if (!session) return std::nullopt;
    return vault::base64_encode(vault::ed25519_sign(device, vault::as_bytes(binding(user_id, *session, device_id))));
}

std::optional<std::string> kit_proof(const vault::KitSigner& kit, std::string_view access_token,
                                     std::string_view user_id, std::string_view device_id) {
    auto session = session_of(access_token);
    if (!session) return std::nullopt;
    return vault::base64_encode(vault::ed25519_sign(kit, vault::as_bytes(binding(user_id, *session, device_id))));
}

std::string kit_public_key(const vault::KitSigner& kit) { return vault::base64_encode(kit.pub); }

}  // namespace orvane::sync
