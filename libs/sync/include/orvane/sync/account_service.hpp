// The hosted account of one run: the backend, the session, this computer's
// identity and the page's account commands on top of them. The shell builds
// one and installs it in the context; safe from any thread; calls block.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "orvane/commands/account_control.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/sync/backend.hpp"
#include "orvane/sync/code_keys.hpp"
#include "orvane/sync/device_identity.hpp"
#include "orvane/sync/session.hpp"

namespace orvane::sync {

// The date of the terms, privacy policy and licence this build shows.
inline constexpr std::string_view kDocumentVersion = "2026-11-07";

struct AccountOptions {
    BackendSettings backend = BackendSettings::from_environment();
    // The refresh token's home; none leaves every sign-in in memory.
    platform::CredentialStore* credentials = nullptr;
    std::filesystem::path account_folder = default_account_folder();
};

// The keyring with the 0600 file fallback under the account's config folder;
// `keyring` is the run's keyring state, shared with its other stores.
std::unique_ptr<platform::CredentialStore> default_account_credentials(
    std::shared_ptr<platform::KeyringState> keyring = nullptr);

class AccountService final : public commands::AccountControl {
public:
    AccountService(commands::Context& ctx, AccountOptions options);

    ipc::Outcome<std::string> run(std::string_view name, const ipc::CommandArgs& args) override;

    Session& session() { return session_; }
    Backend& backend() { return backend_; }
    DeviceIdentity& device() { return device_; }

private:
    struct Commands;
    commands::Context& ctx_;
    Backend backend_;
    Session session_;
    DeviceIdentity device_;
    // The keys of the codes this run asked for, sent with each code typed.
    CodeKeys code_keys_;
};

}  // namespace orvane::sync
