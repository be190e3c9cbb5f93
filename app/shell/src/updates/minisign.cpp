/*
 * Reads minisign public keys and signature files and checks a file against them with libsodium.
 * The text overload of verify_minisign parses both inputs and hands the results to the overload
 * that does the cryptography. Parsing settles only layout, lengths and algorithm letters; nothing
 * in a parsed signature, its trusted comment included, is proven until verify_minisign has
 * succeeded.
 */
#include "orvane/shell/updates/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <optional>
#include <vector>

namespace orvane::shell {

namespace {

// Strict decoding: with no ignore set and no end pointer, libsodium fails on whitespace, missing
// padding or trailing characters. The text's own length is ample room, as 4 characters give at
// most 3 bytes.
std::optional<std::vector<std::uint8_t>> from_base64(std::string_view text) {
    std::vector<std::uint8_t> out(text.size());
    std::size_t len = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

// Returns views into text, which must outlive them. Blank lines are dropped only at the end:
// "a\r\n\nb\n\n" gives a, an empty line and b.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

}  // namespace

base::Result<MinisignKey, std::string> parse_minisign_key(std::string_view text) {
    // The build carries the key file itself in base64.
    std::string unwrapped;
    // A bare key is 42 bytes, exactly 56 base64 characters, so a longer single line is tried as a
    // wrapped key file. The decoded bytes are kept in unwrapped because text, and the lines cut
    // from it, then point into it.
    if (text.find('\n') == std::string_view::npos && text.size() > 56) {
        if (auto file = from_base64(text); file) {
            unwrapped.assign(file->begin(), file->end());
            if (unwrapped.starts_with(kUntrusted)) text = unwrapped;
        }
    }
    auto lines = lines_of(text);
    if (!lines.empty() && lines.front().starts_with(kUntrusted)) lines.erase(lines.begin());
    if (lines.size() != 1) return std::unexpected(std::string("the public key is not one base64 line"));
    auto bytes = from_base64(lines[0]);
    if (!bytes || bytes->size() != 42) return std::unexpected(std::string("the public key is not a minisign key"));
    if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd')
        return std::unexpected(std::string("the public key is not an Ed25519 key"));
    MinisignKey key;
    // The 42 bytes are 2 algorithm letters, 8 of key id and 32 of key.
    std::memcpy(key.key_id.data(), bytes->data() + 2, 8);
    std::memcpy(key.public_key.data(), bytes->data() + 10, 32);
    return key;
}

base::Result<MinisignSignature, std::string> parse_minisign_signature(std::string_view text) {
    auto lines = lines_of(text);
    if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted))
        return std::unexpected(std::string("the signature file is not in minisign's layout"));
    auto sig = from_base64(lines[1]);
    if (!sig || sig->size() != 74) return std::unexpected(std::string("the signature line is malformed"));
    MinisignSignature out;
    // ED means the signature covers a BLAKE2b hash of the file, Ed the file itself; the key's own
    // letters are Ed in both cases.
    if ((*sig)[0] == 'E' && (*sig)[1] == 'D') out.prehashed = true;
    else if ((*sig)[0] == 'E' && (*sig)[1] == 'd') out.prehashed = false;
    else return std::unexpected(std::string("the signature uses an unknown algorithm"));
    std::memcpy(out.key_id.data(), sig->data() + 2, 8);
    std::memcpy(out.signature.data(), sig->data() + 10, 64);
    out.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
    auto global = from_base64(lines[3]);
    if (!global || global->size() != 64) return std::unexpected(std::string("the comment signature is malformed"));
    std::memcpy(out.global_signature.data(), global->data(), 64);
    return out;
}

base::Result<void, std::string> verify_minisign(const MinisignKey& key, const MinisignSignature& s,
                                                std::span<const std::uint8_t> file) {
    // sodium_init may be called repeatedly; it returns 1 when already initialised, so only a
    // negative value is a failure.
    if (sodium_init() < 0) return std::unexpected(std::string("the crypto library could not start"));
    // The ids only pick a clearer error; the signature checks below decide.
    if (key.key_id != s.key_id) return std::unexpected(std::string("the file was signed with another key"));
    int bad = 0;
    if (s.prehashed) {
        std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
        crypto_generichash(hash.data(), hash.size(), file.data(), file.size(), nullptr, 0);
        bad = crypto_sign_verify_detached(s.signature.data(), hash.data(), hash.size(), key.public_key.data());
    } else {
        bad = crypto_sign_verify_detached(s.signature.data(), file.data(), file.size(), key.public_key.data());
    }
    if (bad) return std::unexpected(std::string("the signature does not match the file"));
    // The second signature covers the 64 signature bytes followed by the comment without its
    // prefix, which ties the comment to this file's signature.
    std::vector<std::uint8_t> signed_comment(s.signature.begin(), s.signature.end());
    signed_comment.insert(signed_comment.end(), s.trusted_comment.begin(), s.trusted_comment.end());
    if (crypto_sign_verify_detached(s.global_signature.data(), signed_comment.data(), signed_comment.size(),
                                    key.public_key.data()))
        return std::unexpected(std::string("the trusted comment's signature does not match"));
    return {};
}

base::Result<void, std::string> verify_minisign(std::string_view key_text, std::string_view signature_text,
                                                std::span<const std::uint8_t> file) {
    auto key = parse_minisign_key(key_text);
    if (!key) return std::unexpected(key.error());
    auto sig = parse_minisign_signature(signature_text);
    if (!sig) return std::unexpected(sig.error());
    return verify_minisign(*key, *sig, file);
}

}  // namespace orvane::shell
