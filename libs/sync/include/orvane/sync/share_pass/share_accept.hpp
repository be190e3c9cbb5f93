// Joining a share from an invite addressed to this account or from a link
// with its secret. Blocks for its backend exchanges and one share pass.
#pragma once

#include <optional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"

namespace orvane::sync {

struct AcceptArgs {
    std::string invite_id;
    std::optional<std::string> secret;        // a link invite's
    std::optional<std::string> display_name;  // trimmed; none when empty
};

// The joined stream and this account's role in it, as JSON
// {"stream_id", "role"}; or the refusal's code.
ipc::Outcome<std::string> accept_share_invite(const ShareSession& session, AccountIdentityHolder& identity,
                                              const AcceptArgs& args, const base::Logger& log);

}  // namespace orvane::sync
