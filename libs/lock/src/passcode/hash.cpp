/*
 * Turns a passcode into an Argon2id text of the form "$type$v=..$m=..,t=..,p=..$salt$hash" and
 * checks typed text against such a text. The stored text carries its own costs, salt and version,
 * so passcode_matches parses it strictly, repeats the hash with those values and compares. Text
 * that cannot be parsed gives a plain false, just like a wrong passcode, while hash_passcode
 * reports failures as an error.
 */
#include <argon2.h>
#include <sodium.h>

#include <array>
#include <charconv>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/lock/passcode/passcode.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::lock {

namespace {

// Empty parts are kept, and empty text gives one empty part. The leading "$" of a stored hash
// therefore makes parts[0] empty, which parse_phc requires.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Takes plain decimal digits only: "", "07", "+7", "7x" and values above 4294967295 are refused.
std::optional<std::uint32_t> number(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::vector<std::uint8_t>> unpadded_base64(std::string_view text) {
    if (text.find('=') != std::string_view::npos) return std::nullopt;
    // The size is an upper bound: 22 characters give 22 * 3 / 4 + 3 = 19 bytes, of which decoding
    // fills 16 and the resize drops the rest.
    std::vector<std::uint8_t> out(text.size() * 3 / 4 + 3);
    std::size_t len = 0;
    // With a null end pointer, sodium fails on a character it cannot decode instead of stopping
    // there and reporting success.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

struct Phc {
    argon2_type type = Argon2_id;
    // Stays in force when the text has no "v=" part.
    std::uint32_t version = ARGON2_VERSION_13;
    std::uint32_t memory = 0, passes = 0, lanes = 0;
    std::vector<std::uint8_t> data, salt, hash;
};

// `next` walks over the optional version, the costs, the salt and the optional hash, and any part
// left over is refused. The costs m, t and p may come in any order but must each appear exactly
// once: a repeat fails its `!m`, `!t` or `!p` test and ends in the final refusal. A keyid is
// checked for valid base64 and then dropped.
std::optional<Phc> parse_phc(std::string_view text) {
    auto parts = split(text, '$');
    if (parts.size() < 4 || !parts[0].empty()) return std::nullopt;
    Phc phc;
    if (parts[1] == "argon2id") phc.type = Argon2_id;
    else if (parts[1] == "argon2i") phc.type = Argon2_i;
    else if (parts[1] == "argon2d") phc.type = Argon2_d;
    else return std::nullopt;
    std::size_t next = 2;
    if (parts[next].starts_with("v=")) {
        auto v = number(parts[next].substr(2));
        if (!v || (*v != 19 && *v != 16)) return std::nullopt;
        phc.version = *v;
        ++next;
    }
    if (next >= parts.size()) return std::nullopt;
    bool m = false, t = false, p = false;
    for (auto param : split(parts[next], ',')) {
        auto eq = param.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        auto key = param.substr(0, eq);
        auto value = param.substr(eq + 1);
        if (key == "m" && !m) { auto n = number(value); if (!n) return std::nullopt; phc.memory = *n; m = true; }
        else if (key == "t" && !t) { auto n = number(value); if (!n) return std::nullopt; phc.passes = *n; t = true; }
        else if (key == "p" && !p) { auto n = number(value); if (!n) return std::nullopt; phc.lanes = *n; p = true; }
        else if (key == "keyid") { if (!unpadded_base64(value)) return std::nullopt; }
        else if (key == "data") { auto d = unpadded_base64(value); if (!d) return std::nullopt; phc.data = std::move(*d); }
        else return std::nullopt;
    }
    if (!m || !t || !p) return std::nullopt;
    // A stored string may not make a check cost more than the program's own
    // hash does: larger costs would hold the check for minutes or gigabytes.
    const auto most = HashCost::production();
    // Values that are too low pass here; argon2_ctx refuses them later, for instance zero passes,
    // and the check then gives false.
    if (phc.memory > most.memory_kib || phc.passes > most.passes || phc.lanes > most.lanes) return std::nullopt;
    ++next;
    if (next >= parts.size()) return std::nullopt;
    auto salt = unpadded_base64(parts[next]);
    if (!salt) return std::nullopt;
    phc.salt = std::move(*salt);
    ++next;
    if (next < parts.size()) {
        auto hash = unpadded_base64(parts[next]);
        if (!hash) return std::nullopt;
        phc.hash = std::move(*hash);
        ++next;
    }
    if (next != parts.size()) return std::nullopt;
    return phc;
}

}  // namespace

ipc::Outcome<std::string> hash_passcode(std::string_view passcode, HashCost cost) {
    auto failed = [] { return std::unexpected(ipc::Failure::coded("PASSCODE_NOT_SAVED")); };
    std::array<std::uint8_t, 16> salt{};
    if (!vault::system_random().fill(salt)) return failed();
    constexpr std::size_t hash_len = 32;
    std::string encoded(argon2_encodedlen(cost.passes, cost.memory_kib, cost.lanes, salt.size(), hash_len, Argon2_id), '\0');
    int rc = argon2_hash(cost.passes, cost.memory_kib, cost.lanes, passcode.data(), passcode.size(), salt.data(),
                         salt.size(), nullptr, hash_len, encoded.data(), encoded.size(), Argon2_id, ARGON2_VERSION_13);
    base::secure_wipe(salt.data(), salt.size());
    if (rc != ARGON2_OK) return failed();
    // argon2_encodedlen counts the ending zero byte, so the text is cut at the first one.
    encoded.resize(encoded.find('\0'));
    return encoded;
}

bool passcode_matches(std::string_view phc_text, std::string_view typed) {
    auto phc = parse_phc(phc_text);
    if (!phc) return false;
    // A string without a hash stands for the usual 32 bytes, which then
    // never compare equal to an empty stored value.
    const std::size_t out_len = phc->hash.empty() ? 32 : phc->hash.size();
    // The length comes from the stored text, so it is bounded before a buffer is made or any
    // hashing starts.
    if (out_len < 10 || out_len > 64) return false;
    base::SecretBuffer out(out_len);
    // Argon2's context wants a non-const password pointer, so it gets a copy, which is wiped right
    // after the call.
    std::string pwd(typed);
    argon2_context ctx{};
    ctx.out = out.data();
    ctx.outlen = std::uint32_t(out_len);
    ctx.pwd = reinterpret_cast<std::uint8_t*>(pwd.data());
    ctx.pwdlen = std::uint32_t(pwd.size());
    ctx.salt = phc->salt.data();
    ctx.saltlen = std::uint32_t(phc->salt.size());
    ctx.ad = phc->data.empty() ? nullptr : phc->data.data();
    ctx.adlen = std::uint32_t(phc->data.size());
    ctx.t_cost = phc->passes;
    ctx.m_cost = phc->memory;
    ctx.lanes = phc->lanes;
    // The lane count changes the hash itself; the thread count only sets how many lanes run at
    // once.
    ctx.threads = phc->lanes;
    // Versions 16 and 19 give different hashes for the same input, so the stored one has to be
    // used.
    ctx.version = phc->version;
    ctx.flags = ARGON2_DEFAULT_FLAGS;
    int rc = argon2_ctx(&ctx, phc->type);
    base::secure_wipe(pwd);
    if (rc != ARGON2_OK || phc->hash.empty()) return false;
    return base::constant_time_equal(out.span(), std::span<const std::uint8_t>(phc->hash));
}

}  // namespace orvane::lock
