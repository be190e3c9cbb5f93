// Shared pieces of the boot tests: a temporary data folder and a device
// protector whose answers the test sets.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "orvane/boot/data_folder.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/testing/temp_folder.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::boot::testing {

namespace fs = std::filesystem;

using ::orvane::testing::read_text;
using ::orvane::testing::write_text;

struct TempFolder : ::orvane::testing::TempFolder {
    TempFolder() : ::orvane::testing::TempFolder("orvane-boot") {}
};

inline DataFolder data_folder_at(const fs::path& p) {
    DataFolder f;
    f.path = p;
    f.retry.attempts = 1;
    return f;
}

// Wraps the ARK under a fixed key bound to the entry's context; the test
// decides whether wrapping and unwrapping work.
class FakeProtector final : public vault::Protector {
public:
    explicit FakeProtector(vault::ProtectorKind kind = vault::ProtectorKind(vault::ProtectorKind::Tag::dpapi),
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
        auto aad = ctx.vault_id + "|" + ctx.entry_id;
        auto sealed = vault::seal(key_, ark.view(), vault::as_bytes(aad));
        if (!sealed) return std::unexpected(vault::ProtectorError::unavailable());
        return vault::sealed_blob_to_bytes(*sealed);
    }
    vault::Result<vault::Key, vault::ProtectorError> unwrap(vault::ByteView wrap,
                                                            const vault::ProtectorContext& ctx) override {
        if (refuse_unwrap) return std::unexpected(*refuse_unwrap);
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

}  // namespace orvane::boot::testing
