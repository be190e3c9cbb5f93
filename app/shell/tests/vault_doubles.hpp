// A temporary data folder and a protector that stands in for this
// computer's key, for tests that boot real vaults.
#pragma once

#include <filesystem>
#include <string>

#include "orvane/testing/temp_folder.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::shell::testing {

namespace fs = std::filesystem;
namespace ov = ::orvane::vault;

struct TempFolder : ::orvane::testing::TempFolder {
    TempFolder() : ::orvane::testing::TempFolder("orvane-shell-vault") {}
};

// Wraps the ARK under a fixed key; `refuse` makes it lose this computer's key.
class FixedKeyProtector final : public ov::Protector {
public:
    explicit FixedKeyProtector(bool refuse) : refuse_(refuse) {
        for (std::size_t i = 0; i < 32; ++i) key_[i] = static_cast<std::uint8_t>(11 + i);
    }
    ov::ProtectorKind kind() const override { return ov::ProtectorKind(ov::ProtectorKind::Tag::dpapi); }
    bool is_available() override { return true; }
    ov::Result<ov::Bytes, ov::ProtectorError> wrap(const ov::Key& ark,
                                                            const ov::ProtectorContext& ctx) override {
        auto sealed = ov::seal(key_, ark.view(), ov::as_bytes(ctx.vault_id + "|" + ctx.entry_id));
        if (!sealed) return std::unexpected(ov::ProtectorError::unavailable());
        return ov::sealed_blob_to_bytes(*sealed);
    }
    ov::Result<ov::Key, ov::ProtectorError> unwrap(ov::ByteView wrap,
                                                            const ov::ProtectorContext& ctx) override {
        if (refuse_) return std::unexpected(ov::ProtectorError::key_gone());
        auto blob = ov::sealed_blob_from_bytes(wrap);
        if (!blob) return std::unexpected(ov::ProtectorError::damaged());
        auto key = ov::open_key(key_, *blob, ov::as_bytes(ctx.vault_id + "|" + ctx.entry_id));
        if (!key) return std::unexpected(ov::ProtectorError::not_accepted());
        return std::move(*key);
    }
    ov::Result<void, ov::ProtectorError> delete_key(const ov::ProtectorContext&) override { return {}; }

private:
    bool refuse_;
    ov::Key key_;
};

}  // namespace orvane::shell::testing
