// The places the per-user wrapping key can be kept: the login keyring over
// the Secret Service (libsecret), or a private 0600 file in the user's config
// folder. Every call may block on D-Bus or the disk: never call them on a UI
// thread (callers offload). One object may be used from several threads.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/platform/keyring_state.hpp"
#include "orvane/platform/protector_status.hpp"

namespace orvane::platform {

inline constexpr std::size_t kWrappingKeyBytes = 32;

class UserKeyStore {
public:
    virtual ~UserKeyStore() = default;
    // The key kept here, or nullopt when there is none. An error means the
    // store did not answer or refused what it holds.
    virtual base::Result<std::optional<base::SecretBuffer>, std::uint32_t> load() = 0;
    // Keeps `key` and answers the key now kept: a rival creator's key where
    // the store can tell that one got there first.
    virtual base::Result<base::SecretBuffer, std::uint32_t> store(const base::SecretBuffer& key) = 0;
    // Nothing kept afterwards; a missing key is no failure.
    virtual base::Result<void, std::uint32_t> remove() = 0;
    // Whether a store would find a place for the key without asking the
    // user to make one (a keyring's default collection).
    virtual base::Result<bool, std::uint32_t> has_default_place() { return true; }
};

// Held while a key is looked up and made, so two processes of one user
// never make two keys. Releases on destruction.
class KeyCreationLock {
public:
    KeyCreationLock() = default;
    explicit KeyCreationLock(int fd) : fd_(fd) {}
    KeyCreationLock(KeyCreationLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    KeyCreationLock& operator=(KeyCreationLock&& o) noexcept;
    ~KeyCreationLock();

private:
    int fd_ = -1;
};

// The key in one file. Its folder is made 0700 when missing; a folder or
// file owned by someone else or open to group or others, or a symbolic
// link in place of the file, is refused with E_ACCESSDENIED and a log line.
// A new key is written to a temporary file, flushed and linked into place,
// so a rival creator's key that is already there wins.
class FileKeyStore final : public UserKeyStore {
public:
    explicit FileKeyStore(std::filesystem::path file, base::Logger log = {})
        : file_(std::move(file)), log_(std::move(log)) {}

    base::Result<std::optional<base::SecretBuffer>, std::uint32_t> load() override;
    base::Result<base::SecretBuffer, std::uint32_t> store(const base::SecretBuffer& key) override;
    base::Result<void, std::uint32_t> remove() override;

    // An exclusive lock on "<file>.lock" beside the key, waited on at most
    // `wait`.
    base::Result<KeyCreationLock, std::uint32_t> lock(std::chrono::milliseconds wait = std::chrono::seconds(15));

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    base::Logger log_;
};

// The key as a binary secret in the default collection of the Secret
// Service, under the schema "com.orvane.todo.UserProtectionKey". Each call
// waits at most `timeout` for the service, then gives up with
// NTE_DEVICE_NOT_READY, as every later call does at once of every store
// sharing `keyring` (one of its own when none is given); so does a session
// without a bus. A key behind a locked keyring (or, once the user asked
// again, a locked keyring that shows nothing) is asked for through the
// keyring's unlock prompt, which outlives that wait: the load is then
// NTE_DEVICE_NOT_READY, the prompt stays open, the next load takes its
// answer, and one that came while nobody waited goes to `keyring`'s
// on_unlocked_late.
// A bus on which no keyring service runs or can be started is
// NTE_DEVICE_NOT_FOUND: the key cannot be there. Its default place is the
// default collection, which a new session may not have yet.
std::shared_ptr<UserKeyStore> make_secret_service_key_store(
    base::Logger log = {}, std::chrono::milliseconds timeout = std::chrono::seconds(10),
    std::shared_ptr<KeyringState> keyring = nullptr);

// The key file's folder when it is refused for being open to group or
// others while a key is already in it (a key someone else could have put
// there); none otherwise, also when the folder cannot be looked at.
std::optional<std::filesystem::path> refused_key_folder(const std::filesystem::path& key_file);

// $XDG_CONFIG_HOME/com.orvane.todo/user-protection.key when that is an
// absolute path, else under ~/.config, the home folder taken from HOME or,
// when that is unset, from the password database. Never a shared folder:
// without a home folder this is E_FAIL.
base::Result<std::filesystem::path, std::uint32_t> default_user_protection_key_file();

}  // namespace orvane::platform
