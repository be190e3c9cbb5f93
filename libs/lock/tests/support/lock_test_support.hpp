// Shared pieces of the kit and erase tests: a temporary data folder, a
// device protector with a fixed key, and a first-run vault opened into a
// vault session as the boot leaves it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "orvane/boot/vault_boot.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/testing/temp_folder.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::lock::kit_testing {

namespace fs = std::filesystem;

using ::orvane::testing::read_text;
using ::orvane::testing::write_text;

struct TempFolder : ::orvane::testing::TempFolder {
    TempFolder() : ::orvane::testing::TempFolder("orvane-lock") {}
};

class FixedKeyProtector final : public vault::Protector {
public:
    explicit FixedKeyProtector(vault::ProtectorKind kind = vault::ProtectorKind(vault::ProtectorKind::Tag::dpapi))
        : kind_(std::move(kind)) {
        for (std::size_t i = 0; i < 32; ++i) key_[i] = static_cast<std::uint8_t>(40 + i);
    }
    vault::ProtectorKind kind() const override { return kind_; }
    bool is_available() override { return true; }
    vault::Result<vault::Bytes, vault::ProtectorError> wrap(const vault::Key& ark,
                                                            const vault::ProtectorContext& ctx) override {
        auto aad = ctx.vault_id + "|" + ctx.entry_id;
        auto sealed = vault::seal(key_, ark.view(), vault::as_bytes(aad));
        if (!sealed) return std::unexpected(vault::ProtectorError::unavailable());
        return vault::sealed_blob_to_bytes(*sealed);
    }
    vault::Result<vault::Key, vault::ProtectorError> unwrap(vault::ByteView wrap,
                                                            const vault::ProtectorContext& ctx) override {
        auto blob = vault::sealed_blob_from_bytes(wrap);
        if (!blob) return std::unexpected(vault::ProtectorError::damaged());
        auto aad = ctx.vault_id + "|" + ctx.entry_id;
        auto key = vault::open_key(key_, *blob, vault::as_bytes(aad));
        if (!key) return std::unexpected(vault::ProtectorError::not_accepted());
        return std::move(*key);
    }
    vault::Result<void, vault::ProtectorError> delete_key(const vault::ProtectorContext&) override { return {}; }

private:
    vault::ProtectorKind kind_;
    vault::Key key_;
};

inline boot::DataFolder data_folder_at(const fs::path& p) {
    boot::DataFolder f;
    f.path = p;
    f.retry.attempts = 1;
    return f;
}

// A first run in `folder`: vault and database created, the vault in the
// session's open slot and its kit code waiting to be shown. The database
// is returned for the caller to keep open.
inline std::optional<db::Database> first_run(boot::VaultSession& session, vault::Protector& device) {
    boot::BootInputs in;
    in.folder = *session.data_folder();
    in.protectors.bootstrap = &device;
    auto result = boot::run_vault_boot(in, boot::BootServices{});
    EXPECT_TRUE(std::holds_alternative<boot::BootUnlocked>(result));
    return boot::apply_boot_result(session, std::move(result));
}

}  // namespace orvane::lock::kit_testing
