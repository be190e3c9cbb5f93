// An in-memory protector whose answers the test scripts.
#pragma once

#include <optional>

#include "orvane/vault/protector.hpp"

namespace orvane::vault::testing {

// Wrap and unwrap do real sealing under a random key held by the object, with the context and kind
// as associated data. A blob therefore opens just with the same object, context and kind.
class FakeProtector final : public Protector {
public:
    explicit FakeProtector(ProtectorKind kind, bool available = true) : kind_(std::move(kind)), available_(available) {}

    std::optional<ProtectorError> unwrap_error;  // every unwrap fails with this
    bool return_other_key = false;               // unwrap gives a different key
    // Counted before the scripted error is looked at, so failed calls count too.
    int unwrap_calls = 0;

    ProtectorKind kind() const override { return kind_; }
    // Reports the flag and nothing more: wrap and unwrap still work when it is false.
    bool is_available() override { return available_; }
    Result<Bytes, ProtectorError> wrap(const Key& ark, const ProtectorContext& ctx) override {
        auto aad = protector_context(ctx, kind_);
        if (!aad) return std::unexpected(aad.error());
        auto blob = seal(key_, ark.view(), as_bytes(*aad));
        return sealed_blob_to_bytes(*blob);
    }
    Result<Key, ProtectorError> unwrap(ByteView wrap, const ProtectorContext& ctx) override {
        ++unwrap_calls;
        if (unwrap_error) return std::unexpected(*unwrap_error);
        auto aad = protector_context(ctx, kind_);
        if (!aad) return std::unexpected(aad.error());
        auto blob = sealed_blob_from_bytes(wrap);
        if (!blob) return std::unexpected(ProtectorError::damaged());
        auto ark = open_key(key_, *blob, as_bytes(*aad));
        if (!ark) return std::unexpected(ProtectorError::from_crypto(ark.error()));
        // Flipping one bit gives a well-formed key that differs from the wrapped one, returned as
        // a success.
        if (return_other_key) (*ark)[0] ^= 1;
        return std::move(*ark);
    }
    // Succeeds without touching key_, so earlier wraps still open afterwards.
    Result<void, ProtectorError> delete_key(const ProtectorContext&) override { return {}; }

private:
    ProtectorKind kind_;
    bool available_;
    Key key_ = *generate_key();
};

}  // namespace orvane::vault::testing
