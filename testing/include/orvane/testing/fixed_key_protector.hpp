// A protector that stands in for a computer's own key: it wraps the account
// key under a fixed key bound to the entry's context, and the test decides
// whether wrapping and unwrapping work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::testing {

class FixedKeyProtector final : public vault::Protector {
public:
    // Protectors made with different seeds cannot open each other's wraps.
    explicit FixedKeyProtector(vault::ProtectorKind kind = vault::ProtectorKind(vault::ProtectorKind::Tag::dpapi),
                               std::uint8_t seed = 7)
        : kind_(std::move(kind)) {
        for (std::size_t i = 0; i < 32; ++i) key_[i] = static_cast<std::uint8_t>(seed + i);
    }

    std::optional<vault::ProtectorError> refuse_wrap;
    std::optional<vault::ProtectorError> refuse_unwrap;

    vault::ProtectorKind kind() const override { return kind_; }
    bool is_available() override { return true; }
    vault::Result<vault::Bytes, vault::ProtectorError> wrap(const vault::Key& ark,
                                                            const vault::ProtectorContext& ctx) override {
        if (refuse_wrap) return std::unexpected(*refuse_wrap);
        auto sealed = vault::seal(key_, ark.view(), vault::as_bytes(context_of(ctx)));
        if (!sealed) return std::unexpected(vault::ProtectorError::unavailable());
        return vault::sealed_blob_to_bytes(*sealed);
    }
    vault::Result<vault::Key, vault::ProtectorError> unwrap(vault::ByteView wrap,
                                                            const vault::ProtectorContext& ctx) override {
        if (refuse_unwrap) return std::unexpected(*refuse_unwrap);
        auto blob = vault::sealed_blob_from_bytes(wrap);
        if (!blob) return std::unexpected(vault::ProtectorError::damaged());
        auto key = vault::open_key(key_, *blob, vault::as_bytes(context_of(ctx)));
        if (!key) return std::unexpected(vault::ProtectorError::not_accepted());
        return std::move(*key);
    }
    vault::Result<void, vault::ProtectorError> delete_key(const vault::ProtectorContext&) override { return {}; }

private:
    static std::string context_of(const vault::ProtectorContext& ctx) { return ctx.vault_id + "|" + ctx.entry_id; }

    vault::ProtectorKind kind_;
    vault::Key key_;
};

}  // namespace orvane::testing
