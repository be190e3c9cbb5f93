#include "orvane/sync/share_pass/share_members.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <span>
#include <utility>

#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/member_departure.hpp"
#include "orvane/sync/share_pass/share_calls.hpp"
#include "orvane/sync/share_store/share_rows.hpp"
#include "orvane/sync/share_store/share_stop.hpp"
#include "orvane/sync/share_pass/stream_key_exchange.hpp"
#include "orvane/vault/invite.hpp"
#include "orvane/vault/roster.hpp"

namespace orvane::sync {

struct MemberWrites::Roster {
    db::ShareState current;
    RosterRow row;
};

struct MemberWrites::Key {
    std::string stream_id;
    std::uint32_t epoch = 0;
    std::string user_id;
    nlohmann::json put;
};

namespace {

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::uint64_t now_seconds() {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    return s < 0 ? 0 : static_cast<std::uint64_t>(s);
}


std::optional<vault::Roster> stored_roster(const db::ShareState& state) {
    if (!state.roster) return std::nullopt;
    return share_store::parse_roster(state.stream_id, *state.roster, state.roster_version);
}

bool same_members(const std::vector<vault::RosterMember>& a, const std::vector<vault::RosterMember>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].user_id != b[i].user_id || a[i].role != b[i].role || a[i].access_until != b[i].access_until ||
            a[i].pub != b[i].pub)
            return false;
    return true;
}

std::optional<std::uint64_t> seconds_of(const std::optional<vault::Instant>& at) {
    if (!at) return std::nullopt;
    return at->seconds < 0 ? 0 : static_cast<std::uint64_t>(at->seconds);
}

enum class Joiner : std::uint8_t { accepted, mismatch, undecided };

// The display names that came with the members' identities, by user id.
using Names = std::map<std::string, std::string>;

// A person who joined by a link must be the one the link was bound to when
// accepted: the binding is checked with the link's secret, which only the
// computer that made the link holds.
std::expected<Joiner, SyncError> check_joiner(const ShareSession& s, const MemberRow& row,
                                              const vault::PublicIdentity& joiner, std::span<const InviteRow> known) {
    if (!row.invite_id || row.invite_id->empty()) return Joiner::accepted;
    std::expected<std::vector<InviteRow>, TransportError> invites;
    if (auto it = std::ranges::find(known, *row.invite_id, &InviteRow::invite_id); it != known.end()) {
        invites = std::vector{*it};
    } else {
        BackendRequest request{.method = "GET",
                               .path = "/rest/v1/orvane_invites?" + eq_filter("invite_id", *row.invite_id) +
                                       "&select=invite_id,stream_id,kind,status,bind,accepted_by,expires_at",
                               .bearer = s.token};
        auto answer = s.transport->send_backend_request(request);
        if (!answer) return std::unexpected(SyncError::transport(std::move(answer).error()));
        invites = read_invite_rows(*answer);
    }
    if (!invites) return std::unexpected(SyncError::transport(std::move(invites).error()));
    // A row the server does not show can't be checked: a hostile server
    // would otherwise skip the binding by hiding it.
    if (invites->empty()) return Joiner::undecided;
    if (invites->front().kind != "link") return Joiner::accepted;
    auto kept = s.db.get_secret("share-invite:" + *row.invite_id);
    if (!kept) return std::unexpected(std::move(kept).error());
    if (!*kept) return Joiner::undecided;
    auto secret = vault::parse_invite_secret(
        std::string_view(reinterpret_cast<const char*>((*kept)->data()), (*kept)->size()));
    if (!secret) return Joiner::undecided;
    const auto& bind = invites->front().bind;
    if (!bind) return Joiner::mismatch;
    auto presented = vault::base64_decode(*bind);
    if (!presented) return Joiner::mismatch;
    return vault::verify_invite_binding(*secret, *row.invite_id, row.user_id, joiner, *presented) ? Joiner::accepted
                                                                                                    : Joiner::mismatch;
}

std::optional<MemberIdentity> identity_of_row(const IdentityRow& row) {
    auto x = vault::base64_decode(trimmed(row.x25519_pub));
    auto ed = vault::base64_decode(trimmed(row.ed25519_pub));
    auto kem = vault::base64_decode(trimmed(row.mlkem_pub));
    if (!x || !ed || !kem) return std::nullopt;
    auto pub = vault::public_identity_from_parts(*x, *ed, *kem);
    if (!pub) return std::nullopt;
    return MemberIdentity{*pub, row.display_name};
}

// The stream of the shared group a list stream lies in; none for a group's
// own stream and for a list shared on its own.
std::expected<std::optional<std::string>, SyncError> group_stream(const ShareSession& s,
                                                                  const db::ShareState& state) {
    std::optional<std::string> group;
    auto looked = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        if (state.kind == db::ShareKind::list) group = TRY(w.group_stream_of(state.stream_id));
        return {};
    });
    if (!looked) return std::unexpected(std::move(looked).error());
    if (group && group->empty()) group.reset();
    return group;
}

// The stream's own member rows, then those of the shared group it lies in:
// the group's members are the members of each of its lists, and a row of
// the list's own comes first.
std::expected<std::vector<MemberRow>, SyncError> member_rows(const ShareSession& s, const db::ShareState& state,
                                                             const ShareUpdates& read,
                                                             const std::optional<std::string>& group) {
    std::vector<MemberRow> rows;
    for (const auto& row : read.members)
        if (row.stream_id == state.stream_id) rows.push_back(row);
    if (!group) return rows;
    const auto own = rows.size();
    for (const auto& row : read.members)
        if (row.stream_id == *group) rows.push_back(row);
    if (rows.size() > own) return rows;
    ShareTables tables(*s.transport);
    auto fetched = tables.fetch_stream_members(*s.token, *group);
    if (!fetched) return std::unexpected(SyncError::transport(std::move(fetched).error()));
    for (auto& row : *fetched)
        if (row.stream_id == *group) rows.push_back(std::move(row));
    return rows;
}

// Whoever the read left out is asked for.
std::expected<std::optional<MemberIdentity>, SyncError> identity_in(const ShareSession& s, const ShareUpdates& read,
                                                                    const std::string& user) {
    if (auto it = std::ranges::find(read.identities, user, &IdentityRow::user_id); it != read.identities.end())
        return identity_of_row(*it);
    return fetch_member_identity(s, user);
}

// A member row as an entry of the next roster; none for a role without
// access, access that ran out, no published identity yet, or a link joiner
// who isn't the one the link was bound to.
std::expected<std::optional<vault::RosterMember>, SyncError> member_of_row(
    const ShareSession& s, const db::ShareState& state, const ShareUpdates& read, const MemberRow& row,
    std::uint64_t now, const std::optional<vault::Roster>& old_roster, const base::Logger& log) {
    const auto role = vault::parse_member_role(row.role);
    if (!role) return std::nullopt;
    const auto until = seconds_of(row.access_until);
    if (until && *until <= now) return std::nullopt;
    auto who = identity_in(s, read, row.user_id);
    if (!who) return std::unexpected(std::move(who).error());
    if (!*who) return std::nullopt;  // no published identity yet: next pass
    auto joined = check_joiner(s, row, (*who)->pub, read.invites);
    if (!joined) return std::unexpected(std::move(joined).error());
    if (*joined == Joiner::mismatch) {
        log.warn("a link joiner's identity isn't the one bound to the link: not sealed to",
                 {{"stream", state.stream_id}, {"user", row.user_id}});
        return std::nullopt;
    }
    if (*joined == Joiner::undecided) {
        // Another computer of the account made the link: as on the last roster.
        if (const auto* was = old_roster ? vault::find_roster_member(*old_roster, row.user_id) : nullptr) return *was;
        return std::nullopt;
    }
    return vault::RosterMember{row.user_id, *role, until, (*who)->pub};
}

// The members of the next roster, one entry a person (the first row of
// theirs that counts), in the order of their user ids. One the last roster
// names who has no row at all (a server put back from an older copy lost it,
// and the stream was made again) stays as that roster has him while his
// access lasts: the roster is what lets his own computer back in, and his
// identity may not be readable here until then. He is in `awaiting`, and
// gets no key meanwhile.
std::expected<std::vector<vault::RosterMember>, SyncError> next_members(const ShareSession& s,
                                                                        const db::ShareState& state,
                                                                        const ShareUpdates& read,
                                                                        const std::optional<vault::Roster>& old_roster,
                                                                        const std::optional<std::string>& group,
                                                                        const base::Logger& log,
                                                                        std::vector<std::string>& awaiting) {
    auto rows = member_rows(s, state, read, group);
    if (!rows) return std::unexpected(std::move(rows).error());
    const auto now = now_seconds();
    std::map<std::string, vault::RosterMember, std::less<>> members;
    for (const auto& row : *rows) {
        if (row.user_id == s.user_id || row.removed_at || members.contains(row.user_id)) continue;
        auto member = member_of_row(s, state, read, row, now, old_roster, log);
        if (!member) return std::unexpected(std::move(member).error());
        if (*member) members.emplace(row.user_id, std::move(**member));
    }
    if (old_roster)
        for (const auto& m : old_roster->members) {
            if (m.user_id == s.user_id || std::ranges::find(*rows, m.user_id, &MemberRow::user_id) != rows->end())
                continue;
            if (m.access_until && *m.access_until <= now) continue;
            members.emplace(m.user_id, m);
            awaiting.push_back(m.user_id);
        }
    std::vector<vault::RosterMember> next;
    for (auto& [_, m] : members) next.push_back(std::move(m));
    return next;
}

std::vector<std::string> departed_of(const std::optional<vault::Roster>& old_roster,
                                     const std::vector<vault::RosterMember>& next) {
    std::vector<std::string> departed;
    if (old_roster)
        for (const auto& m : old_roster->members)
            if (std::ranges::find(next, m.user_id, &vault::RosterMember::user_id) == next.end())
                departed.push_back(m.user_id);
    return departed;
}

// The roster after the stream's, signed by the account, as its row.
std::expected<RosterRow, SyncError> next_roster_row(const ShareSession& s, const vault::Identity& account,
                                                    const db::ShareState& current,
                                                    const std::vector<vault::RosterMember>& next) {
    vault::Roster roster{current.stream_id,
                         static_cast<std::uint64_t>(std::max<std::int64_t>(current.roster_version, 0)) + 1, s.user_id,
                         vault::public_identity_of(account), next};
    auto sig = vault::sign_roster(roster, account);
    if (!sig) return std::unexpected(SyncError::keys({SyncLocalError::Kind::Unreadable, sig.error().text()}));
    return RosterRow{current.stream_id, static_cast<std::int64_t>(roster.version), share_store::roster_to_json(roster),
                     vault::base64_encode(*sig)};
}

nlohmann::json roster_put_args(const RosterRow& row) {
    return {{"p_stream", row.stream_id}, {"p_version", row.version}, {"p_roster", row.roster}, {"p_sig", row.sig}};
}

// A roster put, taken up here as every member takes it up: from the row put
// when the server stored it, else from what the server holds (another
// computer of the account put one first). Whether anyone new on it was told of.
std::expected<bool, SyncError> roster_taken(const ShareSession& s, const db::ShareState& current, const RosterRow& row,
                                            TableAnswer<nlohmann::json> put, const base::Logger& log) {
    if (!put) return std::unexpected(SyncError::transport(std::move(put).error()));
    auto applied = check_ok_answer(*put) ? apply_stream_rosters(s, current, std::span(&row, 1), log)
                                         : apply_stream_rosters(s, current, log);
    if (!applied) return std::unexpected(std::move(applied).error());
    return *applied == RosterTaken::joined || *applied == RosterTaken::role;
}

// The roster after the stream's put to the server and taken up here, or
// gathered into `writes`; whether anyone new on it was told of.
std::expected<bool, SyncError> publish_roster(const ShareSession& s, const vault::Identity& account,
                                              const db::ShareState& current,
                                              const std::vector<vault::RosterMember>& next, const base::Logger& log,
                                              MemberWrites* writes) {
    auto row = next_roster_row(s, account, current, next);
    if (!row) return std::unexpected(std::move(row).error());
    if (writes) {
        writes->add(MemberWrites::Roster{current, std::move(*row)});
        return false;
    }
    BackendRequest request{.method = "POST", .path = "/rest/v1/rpc/orvane_roster_put", .bearer = s.token,
                           .body = roster_put_args(*row)};
    return roster_taken(s, current, *row, s.transport->send_backend_request(request), log);
}

// Every member holds every key of the stream.
std::expected<void, SyncError> deliver_keys(const ShareSession& s, AccountIdentityHolder& holder,
                                            const vault::Identity& account, const db::ShareState& current,
                                            const std::vector<vault::RosterMember>& next, MemberWrites* writes) {
    for (const auto& m : next) {
        for (std::uint32_t epoch = 1; epoch <= static_cast<std::uint32_t>(current.epoch); ++epoch) {
            if (holder.delivered(current.stream_id, epoch, m.user_id)) continue;
            const std::optional<vault::Key> key = holder.cache().stream_key(current.stream_id, epoch);
            if (!key) continue;
            if (writes) {
                auto put = sealed_key_put(s, account, current.stream_id, epoch, *key, m.user_id, m.pub);
                if (!put) return std::unexpected(std::move(put).error());
                writes->add(MemberWrites::Key{current.stream_id, epoch, m.user_id, std::move(*put)});
                continue;
            }
            auto sent = deliver_stream_key(s, account, current.stream_id, epoch, *key, m.user_id, m.pub);
            if (!sent) {
                const auto* t = sent.error().transport_error();
                if (t && t->kind == TransportKind::Rejected) continue;  // left meanwhile
                return sent;
            }
            holder.mark_delivered(current.stream_id, epoch, m.user_id);
        }
    }
    return {};
}


// A member's role is what the owner's newest roster says. Made a viewer, what
// this computer queued as a collaborator will never be taken: it leaves the
// outbox and is undone here, the list coming back to what the stream holds,
// and the member is told how many changes were not sent and what they
// changed. True when the role changed.
db::DbResult<bool> take_roster_role(db::ShareWork& w, const db::ShareState& state, const vault::Roster& roster,
                                    std::string_view user_id, const Names& names, std::string_view now) {
    const auto* me = vault::find_roster_member(roster, user_id);
    if (!me) return false;
    const auto role = me->role == vault::RosterRole::viewer ? db::ShareRole::viewer : db::ShareRole::collaborator;
    if (TRY(w.set_share_role(state.stream_id, role, now)) == 0) return false;
    if (role != db::ShareRole::viewer) return true;
    auto undone = TRY(w.undo_stream_outbox(state.stream_id));
    if (undone.changes > 0) {
        auto owner = names.find(roster.owner_user_id);
        auto notice = share_store::new_share_notice("read_only", state, TRY(w.shared_item_name(state.kind, state.local_id)),
                                                    owner != names.end() ? owner->second : "", std::nullopt,
                                                    std::string(now));
        notice.changes = undone.changes;
        notice.items = std::move(undone.names);
        TRY(w.push_share_notice(notice));
    }
    return true;
}

}  // namespace

MemberWrites::MemberWrites() = default;
MemberWrites::~MemberWrites() = default;

void MemberWrites::add(Roster roster) { rosters_.push_back(std::move(roster)); }
void MemberWrites::add(Key key) { keys_.push_back(std::move(key)); }

std::expected<bool, SyncError> MemberWrites::send(const ShareSession& s, AccountIdentityHolder& holder,
                                                  const base::Logger& log) {
    auto rosters = std::exchange(rosters_, {});
    auto keys = std::exchange(keys_, {});
    std::optional<SyncError> failed;
    bool noticed = false;
    std::vector<nlohmann::json> puts;
    for (const auto& r : rosters) puts.push_back(roster_put_args(r.row));
    auto answers = call_each(s, "orvane_roster_put", "p_rosters", puts);
    // Those another computer of the account put first are read back in one call.
    ShareCursors stale;
    ShareHeldEpochs held;
    for (std::size_t i = 0; i < rosters.size(); ++i)
        if (answers[i] && !check_ok_answer(*answers[i])) {
            const auto& current = rosters[i].current;
            stale[current.stream_id] = current.roster_version;
            for (std::int64_t epoch = 1; epoch <= current.epoch; ++epoch)
                held[current.stream_id].push_back(static_cast<std::uint32_t>(epoch));
        }
    std::vector<RosterRow> held_rows;
    if (stale.size() > 1) {
        auto read = ShareTables(*s.transport).fetch_share_updates(*s.token, stale, held, {});
        if (!read) return std::unexpected(SyncError::transport(std::move(read).error()));
        held_rows = std::move(read->rosters);
    }
    for (std::size_t i = 0; i < rosters.size(); ++i) {
        const auto& current = rosters[i].current;
        std::expected<bool, SyncError> taken = false;
        if (stale.size() > 1 && stale.contains(current.stream_id)) {
            std::vector<RosterRow> rows;
            for (const auto& row : held_rows)
                if (row.stream_id == current.stream_id) rows.push_back(row);
            auto applied = apply_stream_rosters(s, current, rows, log);
            if (!applied) taken = std::unexpected(std::move(applied).error());
            else taken = *applied == RosterTaken::joined || *applied == RosterTaken::role;
        } else {
            taken = roster_taken(s, current, rosters[i].row, std::move(answers[i]), log);
        }
        if (!taken && !failed) failed = std::move(taken).error();
        if (taken && *taken) noticed = true;
    }
    puts.clear();
    for (auto& k : keys) puts.push_back(std::move(k.put));
    answers = call_each(s, "orvane_share_key_put", "p_keys", puts);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto put = key_put_answered(std::move(answers[i]));
        if (put) {
            holder.mark_delivered(keys[i].stream_id, keys[i].epoch, keys[i].user_id);
            continue;
        }
        const auto* t = put.error().transport_error();
        if (t && t->kind == TransportKind::Rejected) continue;  // left meanwhile
        if (!failed) failed = std::move(put).error();
    }
    if (failed) return std::unexpected(std::move(*failed));
    return noticed;
}

std::expected<std::optional<MemberIdentity>, SyncError> fetch_member_identity(const ShareSession& s,
                                                                             std::string_view user_id) {
    auto known = s.identities_read.find(user_id);
    if (known == s.identities_read.end()) {
        ShareTables tables(*s.transport);
        auto row = tables.fetch_identities(*s.token, user_id);
        if (!row) return std::unexpected(SyncError::transport(std::move(row).error()));
        known = s.identities_read.emplace(std::string(user_id), std::move(*row)).first;
    }
    if (!known->second) return std::optional<MemberIdentity>{};
    return identity_of_row(*known->second);
}

std::expected<bool, SyncError> sync_stream_members(const ShareSession& s, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const base::Logger& log) {
    if (!holder.copy_identity(s.user_id)) return false;
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_stream_members(*s.token, state.stream_id);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    return sync_stream_members(s, holder, state, ShareUpdates{.members = std::move(*rows)}, log);
}

std::expected<bool, SyncError> sync_stream_members(const ShareSession& s, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const ShareUpdates& read,
                                                   const base::Logger& log, MemberWrites* writes) {
    auto account = holder.copy_identity(s.user_id);
    if (!account) return false;
    const auto old_roster = stored_roster(state);
    const auto group = group_stream(s, state);
    if (!group) return std::unexpected(group.error());
    std::vector<std::string> awaiting;
    auto next = next_members(s, state, read, old_roster, *group, log, awaiting);
    if (!next) return std::unexpected(std::move(next).error());
    db::ShareState current = state;
    const auto held_epoch = state.epoch >= 0 && state.epoch <= std::numeric_limits<std::uint32_t>::max()
                                ? static_cast<std::uint64_t>(state.epoch)
                                : 1U;
    if (!holder.cache().stream_key(state.stream_id, held_epoch)) {
        // Without it nothing of the stream goes out, and no member could read it.
        auto made = make_missing_key(s, holder, *account, std::move(current), log);
        if (!made) return std::unexpected(std::move(made).error());
        current = std::move(*made);
    } else if (const auto departed = departed_of(old_roster, *next); !departed.empty()) {
        // Someone on the last roster is gone: the next epoch's key is theirs no more.
        auto moved = leave_departed(s, holder, *account, std::move(current), departed, log);
        if (!moved) return std::unexpected(std::move(moved).error());
        current = std::move(*moved);
    }
    // The roster the next version follows: a new key's step reads the share again, and may find
    // one another pass stored meanwhile, with the same members.
    const auto held_roster = current.roster_version == state.roster_version ? old_roster : stored_roster(current);
    bool noticed = false;
    if (!held_roster || !same_members(held_roster->members, *next)) {
        auto put = publish_roster(s, *account, current, *next, log, writes);
        if (!put) return std::unexpected(put.error());
        noticed = *put;
    }
    // A key the server holds for a member went out before, from here or from
    // another of the account's computers: sealing it again would only wake
    // every member.
    for (const auto& row : read.members)
        if (row.stream_id == current.stream_id)
            for (const auto epoch : row.key_epochs)
                if (epoch > 0 && epoch <= std::numeric_limits<std::uint32_t>::max())
                    holder.mark_delivered(current.stream_id, static_cast<std::uint32_t>(epoch), row.user_id);
    auto sealed_to = *next;
    std::erase_if(sealed_to, [&](const vault::RosterMember& m) { return std::ranges::find(awaiting, m.user_id) != awaiting.end(); });
    if (auto delivered = deliver_keys(s, holder, *account, current, sealed_to, writes); !delivered)
        return std::unexpected(std::move(delivered).error());
    return noticed;
}

std::expected<RosterTaken, SyncError> apply_stream_rosters(const ShareSession& s, const db::ShareState& state,
                                                           const base::Logger& log) {
    if (state.owner_public.size() != vault::kPublicIdentityBytes) return RosterTaken::kept;
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_rosters(*s.token, state.stream_id, state.roster_version);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    return apply_stream_rosters(s, state, *rows, log);
}

std::expected<RosterTaken, SyncError> apply_stream_rosters(const ShareSession& s, const db::ShareState& state,
                                                           std::span<const RosterRow> rows, const base::Logger& log) {
    if (state.owner_public.size() != vault::kPublicIdentityBytes) return RosterTaken::kept;
    auto owner = vault::decode_public_identity(state.owner_public);
    if (!owner) return RosterTaken::kept;
    std::optional<std::pair<vault::Roster, vault::Signature>> newest;
    std::uint64_t refused = 0;
    for (const auto& row : rows) {
        if (row.stream_id != state.stream_id || row.version <= state.roster_version) continue;
        const auto text = row.roster.dump();
        auto roster = share_store::parse_roster(state.stream_id,
                                          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                          row.version);
        auto sig = vault::base64_decode(row.sig);
        if (!roster || !sig || sig->size() != 64 || !vault::verify_roster(*roster, *owner, *sig) ||
            roster->owner_user_id != state.owner_id) {
            ++refused;
            continue;
        }
        vault::Signature bytes{};
        std::copy(sig->begin(), sig->end(), bytes.begin());
        newest = std::pair(std::move(*roster), bytes);
    }
    if (refused) log.debug("roster rows passed over", {{"stream", state.stream_id}, {"count", refused}});
    if (!newest) return RosterTaken::kept;
    const auto& [roster, sig] = *newest;
    std::vector<db::ShareMember> records;
    Names names;
    auto record = [&](const std::string& user, db::ShareRole role, std::optional<std::uint64_t> until,
                      const vault::PublicIdentity& pub) -> std::expected<void, SyncError> {
        auto who = fetch_member_identity(s, user);
        if (!who) return std::unexpected(std::move(who).error());
        if (*who && (*who)->display_name) names[user] = *(*who)->display_name;
        const auto encoded = vault::encode_public_identity(pub);
        records.push_back(db::ShareMember{user, *who ? (*who)->display_name : std::nullopt, role,
                                          until ? std::optional(std::to_string(*until)) : std::nullopt,
                                          std::vector<std::uint8_t>(encoded.begin(), encoded.end())});
        return {};
    };
    if (auto r = record(roster.owner_user_id, db::ShareRole::owner, std::nullopt, roster.owner_public); !r)
        return std::unexpected(std::move(r).error());
    for (const auto& m : roster.members)
        if (auto r = record(m.user_id,
                            m.role == vault::RosterRole::viewer ? db::ShareRole::viewer : db::ShareRole::collaborator,
                            m.access_until, m.pub);
            !r)
            return std::unexpected(std::move(r).error());
    const auto text = share_store::roster_to_json(roster).dump();
    const auto now = share_now_text();
    const bool owned = state.role == db::ShareRole::owner;
    // A group's lists share its members: their joining is told once, by the group.
    const auto group = owned ? group_stream(s, state) : std::optional<std::string>{};
    if (!group) return std::unexpected(group.error());
    const bool tell = owned && !*group;
    bool told = false;
    bool role_changed = false;
    // Told in the work that stores the roster: whichever computer of the
    // account put it, and however its step ended, each is told once.
    auto stored = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        // Against the roster held as it is stored: another pass may have stored one since this one read it.
        std::optional<db::ShareState> held;
        if (tell) held = TRY(w.get_share_state(state.stream_id));
        const bool newer = TRY(w.store_share_roster(
            state.stream_id, static_cast<std::int64_t>(roster.version),
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), sig, now, records));
        if (tell && newer && held)
            told = TRY(share_store::note_members_joined(w, *held, stored_roster(*held), roster, names, now));
        if (!owned && newer) role_changed = TRY(take_roster_role(w, state, roster, s.user_id, names, now));
        return true;
    });
    if (!stored) return std::unexpected(std::move(stored).error());
    if (owned) return told ? RosterTaken::joined : RosterTaken::kept;
    auto before = stored_roster(state);
    const bool was = before && vault::find_roster_member(*before, s.user_id);
    const bool is = vault::find_roster_member(roster, s.user_id) != nullptr;
    if (!was && !is) return RosterTaken::kept;
    if (vault::roster_grants_access(roster, s.user_id, now_seconds()))
        return role_changed ? RosterTaken::role : RosterTaken::kept;
    auto fresh = required_share_state(s, state.stream_id);
    if (!fresh) return std::unexpected(std::move(fresh).error());
    if (auto ended = share_store::note_share_ended(s.db, *fresh, now); !ended)
        return std::unexpected(std::move(ended).error());
    log.info("this account's access to a share ended", {{"stream", state.stream_id}});
    return RosterTaken::ended;
}

}  // namespace orvane::sync
