/*
 * Keeps one sign-in proof per email address in a secret store, under a name made from a hash so
 * the address itself doesn't show. In a sandbox or without a store, reads find nothing and writes
 * report success without saving.
 */
#include "orvane/sync/sign_in_proof.hpp"

#include <sodium.h>

#include <array>

#include "orvane/base/hex.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::sync {

// Trims and lowercases ASCII letters before hashing, so spacing and case lead to the same entry;
// other letters stay as typed. The 16 hash bytes become 32 hex digits after the prefix, which
// remove_all relies on to find the entries.
std::string SignInProofs::entry_name(std::string_view email) {
    std::string address(base::trim_white_space(email));
    for (char& c : address)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::array<unsigned char, 16> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(address.data()),
                       address.size(), nullptr, 0);
    return std::string(kSignInProofPrefix) + base::lower_hex(hash);
}

std::optional<base::SecretString> SignInProofs::read(std::string_view email) const {
    if (sandbox_ || !store_) return std::nullopt;
    auto got = store_->read(entry_name(email));
    // A failed read, a missing entry and an empty one all look the same to the caller: no proof.
    if (!got || !*got || (*got)->empty()) return std::nullopt;
    return std::move(**got);
}

std::expected<void, std::string> SignInProofs::write(std::string_view email, std::string_view token) const {
    if (sandbox_ || !store_) return {};
    auto written = store_->write(entry_name(email), token);
    if (!written) return std::unexpected(written.error().message);
    return {};
}

void SignInProofs::remove(std::string_view email) const {
    if (sandbox_ || !store_) return;
    (void)store_->remove(entry_name(email));
}

std::size_t SignInProofs::remove_all() const {
    if (sandbox_ || !store_) return 0;
    return store_->remove_starting(kSignInProofPrefix);
}

}  // namespace orvane::sync
