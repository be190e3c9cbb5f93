/*
 * Makes random agent keys, hashes and compares them, checks client ids and blanks keys out of
 * text. new_agent_token puts one shared prefix in front of each key, and hide_token_words finds
 * keys by that prefix.
 */
#include "orvane/bridge/agent_token.hpp"

#include <sodium.h>

#include <array>

#include "orvane/base/random.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::bridge {

std::optional<base::SecretString> new_agent_token() {
    base::SecretBuffer bytes(32);
    // Without random bytes there is no key at all, so a caller must handle nullopt.
    if (!base::random_bytes(bytes.mutable_span())) return std::nullopt;
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out(kTokenPrefix);
    out.reserve(kTokenLength);
    const auto* b = bytes.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indexes. Ten rounds use 30 bytes and give
        // 40 characters, leaving i at 30.
        const unsigned v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
    }
    // 32 bytes leave two: three characters, no padding.
    const unsigned v = (b[i] << 16) | (b[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    // The last index holds the remaining 4 data bits and two zero bits, so 43 characters follow
    // the prefix.
    out += kAlphabet[(v >> 6) & 63];
    return base::SecretString::take(std::move(out));
}

db::TokenHash token_digest(std::string_view token) {
    return vault::sha256(vault::ByteView(reinterpret_cast<const std::uint8_t*>(token.data()), token.size()));
}

bool digests_equal(const db::TokenHash& a, const db::TokenHash& b) {
    // sodium_memcmp takes equally long wherever the digests differ, so its timing doesn't tell how
    // much matched.
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Nullopt means the id is fine; a string is the rule to show.
std::optional<std::string> check_client_id(std::string_view id) {
    bool ok = !id.empty() && id.size() <= 64;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) ok = false;
    if (ok) return std::nullopt;
    return std::string(kClientIdRule);
}

std::string hide_token_words(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0;;) {
        const auto space = text.find(' ', from);
        const auto word = text.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from);
        // The whole word goes, even with the prefix in its middle. Only spaces split words, so
        // text joined by a tab or line break is hidden too.
        out += word.find(kTokenPrefix) == std::string_view::npos ? word : std::string_view("[hidden]");
        if (space == std::string_view::npos) return out;
        out += ' ';
        from = space + 1;
    }
}

}  // namespace orvane::bridge
