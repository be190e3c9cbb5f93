#include "orvane/sync/share_pass/share_members.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <span>

#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/invite_reseal.hpp"
#include "orvane/sync/share_store/share_rows.hpp"
#include "orvane/sync/share_store/share_stop.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/sync/share_pass/stream_key_exchange.hpp"
#include "orvane/vault/invite.hpp"
#include "orvane/vault/roster.hpp"

namespace orvane::sync {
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

// The keys the account holds of the stream, refreshed from the backend.
std::expected<void, SyncError> refresh_keys(const ShareSession& s, AccountIdentityHolder& holder,
                                            const db::ShareState& state, const base::Logger& log) {
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_share_keys(*s.token, state.stream_id, s.user_id);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    const share_store::ShareContext ctx{s.db, s.user_id, log, share_now_text()};
    auto locked = holder.cache().lock();
    if (auto applied = share_store::apply_stream_keys(ctx, locked, state, *rows); !applied)
        return std::unexpected(SyncError::store(applied.error()));
    return {};
}

std::expected<db::ShareState, SyncError> reread(const ShareSession& s, std::string_view stream_id) {
    std::optional<db::ShareState> found;
    auto read = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto st = w.get_share_state(stream_id);
        if (!st) return std::unexpected(std::move(st).error());
        found = std::move(*st);
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    if (!found) return std::unexpected(SyncError::store("the share's state is gone"));
    return std::move(*found);
}

// Whether someone of `departed` holds the stream's key of `epoch`.
std::expected<bool, SyncError> departed_hold(const ShareSession& s, std::string_view stream_id, std::int64_t epoch,
                                             std::span<const std::string> departed) {
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_epoch_keys(*s.token, stream_id, epoch);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    return std::ranges::any_of(*rows, [&](const ShareKeyRow& row) {
        return std::ranges::find(departed, row.recipient_id) != departed.end();
    });
}

// Moves the stream to an epoch whose key none of `departed` holds. Another
// computer of the account may rotate in the same turn: the backend keeps the
// first key of an epoch, so the one that loses takes the stored key up
// rather than sealing under its own, and makes a further epoch only when
// someone who left still holds the stored one (it was made before they left).
std::expected<db::ShareState, SyncError> rotate_past(const ShareSession& s, AccountIdentityHolder& holder,
                                                     const vault::Identity& account, db::ShareState current,
                                                     std::span<const std::string> departed,
                                                     const base::Logger& log) {
    constexpr int kTries = 4;
    for (int tries = 0; tries < kTries; ++tries) {
        auto key = vault::generate_key();
        if (!key) return std::unexpected(SyncError::keys({SyncLocalError::Kind::Unreadable, key.error().text()}));
        const auto claim = claim_stream_epoch(s, account, current.stream_id,
                                              static_cast<std::uint32_t>(current.epoch + 1), *key);
        if (!claim) return std::unexpected(claim.error());
        const auto from = current.epoch;
        if (auto fresh = refresh_keys(s, holder, current, log); !fresh) return std::unexpected(fresh.error());
        auto again = reread(s, current.stream_id);
        if (!again) return std::unexpected(std::move(again).error());
        current = std::move(*again);
        if (*claim == EpochClaim::made) {
            log.info("a member left a share: its key was made anew", {{"stream", current.stream_id}});
            return current;
        }
        if (current.epoch <= from) continue;  // the stored key didn't open yet
        auto held = departed_hold(s, current.stream_id, current.epoch, departed);
        if (!held) return std::unexpected(std::move(held).error());
        if (!*held) {
            log.info("a member left a share: another computer of the account made its new key",
                     {{"stream", current.stream_id}, {"epoch", current.epoch}});
            return current;
        }
    }
    return std::unexpected(
        SyncError::keys({SyncLocalError::Kind::Unreadable, "the stream's new key couldn't be settled with the server"}));
}

enum class Joiner : std::uint8_t { accepted, mismatch, undecided };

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
    if (invites->empty() || invites->front().kind != "link") return Joiner::accepted;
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

// The stream's own member rows, then those of the shared group it lies in:
// the group's members are the members of each of its lists, and a row of
// the list's own comes first.
std::expected<std::vector<MemberRow>, SyncError> member_rows(const ShareSession& s, const db::ShareState& state,
                                                             const ShareUpdates& read) {
    std::vector<MemberRow> rows;
    for (const auto& row : read.members)
        if (row.stream_id == state.stream_id) rows.push_back(row);
    std::optional<std::string> group;
    auto looked = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        if (state.kind == "list") group = TRY(w.group_stream_of(state.stream_id));
        return {};
    });
    if (!looked) return std::unexpected(std::move(looked).error());
    if (!group || group->empty()) return rows;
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

}  // namespace

std::expected<std::optional<MemberIdentity>, SyncError> fetch_member_identity(const ShareSession& s,
                                                                             std::string_view user_id) {
    ShareTables tables(*s.transport);
    auto row = tables.fetch_identities(*s.token, user_id);
    if (!row) return std::unexpected(SyncError::transport(std::move(row).error()));
    if (!*row) return std::optional<MemberIdentity>{};
    return identity_of_row(**row);
}

std::expected<void, SyncError> sync_stream_members(const ShareSession& s, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const base::Logger& log) {
    if (!holder.copy_identity(s.user_id)) return {};
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_stream_members(*s.token, state.stream_id);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    return sync_stream_members(s, holder, state, ShareUpdates{.members = std::move(*rows)}, log);
}

std::expected<void, SyncError> sync_stream_members(const ShareSession& s, AccountIdentityHolder& holder,
                                                   const db::ShareState& state, const ShareUpdates& read,
                                                   const base::Logger& log) {
    auto account = holder.copy_identity(s.user_id);
    if (!account) return {};
    const auto mine = vault::public_identity_of(*account);
    auto identity_of = [&](const std::string& user) -> std::expected<std::optional<MemberIdentity>, SyncError> {
        if (auto it = std::ranges::find(read.identities, user, &IdentityRow::user_id); it != read.identities.end())
            return identity_of_row(*it);
        return fetch_member_identity(s, user);
    };

    auto rows = member_rows(s, state, read);
    if (!rows) return std::unexpected(std::move(rows).error());
    const auto now = now_seconds();
    const auto old_roster = stored_roster(state);
    std::map<std::string, vault::RosterMember, std::less<>> members;
    for (const auto& row : *rows) {
        if (row.user_id == s.user_id || row.removed_at || members.contains(row.user_id)) continue;
        const bool writes = row.role == "collaborator" || row.role == "member";
        if (!writes && row.role != "viewer") continue;
        const auto until = seconds_of(row.access_until);
        if (until && *until <= now) continue;
        auto who = identity_of(row.user_id);
        if (!who) return std::unexpected(std::move(who).error());
        if (!*who) continue;  // no published identity yet: next pass
        auto joined = check_joiner(s, row, (*who)->pub, read.invites);
        if (!joined) return std::unexpected(std::move(joined).error());
        if (*joined == Joiner::mismatch) {
            log.warn("a link joiner isn't the person the link was bound to: left out",
                     {{"stream", state.stream_id}, {"user", row.user_id}});
            continue;
        }
        if (*joined == Joiner::undecided) {
            // Another computer of the account made the link: as on the last roster.
            if (const auto* was = old_roster ? vault::find_roster_member(*old_roster, row.user_id) : nullptr)
                members.emplace(row.user_id, *was);
            continue;
        }
        members.emplace(row.user_id, vault::RosterMember{row.user_id,
                                                         writes ? vault::RosterRole::collaborator
                                                                : vault::RosterRole::viewer,
                                                         until, (*who)->pub});
    }
    std::vector<vault::RosterMember> next;
    for (auto& [_, m] : members) next.push_back(std::move(m));

    const auto& old = old_roster;
    db::ShareState current = state;
    // Someone on the last roster is gone: the next epoch's key is theirs no more.
    std::vector<std::string> departed;
    if (old)
        for (const auto& m : old->members)
            if (!members.contains(m.user_id)) departed.push_back(m.user_id);
    if (!departed.empty()) {
        auto rotated = rotate_past(s, holder, *account, std::move(current), departed, log);
        if (!rotated) return std::unexpected(std::move(rotated).error());
        current = std::move(*rotated);
        if (auto resealed = reseal_link_invites(s, holder, current, log); !resealed)
            return std::unexpected(std::move(resealed).error());
        // Those who stay read everything under the new key, not only what comes after it.
        auto requeued = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.requeue_share_content(current.kind, current.local_id, current.stream_id));
            return true;
        });
        if (!requeued) return std::unexpected(std::move(requeued).error());
    }
    if (!old || !same_members(old->members, next)) {
        vault::Roster roster{current.stream_id, static_cast<std::uint64_t>(std::max<std::int64_t>(current.roster_version, 0)) + 1,
                             s.user_id, mine, next};
        auto sig = vault::sign_roster(roster, *account);
        if (!sig) return std::unexpected(SyncError::keys({SyncLocalError::Kind::Unreadable, sig.error().text()}));
        BackendRequest request{.method = "POST",
                               .path = "/rest/v1/rpc/orvane_roster_put",
                               .bearer = s.token,
                               .body = nlohmann::json{{"p_stream", current.stream_id},
                                                      {"p_version", roster.version},
                                                      {"p_roster", share_store::roster_to_json(roster)},
                                                      {"p_sig", vault::base64_encode(*sig)}}};
        auto put = s.transport->send_backend_request(request);
        if (!put) return std::unexpected(SyncError::transport(std::move(put).error()));
        if (auto applied = apply_stream_rosters(s, current, log); !applied)
            return std::unexpected(std::move(applied).error());
    }
    // Every member holds every key of the stream.
    for (const auto& m : next) {
        for (std::uint32_t epoch = 1; epoch <= static_cast<std::uint32_t>(current.epoch); ++epoch) {
            if (holder.delivered(current.stream_id, epoch, m.user_id)) continue;
            std::optional<vault::Key> key;
            if (const auto* k = holder.cache().lock().key(current.stream_id, epoch)) key = *k;
            if (!key) continue;
            auto sent = deliver_stream_key(s, *account, current.stream_id, epoch, *key, m.user_id, m.pub);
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

std::expected<bool, SyncError> apply_stream_rosters(const ShareSession& s, const db::ShareState& state,
                                                    const base::Logger& log) {
    if (state.owner_public.size() != vault::kPublicIdentityBytes) return true;
    ShareTables tables(*s.transport);
    auto rows = tables.fetch_rosters(*s.token, state.stream_id, state.roster_version);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    return apply_stream_rosters(s, state, *rows, log);
}

std::expected<bool, SyncError> apply_stream_rosters(const ShareSession& s, const db::ShareState& state,
                                                    std::span<const RosterRow> rows, const base::Logger& log) {
    if (state.owner_public.size() != vault::kPublicIdentityBytes) return true;
    auto owner = vault::decode_public_identity(state.owner_public);
    if (!owner) return true;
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
    if (refused) log.debug("roster rows passed over", {{"stream", state.stream_id}, {"count", std::to_string(refused)}});
    if (!newest) return true;
    const auto& [roster, sig] = *newest;
    std::vector<db::ShareMember> records;
    auto record = [&](const std::string& user, std::string role, std::optional<std::uint64_t> until,
                      const vault::PublicIdentity& pub) -> std::expected<void, SyncError> {
        auto who = fetch_member_identity(s, user);
        if (!who) return std::unexpected(std::move(who).error());
        const auto encoded = vault::encode_public_identity(pub);
        records.push_back(db::ShareMember{user, *who ? (*who)->display_name : std::nullopt, std::move(role),
                                          until ? std::optional(std::to_string(*until)) : std::nullopt,
                                          std::vector<std::uint8_t>(encoded.begin(), encoded.end())});
        return {};
    };
    if (auto r = record(roster.owner_user_id, "owner", std::nullopt, roster.owner_public); !r)
        return std::unexpected(std::move(r).error());
    for (const auto& m : roster.members)
        if (auto r = record(m.user_id, m.role == vault::RosterRole::viewer ? "viewer" : "collaborator",
                            m.access_until, m.pub);
            !r)
            return std::unexpected(std::move(r).error());
    const auto text = share_store::roster_to_json(roster).dump();
    const auto now = share_now_text();
    auto stored = s.db.share_work([&](db::ShareWork& w) {
        return w.store_share_roster(state.stream_id, static_cast<std::int64_t>(roster.version),
                                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), sig,
                                    now, records);
    });
    if (!stored) return std::unexpected(std::move(stored).error());
    if (state.role == db::ShareRole::owner) return true;
    auto before = stored_roster(state);
    const bool was = before && vault::find_roster_member(*before, s.user_id);
    const bool is = vault::find_roster_member(roster, s.user_id) != nullptr;
    if (!was && !is) return true;
    if (vault::roster_grants_access(roster, s.user_id, now_seconds())) return true;
    auto fresh = reread(s, state.stream_id);
    if (!fresh) return std::unexpected(std::move(fresh).error());
    if (auto ended = share_store::note_share_ended(s.db, *fresh, now); !ended)
        return std::unexpected(SyncError::store(ended.error()));
    log.info("this account's access to a share ended", {{"stream", state.stream_id}});
    return false;
}

}  // namespace orvane::sync
