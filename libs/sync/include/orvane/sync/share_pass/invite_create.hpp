// Creating a share invite once the request was checked and the account's
// identity is in place: the item's live stream (made the first time it is
// shared, with its first key), then the invite by link or by e-mail. Calls
// block for their exchanges; any thread. Answers are the command's reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/invite_request.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/invite.hpp"

namespace orvane::sync {

struct InviteStream {
    std::string stream_id;
    std::int64_t roster_version = 0;
    std::uint32_t epoch = 1;
    vault::Key key;  // of `epoch`
};

// A stream just made on the server, recorded here as the item's share. When
// a share of the account's was tied to the item since it was read (another
// computer began it, and a pass here took it up), the new stream is stopped
// and the invite is for that share.
ipc::Outcome<db::ShareState> record_new_stream(const ShareSession& session, db::ShareKind kind,
                                               const InviteArgs& invite, const std::string& stream_id,
                                               const vault::PublicIdentity& mine, const base::Logger& log);

ipc::Outcome<InviteStream> start_or_find_stream(const ShareSession& session, AccountIdentityHolder& holder,
                                                const InviteArgs& invite, const vault::PublicIdentity& mine,
                                                const base::Logger& log);

// The item's stream once a share pass ran: the same, with its roster as it
// is now, or the live stream of this account the pass settled the item on
// when it had two. SHARE_FAILED when the item has no live share any more.
ipc::Outcome<InviteStream> stream_after_pass(const ShareSession& session, AccountIdentityHolder& holder,
                                             const InviteArgs& invite, InviteStream before);

// The keys a link invite carries: the invited stream's first, then for a
// group each active list stream of it this account owns, not private, each
// at the newest epoch the cache holds. SHARE_KEY_PENDING when one is missing.
ipc::Outcome<std::vector<vault::InviteKey>> invite_keys(const ShareSession& session, AccountIdentityHolder& holder,
                                                        const InviteArgs& invite, const InviteStream& stream);

// {"invite_id","url","expires_at","sent"}.
ipc::Outcome<std::string> create_link_invite(const ShareSession& session, const vault::PublicIdentity& mine,
                                             const InviteArgs& invite, const InviteStream& stream,
                                             std::vector<vault::InviteKey> keys, std::string_view join_page);
ipc::Outcome<std::string> send_mail_invite(const ShareSession& session, const InviteArgs& invite,
                                           std::string_view stream_id);

// The address an e-mail invite goes to, trimmed; none when it holds no "@".
std::optional<std::string> invite_address(const std::optional<std::string>& email);

}  // namespace orvane::sync
