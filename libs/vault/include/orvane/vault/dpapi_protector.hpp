// The bootstrap protector of this computer: the ARK protected by the user's
// data-protection layer, bound to its vault, entry and version through the
// entropy. Stateless; any thread but a UI thread (the layer may wait on
// D-Bus for the user's keyring).
#pragma once

#include <memory>

#include "orvane/platform/dpapi.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::vault {

// HRESULT to ProtectorError; the same fault maps differently per direction.
ProtectorError dpapi_protect_failure(std::uint32_t hresult);
ProtectorError dpapi_unprotect_failure(std::uint32_t hresult);

class DpapiProtector final : public Protector {
public:
    explicit DpapiProtector(std::shared_ptr<platform::DataProtection> layer) : layer_(std::move(layer)) {}

    ProtectorKind kind() const override { return ProtectorKind(ProtectorKind::Tag::dpapi); }
    bool is_available() override { return true; }
    Result<Bytes, ProtectorError> wrap(const Key& ark, const ProtectorContext& ctx) override;
    Result<Key, ProtectorError> unwrap(ByteView wrap, const ProtectorContext& ctx) override;
    Result<void, ProtectorError> delete_key(const ProtectorContext&) override { return {}; }

private:
    std::shared_ptr<platform::DataProtection> layer_;
};

}  // namespace orvane::vault
