// The last refresh token an address's account gave this computer, kept past
// the end of its sign-in (signed out, or ended by the backend) as the proof
// that this computer signed in there before: past the address's bound of
// wrong passwords from many networks the backend still checks the password
// of a computer that shows one. A secret like the sign-in itself, in the
// same credential store, one entry an address, named by a hash of the
// address so that no address shows among the store's names. In the
// developer sandbox the store is never touched.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/secret.hpp"
#include "orvane/platform/credential_store.hpp"

namespace orvane::sync {

inline constexpr std::string_view kSignInProofPrefix = "account-sign-in-proof.";

class SignInProofs {
public:
    SignInProofs(platform::CredentialStore* store, bool sandbox) : store_(store), sandbox_(sandbox) {}

    // None when absent, empty or unreadable.
    std::optional<base::SecretString> read(std::string_view email) const;
    std::expected<void, std::string> write(std::string_view email, std::string_view token) const;
    void remove(std::string_view email) const;
    // Every address's; how many went.
    std::size_t remove_all() const;

    // The entry of an address as the backend matches it: blanks around it
    // dropped, ASCII letters in lower case.
    static std::string entry_name(std::string_view email);

private:
    platform::CredentialStore* store_;
    bool sandbox_;
};

}  // namespace orvane::sync
