/*
 * Checks an Ed25519 signature over a caller's identity: key and signature are decoded from base64
 * to exact lengths, the signed text is rebuilt from the values passed in, and OpenSSL tests one
 * against the other. A failure in decoding, key setup or verification comes out as plain false, so
 * callers cannot tell the causes apart.
 */
#include "rest/computer_proof.hpp"

#include <memory>
#include <optional>
#include <vector>

#include <openssl/evp.h>

namespace orvane::server {
namespace {

// Strict standard base64 of exactly `size` bytes.
std::optional<std::vector<unsigned char>> decode_exact(std::string_view text, std::size_t size) {
    // Four characters carry three bytes, rounded up: 32 bytes take 44 characters, 64 take 88.
    const std::size_t padded = (size + 2) / 3 * 4;
    if (text.size() != padded) return std::nullopt;
    std::vector<unsigned char> out(padded / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock writes zero bytes for padding, so 44 characters fill 33 bytes for a 32-byte
    // key. The padding and the surplus bytes are checked before the cut to `size`.
    const std::size_t pad = (size % 3 == 0) ? 0 : 3 - size % 3;
    for (std::size_t i = 0; i < pad; ++i)
        if (text[text.size() - 1 - i] != '=') return std::nullopt;
    for (std::size_t i = size; i < out.size(); ++i)
        if (out[i] != 0) return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace

std::string computer_proof_message(std::string_view user_id, std::string_view session, std::string_view device_id) {
    std::string m = "orvane computer proof 1";
    for (auto part : {user_id, session, device_id}) {
        m += '\n';
        m += part;
    }
    return m;
}

bool computer_proof_verifies(std::string_view public_key, std::string_view signature, std::string_view user_id,
                             std::string_view session, std::string_view device_id) {
    auto key = decode_exact(public_key, 32);
    auto sig = decode_exact(signature, 64);
    if (!key || !sig) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()), &EVP_PKEY_free);
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, so that argument stays null.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    const std::string message = computer_proof_message(user_id, session, device_id);
    return EVP_DigestVerify(ctx.get(), sig->data(), sig->size(), reinterpret_cast<const unsigned char*>(message.data()),
                            message.size()) == 1;
}

}  // namespace orvane::server
