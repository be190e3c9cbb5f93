// Checking a release against the build's minisign public key: the key and
// signature files as the minisign tool writes them, Ed25519 over the file
// (or over its BLAKE2b-512 hash, the tool's default), and the signature of
// the trusted comment. Pure; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::shell {

struct MinisignKey {
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 32> public_key{};
};

struct MinisignSignature {
    bool prehashed = true;  // "ED": the signature covers the BLAKE2b-512 hash
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 64> signature{};
    std::string trusted_comment;
    std::array<std::uint8_t, 64> global_signature{};
};

// The key file's text (comment line optional), its bare base64 line, or
// the whole file in base64 (as the build carries it).
base::Result<MinisignKey, std::string> parse_minisign_key(std::string_view text);
base::Result<MinisignSignature, std::string> parse_minisign_signature(std::string_view text);

// Nothing, or why the file is not the one the key signed.
base::Result<void, std::string> verify_minisign(const MinisignKey& key, const MinisignSignature& signature,
                                                std::span<const std::uint8_t> file);
base::Result<void, std::string> verify_minisign(std::string_view key_text, std::string_view signature_text,
                                                std::span<const std::uint8_t> file);

}  // namespace orvane::shell
