// Named secrets kept for the user outside the database (agent tokens, for
// one): the store's interface and a store of 0600 files in a 0700 folder.
// Calls may block on the disk: never on a UI thread. One object may be
// used from several threads.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/platform/keyring_state.hpp"

namespace orvane::platform {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // None when there is no entry of that name.
    virtual base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view entry) = 0;
    virtual base::Result<void, base::Error> write(std::string_view entry, std::string_view secret) = 0;
    // A missing entry is no failure.
    virtual base::Result<void, base::Error> remove(std::string_view entry) = 0;
    // The names of the entries that begin with `prefix`; a store that cannot
    // list its entries names none.
    virtual base::Result<std::vector<std::string>, base::Error> names_starting(std::string_view) {
        return std::vector<std::string>{};
    }
    // Removes every entry whose name begins with `prefix`; answers how many
    // of those it knew of went.
    virtual std::size_t remove_starting(std::string_view prefix);
    // Removals this store could not finish in an earlier run, done now where
    // it can; false when some are still to do.
    virtual bool finish_pending_removals() { return true; }
};

// Removes the agents' tokens under `prefix` ("agent-token.", the instance and
// "."), those of clients no longer known included: every entry whose name is
// the prefix and a well-formed client id. Answers how many went; a prefix of
// another form, or a store that cannot be listed, removes none.
std::size_t delete_agent_credentials(CredentialStore& store, std::string_view prefix);

// One file per entry, named by the entry. Entry names are letters, digits,
// ".", "-" and "_" only (never "." or ".." alone), so no name reaches
// outside the folder. A folder or file open to others, or not owned by
// this user, is refused.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view entry) override;
    base::Result<void, base::Error> write(std::string_view entry, std::string_view secret) override;
    base::Result<void, base::Error> remove(std::string_view entry) override;
    base::Result<std::vector<std::string>, base::Error> names_starting(std::string_view prefix) override;

private:
    std::filesystem::path folder_;
};

}  // namespace orvane::platform

namespace orvane::platform {

// Entries in the login keyring over the Secret Service, labelled
// `<entry>.<service>`, with the 0600 file store as the fallback where no
// Secret Service answers (a headless session): a write the keyring refuses
// goes to the file; a read looks in the keyring, then in the file; a removal
// clears both. Each keyring call waits at most `timeout` (a prompt the
// keyring raises included); after one that got no answer in time, this
// store and every other sharing `keyring` (one of its own when none is
// given) use their files alone until the next start. A removal the keyring
// did not answer is kept in a list beside the files (names only) and done
// by `finish_pending_removals` in a later run, so that an entry left in the
// keyring does not outlive its removal.
class KeyringCredentialStore final : public CredentialStore {
public:
    KeyringCredentialStore(std::string service, std::filesystem::path fallback_folder,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10),
                           std::shared_ptr<KeyringState> keyring = nullptr)
        : service_(std::move(service)),
          fallback_(std::move(fallback_folder)),
          timeout_(timeout),
          keyring_(keyring ? std::move(keyring) : std::make_shared<KeyringState>()) {}

    base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view entry) override;
    base::Result<void, base::Error> write(std::string_view entry, std::string_view secret) override;
    base::Result<void, base::Error> remove(std::string_view entry) override;
    // The keyring's names and the file's together.
    base::Result<std::vector<std::string>, base::Error> names_starting(std::string_view prefix) override;
    std::size_t remove_starting(std::string_view prefix) override;
    bool finish_pending_removals() override;

    // The login keyring's store, with its file under the user's configuration
    // folder: where the account's sign-in and the agents' tokens are kept.
    static std::unique_ptr<KeyringCredentialStore> for_this_user(std::shared_ptr<KeyringState> keyring = nullptr);

private:
    // The keyring copy of `entry` (an entry name, or a prefix and "*") may
    // still be there.
    void note_pending_removal(std::string_view entry);
    void drop_pending_removal(std::string_view entry);
    // False when the keyring did not answer.
    bool clear_in_keyring(std::string_view entry);

    std::string service_;
    FileCredentialStore fallback_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<KeyringState> keyring_;
    std::mutex pending_mutex_;
};

}  // namespace orvane::platform
