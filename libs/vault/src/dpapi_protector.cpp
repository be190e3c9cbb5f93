/*
 * Wraps and unwraps the ark through a platform protection layer, and turns its numeric status
 * codes into ProtectorError values. The text built from the context and the protector's kind is
 * passed as entropy in both directions, so unwrapping needs the same context that wrapping had.
 */
#include "orvane/vault/dpapi_protector.hpp"

#include <cstring>

#include "orvane/platform/protector_status.hpp"

namespace orvane::vault {

namespace st = platform::status;

namespace {
bool key_gone(std::uint32_t h) {
    return h == st::NTE_BAD_KEYSET || h == st::NTE_BAD_KEY || h == st::NTE_BAD_KEY_STATE || h == st::NTE_NO_KEY ||
           h == st::NTE_KEYSET_NOT_DEF || h == st::ERROR_FILE_NOT_FOUND;
}
// Lengths are compared with >=, so the longest one let through is 4294967294 bytes, which fits the
// 32-bit length of a DPAPI blob.
constexpr std::size_t k4GiB = 0xffffffffull;
}  // namespace

ProtectorError dpapi_protect_failure(std::uint32_t h) {
    return key_gone(h) ? ProtectorError::key_gone() : ProtectorError::unavailable();
}

// Bad data means the blob was not accepted, while an invalid argument means it is damaged. Codes
// that match no group fall back to unavailable, so an unknown failure is not reported as a lost
// key.
ProtectorError dpapi_unprotect_failure(std::uint32_t h) {
    if (h == st::ERROR_INVALID_DATA || h == st::NTE_BAD_DATA) return ProtectorError::not_accepted();
    if (h == st::E_INVALIDARG) return ProtectorError::damaged();
    if (key_gone(h)) return ProtectorError::key_gone();
    return ProtectorError::unavailable();
}

Result<Bytes, ProtectorError> DpapiProtector::wrap(const Key& ark, const ProtectorContext& ctx) {
    std::string entropy = TRY(protector_context(ctx, kind()));
    if (entropy.size() >= k4GiB) return std::unexpected(ProtectorError::damaged());
    auto blob = layer_->protect(ark.view(), as_bytes(entropy));
    if (!blob) return std::unexpected(dpapi_protect_failure(blob.error()));
    if (blob->empty()) return std::unexpected(ProtectorError::unavailable());
    return std::move(*blob);
}

Result<Key, ProtectorError> DpapiProtector::unwrap(ByteView wrap, const ProtectorContext& ctx) {
    std::string entropy = TRY(protector_context(ctx, kind()));
    if (wrap.empty() || wrap.size() >= k4GiB || entropy.size() >= k4GiB)
        return std::unexpected(ProtectorError::damaged());
    auto plain = layer_->unprotect(wrap, as_bytes(entropy));
    if (!plain) return std::unexpected(dpapi_unprotect_failure(plain.error()));
    // The layer may return plaintext of another length, and it is still wiped before the error
    // goes back.
    if (plain->size() != 32) {
        plain->wipe();
        return std::unexpected(ProtectorError::damaged());
    }
    auto key = key_from_slice(plain->mutable_span());
    plain->wipe();
    if (!key) return std::unexpected(ProtectorError::damaged());
    return std::move(*key);
}

}  // namespace orvane::vault
