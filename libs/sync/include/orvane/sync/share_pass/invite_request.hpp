// A share invite as the page asks for it, read from the command's `invite`
// object, and the checks made before anything is created. Plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/db/share/share_records.hpp"
#include "orvane/ipc/command_args.hpp"

namespace orvane::sync {

struct InviteArgs {
    std::optional<db::ShareKind> kind;  // none for any text but the two kinds' own
    std::string local_id;
    std::string via;   // "link" or "email"
    std::optional<db::ShareRole> role;  // none for any text but the three roles' own
    std::optional<std::string> email;
    std::uint32_t expires_days = 7;
    std::optional<std::string> access_until;  // passed to the backend as given
    std::optional<std::string> inviter_name;  // trimmed; none when blank
};

// The framework's invalid-argument failure for a missing or mistyped member.
ipc::Outcome<InviteArgs> read_invite_args(const ipc::CommandArgs& args);

// Kind, role, days and way, all before a stream is made: false
// answers SHARE_BAD_INPUT. The rest of an invite's making reads the kind of
// a request found valid.
bool invite_request_valid(const InviteArgs& invite);

}  // namespace orvane::sync
