// Key storage of a TPM-backed provider, standing in for CNG key storage:
// open a provider by name, read its platform type, open, create, use and
// delete per-user persisted RSA keys. Failures are HRESULT-style statuses
// (protector_status.hpp). Handles free themselves. On Linux the provider is
// reported as not present; tests use an in-memory key store.
// A storage object may be used from several threads; a provider or key handle
// by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"

namespace orvane::platform {

enum class OaepHash { sha256, sha1 };

// A 4-byte property set on a new key before it is finalised.
struct TpmKeyProperty {
    std::string name;
    std::uint32_t value = 0;
    friend bool operator==(const TpmKeyProperty&, const TpmKeyProperty&) = default;
};

class TpmKey {
public:
    virtual ~TpmKey() = default;
    // RSA-OAEP without label.
    virtual base::Result<std::vector<std::uint8_t>, std::uint32_t> encrypt(std::span<const std::uint8_t> data,
                                                                           OaepHash hash) = 0;
    virtual base::Result<base::SecretBuffer, std::uint32_t> decrypt(std::span<const std::uint8_t> data,
                                                                    OaepHash hash) = 0;
};

class TpmProvider {
public:
    virtual ~TpmProvider() = default;
    // The "PCP_PLATFORM_TYPE" property as raw UTF-16LE bytes.
    virtual base::Result<std::vector<std::uint8_t>, std::uint32_t> platform_type() = 0;
    virtual base::Result<std::unique_ptr<TpmKey>, std::uint32_t> open_key(std::string_view name) = 0;
    // Algorithm "RSA", properties in order, then finalised.
    virtual base::Result<std::unique_ptr<TpmKey>, std::uint32_t> create_key(
        std::string_view name, std::span<const TpmKeyProperty> properties) = 0;
    // Deletes the persisted key; the handle is consumed either way.
    virtual std::uint32_t delete_key(std::unique_ptr<TpmKey> key) = 0;
};

class TpmKeyStorage {
public:
    virtual ~TpmKeyStorage() = default;
    virtual base::Result<std::unique_ptr<TpmProvider>, std::uint32_t> open_provider(std::string_view name) = 0;
};

// This computer's key storage: no TPM provider is present on Linux.
class AbsentTpmKeyStorage final : public TpmKeyStorage {
public:
    base::Result<std::unique_ptr<TpmProvider>, std::uint32_t> open_provider(std::string_view name) override;
};

}  // namespace orvane::platform
