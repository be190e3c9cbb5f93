/*
 * Hashes passwords with Argon2id under a fresh random salt and checks them against the encoded
 * text. Checking takes the costs from that text, so a change to the constants below applies to new
 * hashes while older ones still match.
 */
#include "auth/passwords.hpp"

#include <argon2.h>
#include <openssl/rand.h>

#include <string>

#include "orvane/base/secret.hpp"

namespace orvane::server {
namespace {

// OWASP's Argon2id baseline: 19 MiB, two passes, one lane.
constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kMemoryKiB = 19 * 1024;
constexpr std::uint32_t kLanes = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

}  // namespace

std::expected<std::string, std::string> hash_password(std::string_view password) {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, sizeof salt) != 1) return std::unexpected("no random bytes for a salt");
    std::size_t length = argon2_encodedlen(kPasses, kMemoryKiB, kLanes, kSaltBytes, kHashBytes, Argon2_id);
    std::string encoded(length, '\0');
    int rc = argon2id_hash_encoded(kPasses, kMemoryKiB, kLanes, password.data(), password.size(), salt, sizeof salt,
                                   kHashBytes, encoded.data(), encoded.size());
    if (rc != ARGON2_OK) return std::unexpected(std::string("cannot hash the password: ") + argon2_error_message(rc));
    // argon2_encodedlen counts the closing null, so the string is cut there; otherwise the null
    // would stay part of the returned text.
    encoded.resize(encoded.find('\0'));
    return encoded;
}

// False also covers an encoded text that argon2 cannot read, so a damaged hash looks like a wrong
// password.
bool password_matches(std::string_view password, const std::string& encoded) {
    return argon2id_verify(encoded.c_str(), password.data(), password.size()) == ARGON2_OK;
}

}  // namespace orvane::server
