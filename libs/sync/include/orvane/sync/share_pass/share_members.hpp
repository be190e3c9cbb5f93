// The share pass's membership steps. The owner's: who is in a stream by the
// server's member rows, a new key when someone left, a new signed roster
// when the members changed, and every member given every key. Everyone's:
// the newest roster the owner signed stored with its member records, and a
// share this account lost its access to ended. Block; the engine's turn.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

struct MemberIdentity {
    vault::PublicIdentity pub;
    std::optional<std::string> display_name;
};

// None when the person published no identity, or one that does not read.
std::expected<std::optional<MemberIdentity>, SyncError> fetch_member_identity(const ShareSession& session,
                                                                             std::string_view user_id);

// The roster puts and key copies of many owned streams, gathered stream by
// stream and sent in calls of many once each stream had its step, so that a
// pass over a large group makes as many requests as over a small one.
class MemberWrites {
public:
    MemberWrites();
    ~MemberWrites();
    MemberWrites(const MemberWrites&) = delete;
    MemberWrites& operator=(const MemberWrites&) = delete;

    struct Roster;
    struct Key;
    void add(Roster roster);
    void add(Key key);
    // Sends what was gathered, rosters first, and takes each roster put up
    // here; true when someone new on one was noted as having joined. The
    // first failure comes once every answer that came was taken up.
    std::expected<bool, SyncError> send(const ShareSession& session, AccountIdentityHolder& holder,
                                        const base::Logger& log);

private:
    std::vector<Roster> rosters_;
    std::vector<Key> keys_;
};

// True when someone new on the roster was noted as having joined.
std::expected<bool, SyncError> sync_stream_members(const ShareSession& session, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const base::Logger& log);
// The same with the stream's member rows already read, and what was read
// with them of the members' identities and the invites; whoever or whatever
// is not in that read is asked for.
// With `writes`, its roster put and key copies are gathered there for the
// caller to send, and what they bring is told by their send.
std::expected<bool, SyncError> sync_stream_members(const ShareSession& session, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const ShareUpdates& read,
                                                   const base::Logger& log, MemberWrites* writes = nullptr);

// What the newest roster the owner signed did here.
enum class RosterTaken : std::uint8_t {
    kept,    // nothing newer, or nobody new on it to tell of
    joined,  // this account's own share: the people new on it were noted as having joined
    ended,   // this account has just lost its access (the share is ended here)
    role,    // this account's role in the share changed
};

std::expected<RosterTaken, SyncError> apply_stream_rosters(const ShareSession& session, const db::ShareState& state,
                                                           const base::Logger& log);
// The same with the stream's rosters newer than the state's already read.
std::expected<RosterTaken, SyncError> apply_stream_rosters(const ShareSession& session, const db::ShareState& state,
                                                           std::span<const RosterRow> rows, const base::Logger& log);

}  // namespace orvane::sync
