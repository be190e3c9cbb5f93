// The one session of the hosted account in this process: the short-lived
// access token with the user's id, e-mail and expiry, and the refresh token,
// whose home is the credential store. A caller that needs a token asks
// valid_access_token; one renewal runs however many callers need it at once
// (the others wait for it and take its token). Every dropped or replaced
// token is wiped. Calls block (a worker, never a runtime thread); safe from
// any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/sync/backend.hpp"
#include "orvane/sync/sign_in_proof.hpp"

namespace orvane::sync {

inline constexpr std::string_view kRefreshTokenEntry = "account-refresh-token";
// The key of a renewal asked for and not yet stored: the backend takes the
// spent token again with it, once, when the answer never got here.
inline constexpr std::string_view kRenewalKeyEntry = "account-refresh-retry";

// The credential entry of the refresh token. In the developer sandbox the
// store is never touched: reads answer none, writes refuse.
class RefreshTokenEntry {
public:
    RefreshTokenEntry(platform::CredentialStore* store, bool sandbox) : store_(store), sandbox_(sandbox) {}
    // None when absent, empty or unreadable.
    std::optional<base::SecretString> read() const;
    std::expected<void, std::string> write(std::string_view token) const;
    void remove() const;
    std::optional<base::SecretString> read_renewal_key() const;
    std::expected<void, std::string> write_renewal_key(std::string_view key) const;
    void remove_renewal_key() const;
    // The proofs of earlier sign-ins, in the same store.
    SignInProofs sign_in_proofs() const { return {store_, sandbox_}; }

private:
    std::optional<base::SecretString> read_entry(std::string_view name) const;
    std::expected<void, std::string> write_entry(std::string_view name, std::string_view secret) const;
    void remove_entry(std::string_view name) const;

    platform::CredentialStore* store_;
    bool sandbox_;
};

struct AccessGrant {
    base::SecretString access_token;
    std::string user_id;
};

class Session {
public:
    Session(Backend& backend, RefreshTokenEntry entry, const base::Clock& clock, base::Logger log = {});

    // "signed_out", "offline", "removed" (this computer was removed from the
    // account: the refresh token is kept, so every later ask says so again
    // until the user signs in anew), or a token answer's refusal.
    std::expected<AccessGrant, std::string> valid_access_token();
    // After a 401 to a request that carried `rejected`: a different token, or none.
    std::optional<base::SecretString> refresh_after_rejection(std::string_view rejected);
    // POST /functions/v1/<name> with a fresh token, again once after a 401.
    std::expected<nlohmann::json, std::string> call_edge_function(std::string_view name, const nlohmann::json& body);

    std::expected<void, std::string> store_session(const nlohmann::json& answer);
    void clear_session();
    void forget_refresh_token();
    void persist_refresh_token();

    std::optional<AccessGrant> cached_access_token() const;
    std::optional<base::SecretString> held_refresh_token() const;
    std::optional<std::string> session_email() const;
    std::optional<std::string> session_user_id() const;
    // Each adopted token answer leaves its refresh token here as the proof
    // of the sign-in to its user's address.
    const SignInProofs& sign_in_proofs() const { return proofs_; }

private:
    struct Held {
        base::SecretString access_token;
        std::string user_id;
        std::optional<std::string> email;
        std::uint64_t expires_at = 0;
    };
    std::uint64_t now() const;
    // The renewal's key, kept until the token it brings is stored.
    base::SecretString renewal_key();

    Backend& backend_;
    RefreshTokenEntry entry_;
    SignInProofs proofs_;
    const base::Clock& clock_;
    base::Logger log_;

    mutable std::mutex session_mutex_;
    std::optional<Held> session_;
    mutable std::mutex refresh_token_mutex_;
    std::optional<base::SecretString> held_refresh_;
    // Held across a whole renewal, the request included: single-flight.
    std::mutex renewal_mutex_;
    std::optional<base::SecretString> renewal_key_;  // under refresh_token_mutex_
    // Held across each save to and removal from the credential store, so they
    // land in order; nothing else waits for it.
    std::mutex store_mutex_;
};

}  // namespace orvane::sync
