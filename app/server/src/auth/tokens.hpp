// Access tokens (HS256 JSON Web Tokens signed with OpenSSL's HMAC) and the
// random refresh tokens, which the database keeps only as SHA-256 digests.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/secret.hpp"

namespace orvane::server {

std::string base64url_encode(std::string_view bytes);
std::expected<std::string, std::string> base64url_decode(std::string_view text);

class TokenSigner {
public:
    explicit TokenSigner(base::SecretString secret) : secret_(std::move(secret)) {}

    std::string sign(const nlohmann::json& claims) const;
    // The claims of a token whose signature is ours and whose `exp`, when
    // present, lies after `now`; "expired" or "invalid" otherwise.
    std::expected<nlohmann::json, std::string> verify(std::string_view token, std::int64_t now) const;
    // Hex of a MAC under the same secret, apart from tokens by a prefix no
    // token's signing input can start with: how e-mail codes are stored.
    std::string keyed_hex(std::string_view purpose, std::string_view text) const;
    // The same MAC as base64url: what a refresh token carries to show the server made it.
    std::string keyed_tag(std::string_view purpose, std::string_view text) const;

private:
    std::string mac(std::string_view data) const;
    base::SecretString secret_;
};

// 32 random bytes, base64url: the refresh token handed to the client.
std::string random_token();
// Hex of SHA-256, the form a refresh token is stored and looked up in.
std::string sha256_hex(std::string_view text);

// A refresh token is "<sign-in id>.<secret>.<tag>", so the sign-in is found by its id and the secret
// checked against its one live token, whatever the sign-in's age. The tag, a MAC of the id and the
// secret under the server's key, tells a token the server gave out (a used one, shown again) from a
// made-up one without a row: only the first may end the sign-in. Tokens made before tokens carried
// a tag are "<sign-in id>.<secret>", and before that the secret alone (`sign_in` empty, its digest
// tells the sign-in); neither shows it was given out.
struct RefreshToken {
    std::string sign_in;
    std::string digest_hex;  // SHA-256 of the secret
    bool given = false;      // its tag is ours
};
RefreshToken read_refresh_token(const TokenSigner& signer, std::string_view token);
std::string refresh_token_text(const TokenSigner& signer, std::string_view sign_in, std::string_view secret);

}  // namespace orvane::server
