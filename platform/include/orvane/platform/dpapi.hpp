// Per-user data protection, standing in for DPAPI: data is sealed under a
// wrapping key that belongs to the signed-in user and bound to caller-given
// entropy. The key is kept in the login keyring where a Secret Service
// answers, else in a 0600 file outside the data folder (user_key_store.hpp).
// Failures are HRESULT-style codes (protector_status.hpp). Calls may block on
// D-Bus: keep them off any UI thread. Any other thread may call them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/platform/protector_status.hpp"
#include "orvane/platform/user_key_store.hpp"

namespace orvane::platform {

class DataProtection {
public:
    virtual ~DataProtection() = default;
    virtual base::Result<std::vector<std::uint8_t>, std::uint32_t> protect(std::span<const std::uint8_t> data,
                                                                           std::span<const std::uint8_t> entropy) = 0;
    virtual base::Result<base::SecretBuffer, std::uint32_t> unprotect(std::span<const std::uint8_t> blob,
                                                                      std::span<const std::uint8_t> entropy) = 0;
};

// The key is made on the first protect and never on unprotect (a missing
// key is ERROR_FILE_NOT_FOUND, also where no keyring service runs; an
// unanswering keyring with no key file is NTE_DEVICE_NOT_READY). Where the
// keyring answers, a key still in the file moves into it, and the file is
// removed once the keyring's copy has been read back. Where the keyring has
// no default collection, that move (or a new key's store) would ask the user
// to make a keyring: asked once, an offer that was cancelled or went
// unanswered is remembered beside the key file ("<key file>.no-keyring") and
// the file is used quietly until a default collection appears. Looking up
// and making the key is serialised across processes by the file store's lock.
class UserKeyDataProtection final : public DataProtection {
public:
    // `keyring` may be null: the file alone then.
    UserKeyDataProtection(std::shared_ptr<UserKeyStore> keyring, std::shared_ptr<FileKeyStore> file,
                          base::Logger log = {});
    // The key file alone.
    explicit UserKeyDataProtection(std::filesystem::path key_file);

    base::Result<std::vector<std::uint8_t>, std::uint32_t> protect(std::span<const std::uint8_t> data,
                                                                   std::span<const std::uint8_t> entropy) override;
    base::Result<base::SecretBuffer, std::uint32_t> unprotect(std::span<const std::uint8_t> blob,
                                                              std::span<const std::uint8_t> entropy) override;

private:
    struct Found;
    base::Result<Found, std::uint32_t> find_key(bool create);
    // The file goes once the keyring gives the key back.
    void move_into_keyring(const base::SecretBuffer& key);
    enum class Offer { kept, not_kept, declined_before };
    // Gives the key to the keyring unless making a keyring was declined and
    // none has appeared since; kept once the keyring gives the key back.
    Offer offer_to_keyring(const base::SecretBuffer& key);

    std::shared_ptr<UserKeyStore> keyring_;
    std::shared_ptr<FileKeyStore> file_;
    base::Logger log_;
};

// This user's protection: the Secret Service keyring with the key file at
// `default_user_protection_key_file()` as the fallback; `keyring` is the
// run's keyring state, when other stores share it.
base::Result<std::shared_ptr<UserKeyDataProtection>, std::uint32_t> open_user_data_protection(
    base::Logger log = {}, std::shared_ptr<KeyringState> keyring = nullptr);

}  // namespace orvane::platform
