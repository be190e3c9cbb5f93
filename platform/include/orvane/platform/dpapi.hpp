// Per-user data protection, standing in for DPAPI: data is sealed under a
// wrapping key that belongs to the signed-in user (a 0600 file outside the
// data folder) and bound to caller-given entropy. Failures are HRESULT-style
// codes (protector_status.hpp). Objects are stateless apart from the key
// path; any thread may call them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"

namespace orvane::platform {

class DataProtection {
public:
    virtual ~DataProtection() = default;
    virtual base::Result<std::vector<std::uint8_t>, std::uint32_t> protect(std::span<const std::uint8_t> data,
                                                                           std::span<const std::uint8_t> entropy) = 0;
    virtual base::Result<base::SecretBuffer, std::uint32_t> unprotect(std::span<const std::uint8_t> blob,
                                                                      std::span<const std::uint8_t> entropy) = 0;
};

// The user's wrapping key lives in `key_file`; it is made on the first
// protect and never on unprotect (a missing key is ERROR_FILE_NOT_FOUND).
class UserKeyDataProtection final : public DataProtection {
public:
    explicit UserKeyDataProtection(std::filesystem::path key_file) : key_file_(std::move(key_file)) {}

    base::Result<std::vector<std::uint8_t>, std::uint32_t> protect(std::span<const std::uint8_t> data,
                                                                   std::span<const std::uint8_t> entropy) override;
    base::Result<base::SecretBuffer, std::uint32_t> unprotect(std::span<const std::uint8_t> blob,
                                                              std::span<const std::uint8_t> entropy) override;

    const std::filesystem::path& key_file() const { return key_file_; }

private:
    std::filesystem::path key_file_;
};

// $XDG_CONFIG_HOME/com.orvane.todo/user-protection.key, else under
// ~/.config; outside the data folder, so a copied data folder does not carry it.
std::filesystem::path default_user_protection_key_file();

}  // namespace orvane::platform
