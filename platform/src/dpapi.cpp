/*
 * Seals user data with XChaCha20-Poly1305 under one wrapping key, held in a keyring when that
 * works and otherwise in a key file. Sealing and opening both go through find_key, which takes the
 * file store's lock, looks in the keyring, then in the file, and makes a new key only when
 * sealing. A key found in the file is offered to a usable keyring on the way, and the file goes
 * only after the keyring has given the same key back. A blob is the magic, the nonce, then the
 * ciphertext with its tag.
 */
#include "orvane/platform/dpapi.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "orvane/base/random.hpp"

namespace orvane::platform {

namespace {

constexpr std::uint8_t kMagic[4] = {'O', 'U', 'P', '1'};
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(kWrappingKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

// The entropy is authenticated but not stored in the blob, so opening needs the same bytes that
// sealing was given. Putting the magic in front ties the format mark to the tag as well.
std::vector<std::uint8_t> associated(std::span<const std::uint8_t> entropy) {
    std::vector<std::uint8_t> ad(kMagic, kMagic + 4);
    ad.insert(ad.end(), entropy.begin(), entropy.end());
    return ad;
}

// The caller must have checked the blob's length, as the subtraction below would wrap on a short
// one, and must size plain to the blob less magic, nonce and tag. False means the tag did not
// match: wrong key, wrong entropy or changed bytes.
bool open_with(const base::SecretBuffer& key, std::span<const std::uint8_t> blob,
               std::span<const std::uint8_t> ad, base::SecretBuffer& plain) {
    unsigned long long mlen = 0;
    return crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &mlen, nullptr, blob.data() + 4 + kNonceBytes,
                                                      blob.size() - 4 - kNonceBytes, ad.data(), ad.size(),
                                                      blob.data() + 4, key.data()) == 0;
}

std::filesystem::path declined_offer_file(const std::filesystem::path& key_file) {
    return key_file.parent_path() / (key_file.filename().string() + ".no-keyring");
}

// An empty private file, written whole or not at all.
bool remember_declined_offer(const std::filesystem::path& file) {
    const auto temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

// New blobs are sealed with key alone; leftover is only tried for opening, after key has failed.
struct UserKeyDataProtection::Found {
    base::SecretBuffer key;
    // A key file that an interrupted move left beside a different keyring key.
    std::optional<base::SecretBuffer> leftover;
};

UserKeyDataProtection::UserKeyDataProtection(std::shared_ptr<UserKeyStore> keyring, std::shared_ptr<FileKeyStore> file,
                                             base::Logger log)
    : keyring_(std::move(keyring)), file_(std::move(file)), log_(std::move(log)) {}

// With no keyring store given, find_key goes straight to the file.
UserKeyDataProtection::UserKeyDataProtection(std::filesystem::path key_file)
    : file_(std::make_shared<FileKeyStore>(std::move(key_file))) {}

// Needs a keyring_ that is set, and the key lock held. A failed has_default_place does not count
// as "no keyring", so the store is still tried.
UserKeyDataProtection::Offer UserKeyDataProtection::offer_to_keyring(const base::SecretBuffer& key) {
    auto place = keyring_->has_default_place();
    const bool no_keyring = place && !*place;
    const auto declined = declined_offer_file(file_->path());
    std::error_code ec;
    // The marker counts only while there is no default place; once one appears, the key is offered
    // again.
    if (no_keyring && std::filesystem::exists(declined, ec)) {
        log_.info("making a keyring was declined and none has appeared since; the key file is used",
                  {{"path", file_->path()}});
        return Offer::declined_before;
    }
    auto kept = keyring_->store(key);
    auto back = kept ? keyring_->load() : std::unexpected(kept.error());
    // Only a copy the keyring gives back counts.
    if (back && *back && (*back)->equals(key)) {
        if (std::filesystem::remove(declined, ec)) log_.info("the keyring took the key after a declined offer", {});
        return Offer::kept;
    }
    // Only a failure with no keyring present is remembered as a declined offer. If a keyring
    // exists but did not keep the key, the next call tries again.
    if (no_keyring) {
        if (remember_declined_offer(declined))
            log_.info("making a keyring was cancelled or went unanswered; not asked again until one appears",
                      {{"path", declined}});
        else
            log_.warn("the declined offer to make a keyring could not be remembered", {{"path", declined}});
    }
    return Offer::not_kept;
}

// Failures are only logged, since the caller already has the key and can go on with the file.
// Removing the file comes last: a stop before it leaves two equal copies, which find_key tidies up
// later.
void UserKeyDataProtection::move_into_keyring(const base::SecretBuffer& key) {
    const auto offered = offer_to_keyring(key);
    if (offered == Offer::declined_before) return;
    if (offered != Offer::kept) {
        log_.warn("wrapping key stays in its file", {{"path", file_->path()}});
        return;
    }
    if (auto gone = file_->remove(); !gone) {
        log_.warn("wrapping key file not removed after the move", {{"path", file_->path()}});
        return;
    }
    log_.info("wrapping key moved into the keyring", {{"path", file_->path()}});
}

base::Result<UserKeyDataProtection::Found, std::uint32_t> UserKeyDataProtection::find_key(bool create) {
    // Held until return, so that looking for a key and creating one are a single step to other
    // processes using the same file.
    KeyCreationLock held = TRY(file_->lock());
    std::optional<std::uint32_t> keyring_error;
    // A session with no keyring service holds no key there: only the file counts.
    bool keyring_absent = false;
    if (keyring_) {
        auto kept = keyring_->load();
        if (kept && *kept) {
            Found found{std::move(**kept), std::nullopt};
            // A file left by a move that stopped after the keyring had its copy.
            if (auto in_file = file_->load(); in_file && *in_file) {
                if ((*in_file)->equals(found.key)) {
                    if (file_->remove()) log_.info("wrapping key file removed after the move", {{"path", file_->path()}});
                } else {
                    log_.warn("wrapping key file differs from the keyring's key", {{"path", file_->path()}});
                    // The file stays in place too, since blobs may have been sealed with its key.
                    found.leftover = std::move(**in_file);
                }
            }
            return found;
        }
        if (!kept && kept.error() == status::NTE_DEVICE_NOT_FOUND) keyring_absent = true;
        else if (!kept) keyring_error = kept.error();
    }
    // True only if the keyring answered and held no key.
    const bool keyring_usable = keyring_ && !keyring_absent && !keyring_error;
    auto in_file = TRY(file_->load());
    if (in_file) {
        // This happens on unprotect as well, so merely opening a blob can move the key.
        if (keyring_usable) move_into_keyring(*in_file);
        return Found{std::move(*in_file), std::nullopt};
    }
    // A keyring error is passed on ahead of "not found", because the key may well exist there.
    if (!create) return std::unexpected(keyring_error ? *keyring_error : status::ERROR_FILE_NOT_FOUND);

    base::SecretBuffer key(kWrappingKeyBytes);
    if (!base::random_bytes({key.data(), key.size()})) return std::unexpected(status::E_FAIL);
    if (keyring_usable) {
        const auto offered = offer_to_keyring(key);
        if (offered == Offer::kept) return Found{std::move(key), std::nullopt};
        if (offered == Offer::not_kept)
            log_.warn("keyring did not keep a new wrapping key; using the key file", {{"path", file_->path()}});
    }
    // The store may hand back a key that another creator put in place first. That one must be
    // used, or the blob would be sealed with a key kept nowhere.
    auto kept = TRY(file_->store(key));
    return Found{std::move(kept), std::nullopt};
}

base::Result<std::vector<std::uint8_t>, std::uint32_t> UserKeyDataProtection::protect(
    std::span<const std::uint8_t> data, std::span<const std::uint8_t> entropy) {
    Found found = TRY(find_key(true));
    // Ten bytes of data give 4 + 24 + 10 + 16 = 54 bytes; empty data gives 44, the shortest blob
    // unprotect accepts.
    std::vector<std::uint8_t> blob(4 + kNonceBytes + data.size() + kTagBytes);
    std::memcpy(blob.data(), kMagic, 4);
    // Each call draws a fresh nonce, as one must not be used twice with the same key.
    if (!base::random_bytes({blob.data() + 4, kNonceBytes})) return std::unexpected(status::E_FAIL);
    auto ad = associated(entropy);
    unsigned long long clen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(blob.data() + 4 + kNonceBytes, &clen, data.data(), data.size(),
                                                   ad.data(), ad.size(), nullptr, blob.data() + 4,
                                                   found.key.data()) != 0)
        return std::unexpected(status::E_FAIL);
    return blob;
}

base::Result<base::SecretBuffer, std::uint32_t> UserKeyDataProtection::unprotect(
    std::span<const std::uint8_t> blob, std::span<const std::uint8_t> entropy) {
    // Checked before any key is looked up, and it keeps the size subtraction below from wrapping.
    if (blob.size() < 4 + kNonceBytes + kTagBytes || std::memcmp(blob.data(), kMagic, 4) != 0)
        return std::unexpected(status::ERROR_INVALID_DATA);
    Found found = TRY(find_key(false));
    base::SecretBuffer plain(blob.size() - 4 - kNonceBytes - kTagBytes);
    auto ad = associated(entropy);
    if (open_with(found.key, blob, ad, plain)) return plain;
    if (found.leftover && open_with(*found.leftover, blob, ad, plain)) return plain;
    return std::unexpected(status::ERROR_INVALID_DATA);
}

base::Result<std::shared_ptr<UserKeyDataProtection>, std::uint32_t> open_user_data_protection(base::Logger log,
                                                                                         std::shared_ptr<KeyringState> keyring) {
    auto path = TRY(default_user_protection_key_file());
    return std::make_shared<UserKeyDataProtection>(make_secret_service_key_store(log, std::chrono::seconds(10), std::move(keyring)),
                                                   std::make_shared<FileKeyStore>(std::move(path), log), log);
}

}  // namespace orvane::platform
