/*
 * Makes the share stream behind an invite and then the invite itself, as a link or by mail.
 * start_or_find_stream uses the item's live share or creates one, and sees that it has a key;
 * after the caller's share pass, stream_after_pass checks which share the item has now. For a
 * link, invite_keys collects the keys and create_link_invite seals them under a fresh secret,
 * while send_mail_invite sends no keys. Other computers of the account may share the same item at
 * the same time, so several steps read the local record again and go over to the share that was
 * kept. Database records, the holder's key cache and the backend are the state they share.
 */
#include "orvane/sync/share_pass/invite_create.hpp"

#include <chrono>
#include <limits>

#include "orvane/base/uuid.hpp"
#include "orvane/commands/share_refusal.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_store/share_adopt.hpp"
#include "orvane/sync/share_pass/stream_key_exchange.hpp"
#include "orvane/vault/invite.hpp"

namespace orvane::sync {
namespace {

ipc::Failure code(std::string_view c) { return ipc::Failure::bare(c); }
// For codes put together at run time: the string is handed over, where code takes a view.
ipc::Failure owned_code(std::string c) { return ipc::Failure::text(std::move(c)); }
ipc::Failure sync_code(const TransportError& e) { return code(transport_failure_code(e)); }
// Logged here: the code the invite answers says less than the failure did.
ipc::Failure keys_failure(const SyncError& e, std::string_view what, const base::Logger& log) {
    log.warn(what, {{"error", e.text()}});
    return code(share_failure_code(e));
}
// The role as the server names it; a request reaches the server only once found valid.
std::string_view invited_role(const InviteArgs& invite) {
    // An unset role goes out as viewer.
    return db::share_role_text(invite.role.value_or(db::ShareRole::viewer));
}


// None when the item may be shared; else the refusal.
std::optional<ipc::Failure> item_refusal(const db::Database& db, db::ShareKind kind, const InviteArgs& invite) {
    // Set from inside the read. The lambda's own result reports database errors alone, so a
    // refusal still returns success there and comes out through this variable.
    std::optional<ipc::Failure> refusal;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto name = w.shared_item_name(kind, invite.local_id);
        if (!name) return std::unexpected(std::move(name).error());
        // An empty name means there is no such item to share.
        if (name->empty()) {
            refusal = code("SHARE_NOT_FOUND");
            return {};
        }
        // The private check is for lists; a group that has a name passes here.
        if (kind != db::ShareKind::list) return {};
        auto is_private = w.list_is_private(invite.local_id);
        if (!is_private) return std::unexpected(std::move(is_private).error());
        if (!*is_private) return {};
        // A private list may still be shared if it has been private since its sharing was stopped.
        // So private with by_stop true passes, and private with by_stop false is refused.
        auto by_stop = w.still_private_since_stop(invite.local_id);
        if (!by_stop) return std::unexpected(std::move(by_stop).error());
        if (!*by_stop) refusal = code("SHARE_PRIVATE");
        return {};
    });
    if (!read) return ipc::db_error_failure(read.error());
    return refusal;
}

// The item's live share here, if it has one.
ipc::Outcome<std::optional<db::ShareState>> live_share_of(const db::Database& db, db::ShareKind kind,
                                                          const std::string& local_id) {
    std::optional<db::ShareState> found;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        found = TRY(w.find_share_state_by_local(kind, local_id));
        return {};
    });
    if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    // A record whose share is no longer live counts as none, so the item can be shared anew.
    if (found && !db::live(found->status)) found.reset();
    return found;
}

// The item is checked before the server is asked, so a refused item leaves no stream behind there.
ipc::Outcome<db::ShareState> new_stream(const ShareSession& s, db::ShareKind kind, const InviteArgs& invite,
                                        const vault::PublicIdentity& mine, const base::Logger& log) {
    if (auto refused = item_refusal(s.db, kind, invite)) return std::unexpected(std::move(*refused));
    ShareTables tables(*s.transport);
    auto made = tables.create_stream(*s.token, db::share_kind_text(kind), std::nullopt);
    if (!made) return std::unexpected(sync_code(made.error()));
    return record_new_stream(s, kind, invite, *made, mine, log);
}

}  // namespace

// Ties a stream the server has just made to the local item. The result may be a different stream
// from stream_id, if the item got another live share meanwhile, so callers must go on with the
// returned state.
ipc::Outcome<db::ShareState> record_new_stream(const ShareSession& s, db::ShareKind kind, const InviteArgs& invite,
                                               const std::string& stream_id, const vault::PublicIdentity& mine,
                                               const base::Logger& log) {
    const auto encoded = vault::encode_public_identity(mine);
    // Starts at epoch 1 without a key: keyed_stream makes the key for that epoch and then turns
    // pending_key into active.
    db::ShareState state{.stream_id = stream_id,
                         .kind = kind,
                         .local_id = invite.local_id,
                         .role = db::ShareRole::owner,
                         .owner_id = s.user_id,
                         .owner_public = {encoded.begin(), encoded.end()},
                         .roster_version = 0,
                         .status = db::ShareStatus::pending_key,
                         .epoch = 1};
    // The item goes into the stream with its row, so a member gets it without a later edit.
    auto kept = share_store::adopt_own_stream(
        s.db, state.kind, {state.stream_id, state.local_id, state.owner_id, state.owner_public, state.status},
        share_now_text());
    if (kept) return state;
    // A stream with no local record would never be used: take it back.
    ShareTables tables(*s.transport);
    // A failed stop is logged and no more, since the item may still have another share the invite
    // can use.
    if (auto stopped = tables.stop_stream(*s.token, stream_id); !stopped)
        log.warn("a share stream with no list couldn't be stopped yet", {{"error", stopped.error().text()}});
    // Since the item was read, a pass here may have tied to it a share another computer of the
    // account began: the invite lets into that one.
    auto held = live_share_of(s.db, kind, invite.local_id);
    if (!held) return std::unexpected(std::move(held).error());
    if (*held) {
        log.info("the item was shared from another computer meanwhile: the invite is for that share",
                 {{"stream", (*held)->stream_id}});
        return std::move(**held);
    }
    // Reached when no other live share accounts for the failure, so the first error is the one to
    // log.
    log.warn("a new share stream couldn't be recorded", {{"error", kept.error().store_text()}});
    return std::unexpected(code("SHARE_FAILED"));
}

// Trims blanks at both ends and asks for an @ somewhere in the rest. With two blanks, five
// characters and a newline, first is 2 and the last kept index is 6, so the length is 6 - 2 + 1 =
// 5. A missing or blank text gives none.
std::optional<std::string> invite_address(const std::optional<std::string>& email) {
    if (!email) return std::nullopt;
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = email->find_first_not_of(blanks);
    if (first == std::string::npos) return std::nullopt;
    auto trimmed = email->substr(first, email->find_last_not_of(blanks) - first + 1);
    if (trimmed.find('@') == std::string::npos) return std::nullopt;
    return trimmed;
}

namespace {

// The share's key at its epoch, the first made when it has none yet.
ipc::Outcome<InviteStream> keyed_stream(const ShareSession& s, AccountIdentityHolder& holder,
                                        const db::ShareState& state, const vault::PublicIdentity& mine,
                                        const base::Logger& log) {
    // A share the account merely takes part in can't be invited into from here.
    if (state.role != db::ShareRole::owner) return std::unexpected(code("SHARE_NOT_OWNER"));
    // Checked before the cast below, which would otherwise wrap: an epoch of 4294967296 would turn
    // into 0. Epochs count from 1.
    if (state.epoch < 1 || state.epoch > std::numeric_limits<std::uint32_t>::max())
        return std::unexpected(code("SHARE_KEY_PENDING"));
    const auto epoch = static_cast<std::uint32_t>(state.epoch);
    auto account = holder.copy_identity(s.user_id);
    if (!account) return std::unexpected(code("SHARE_KEY_PENDING"));
    auto keys = open_stream_keys(s, *account, state.stream_id, s.user_id, mine, log);
    if (!keys) return std::unexpected(keys_failure(keys.error(), "an invite's share keys couldn't be read", log));
    if (!keys->contains(epoch)) {
        // The stream's first key: sealed to this account, so every computer
        // of it opens the same key from the backend.
        auto key = vault::generate_key();
        if (!key) return std::unexpected(ipc::Failure::text(key.error().text()));
        // Taken: another computer of the account made it first; that one is opened below.
        if (auto put = claim_stream_epoch(s, *account, state.stream_id, epoch, *key); !put)
            return std::unexpected(keys_failure(put.error(), "an invite's share key couldn't be put", log));
        // Read back instead of using the key just made, so the invite gets the one the backend
        // holds, whichever computer made it.
        keys = open_stream_keys(s, *account, state.stream_id, s.user_id, mine, log);
        if (!keys) return std::unexpected(keys_failure(keys.error(), "an invite's share keys couldn't be read", log));
        if (!keys->contains(epoch)) return std::unexpected(code("SHARE_KEY_PENDING"));
    }
    // Done once the key could be opened. A failure further up leaves the share at pending_key.
    if (state.status == db::ShareStatus::pending_key) {
        auto active = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            auto set = w.set_share_status(state.stream_id, db::ShareStatus::active, share_now_text());
            if (!set) return std::unexpected(std::move(set).error());
            return true;
        });
        if (!active) return std::unexpected(ipc::db_error_failure(active.error()));
    }
    // A negative roster version is raised to 0, because create_link_invite casts it to an unsigned
    // number, where -1 would become 18446744073709551615.
    return InviteStream{state.stream_id, std::max<std::int64_t>(state.roster_version, 0), epoch,
                        std::move(keys->at(epoch))};
}

}  // namespace

// Finds or makes the item's share and returns it with a usable key. An item that already has a
// live share is not checked again for being private or missing; those checks belong to making a
// new stream.
ipc::Outcome<InviteStream> start_or_find_stream(const ShareSession& s, AccountIdentityHolder& holder,
                                                const InviteArgs& invite, const vault::PublicIdentity& mine,
                                                const base::Logger& log) {
    if (!invite.kind) return std::unexpected(code("SHARE_BAD_INPUT"));
    const db::ShareKind kind = *invite.kind;
    // Until the new stream is recorded here, a turn must not take it up from the server's list.
    auto streams_held = holder.hold_streams();
    auto found = live_share_of(s.db, kind, invite.local_id);
    if (!found) return std::unexpected(std::move(found).error());
    db::ShareState state;
    if (*found) {
        state = std::move(**found);
    } else {
        auto made = new_stream(s, kind, invite, mine, log);
        if (!made) return std::unexpected(std::move(made).error());
        state = std::move(*made);
    }
    // The stream has its local record by now, so the hold needn't last through the key requests
    // below.
    streams_held.unlock();
    // Tries three times at most, and again just when the share has moved. If stream A fails and
    // the item is now tied to B, the second try is for B; a move to C allows the third, whose
    // result is returned either way.
    for (int tries = 1;; ++tries) {
        auto keyed = keyed_stream(s, holder, state, mine, log);
        if (keyed || tries == 3) return keyed;
        // Two computers of the account shared the item at once, and a pass here kept the other's
        // share and stopped this one meanwhile: the invite is for the share kept.
        auto now = live_share_of(s.db, kind, invite.local_id);
        if (!now) return std::unexpected(std::move(now).error());
        // With no live share, or still the same stream, the failure isn't due to a move, so it is
        // returned as it is.
        if (!*now || (*now)->stream_id == state.stream_id) return keyed;
        log.info("the item's share moved to another stream while an invite was made", {{"stream", (*now)->stream_id}});
        state = std::move(**now);
    }
}

// Brings the stream from before the share pass up to date with what the pass recorded. The
// invite's kind must be set, which start_or_find_stream has already made sure of.
ipc::Outcome<InviteStream> stream_after_pass(const ShareSession& s, AccountIdentityHolder& holder,
                                             const InviteArgs& invite, InviteStream before) {
    auto held = live_share_of(s.db, *invite.kind, invite.local_id);
    if (!held) return std::unexpected(std::move(held).error());
    const auto& found = *held;
    if (!found) return std::unexpected(code("SHARE_FAILED"));
    if (found->role != db::ShareRole::owner) return std::unexpected(code("SHARE_NOT_OWNER"));
    // The pass may have changed the roster, so its version is taken from the record even when the
    // stream is the same.
    before.roster_version = std::max<std::int64_t>(found->roster_version, 0);
    // Epoch and key stay as they were here; invite_keys looks for a newer key later.
    if (found->stream_id == before.stream_id) return before;
    // Another computer of the account shared the item first: the invite lets into that share.
    auto cache = holder.cache().lock();
    // Another stream's key has to come from the cache. The lock is kept until the key is copied
    // out, so the epoch found still has its key when it is read.
    const auto epoch = cache.newest_epoch(found->stream_id);
    if (!epoch) return std::unexpected(code("SHARE_KEY_PENDING"));
    return InviteStream{found->stream_id, before.roster_version, *epoch, *cache.key(found->stream_id, *epoch)};
}

// The share's own key comes first in the result, then one for each list of a group.
ipc::Outcome<std::vector<vault::InviteKey>> invite_keys(const ShareSession& s, AccountIdentityHolder& holder,
                                                        const InviteArgs& invite, const InviteStream& stream) {
    std::vector<std::string> lists;
    // For a single list no other streams are looked up, and the result holds one key.
    if (invite.kind == db::ShareKind::group) {
        auto read = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            lists = TRY(w.owned_group_list_streams(invite.local_id, stream.stream_id));
            return {};
        });
        if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    }
    std::vector<vault::InviteKey> keys;
    auto cache = holder.cache().lock();
    // Gives the newest cached key of a stream, or none. It relies on the cache lock taken above,
    // which lasts until the function returns.
    auto newest = [&](const std::string& id) -> std::optional<vault::InviteKey> {
        const auto epoch = cache.newest_epoch(id);
        if (!epoch) return std::nullopt;
        return vault::InviteKey{id, *epoch, *cache.key(id, *epoch)};
    };
    // The pass may have brought a newer key than the stream was opened with. With stream epoch 1
    // and cached epoch 2, the cached key is used; with 1 in both, or nothing cached, the stream's
    // own is.
    if (auto held = newest(stream.stream_id); held && held->epoch > stream.epoch)
        keys.push_back(std::move(*held));
    else
        keys.push_back(vault::InviteKey{stream.stream_id, stream.epoch, stream.key});
    for (const auto& id : lists) {
        // A member let into the group must read each of its lists from the start.
        auto held = newest(id);
        // One list without a key refuses the whole invite.
        if (!held) return std::unexpected(code("SHARE_KEY_PENDING"));
        keys.push_back(std::move(*held));
    }
    return keys;
}

// The secret leaves here in the returned link; the server gets the sealed bundle and a hash of the
// proof. Both are derived from the secret and the invite id, so these must be made first.
ipc::Outcome<std::string> create_link_invite(const ShareSession& s, const vault::PublicIdentity& mine,
                                             const InviteArgs& invite, const InviteStream& stream,
                                             std::vector<vault::InviteKey> keys, std::string_view join_page) {
    auto secret = vault::random_secret_16();
    if (!secret) return std::unexpected(ipc::Failure::text(secret.error().text()));
    // The id is chosen here, not by the server, because the seal and the proof need it before the
    // request is sent.
    auto uuid = base::Uuid::new_v4();
    if (!uuid) return std::unexpected(ipc::Failure::text(uuid.error().message));
    const std::string invite_id = uuid->to_string();
    vault::InviteBundle bundle{.owner_user_id = s.user_id,
                               .owner_public = mine,
                               .roster_version = static_cast<std::uint64_t>(stream.roster_version),
                               .keys = std::move(keys)};
    auto sealed = vault::seal_invite_bundle(*secret, invite_id, bundle);
    if (!sealed) return std::unexpected(ipc::Failure::text(sealed.error().text()));
    auto proof = vault::derive_invite_proof(*secret, invite_id);
    if (!proof) return std::unexpected(ipc::Failure::text(proof.error().text()));
    const auto text = vault::invite_secret_text(*secret);
    const std::string secret_name = "share-invite:" + invite_id;
    // Points into text without a copy, so text has to live until the secret is stored.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.view().data()), text.view().size());
    // Stored before the request, so that an invite the server accepts has its secret here. If
    // storing fails, nothing is sent.
    if (auto kept = s.db.put_secret(secret_name, bytes); !kept) return std::unexpected(ipc::db_error_failure(kept.error()));
    BackendRequest request{.method = "POST",
                           .path = "/rest/v1/rpc/orvane_invite_create",
                           .bearer = s.token,
                           .body = nlohmann::json{{"p_stream", stream.stream_id},
                                                  {"p_role", invited_role(invite)},
                                                  {"p_kind", "link"},
                                                  {"p_expires_days", invite.expires_days},
                                                  {"p_access_until", nullptr},
                                                  {"p_inviter_name", nullptr},
                                                  {"p_link_sealed", vault::base64_encode(*sealed)},
                                                  {"p_link_proof_hash", vault::invite_proof_hash_hex(*proof)},
                                                  {"p_invite", invite_id}}};
    // Optional values start as null and are filled in here, so the request names the same
    // parameters either way.
    if (invite.access_until) (*request.body)["p_access_until"] = *invite.access_until;
    if (invite.inviter_name) (*request.body)["p_inviter_name"] = *invite.inviter_name;
    auto answer = s.transport->send_backend_request(request);
    // The stored secret is kept on this path: a request that failed on the way back may still have
    // made the invite.
    if (!answer) return std::unexpected(sync_code(answer.error()));
    if (auto ok = check_ok_answer(*answer); !ok) {
        // The server's refusal means there is no invite, so its secret goes. Whether the deletion
        // worked is ignored, as the refusal is what the caller needs to hear.
        static_cast<void>(s.db.delete_secret(secret_name));
        return std::unexpected(owned_code(commands::share_reason_code(ok.error())));
    }
    // The link is the join page, the id, # and the secret, with nothing put between page and id.
    // Browsers don't send the part after # to the web server, so opening the page doesn't pass the
    // secret on to it.
    nlohmann::ordered_json reply = {{"invite_id", invite_id},
                            {"url", std::string(join_page) + invite_id + "#" + std::string(text.view())},
                            {"expires_at", nullptr},
                            {"sent", nullptr}};
    // Stays null unless the server gave a text.
    if (auto at = answer->find("expires_at"); at != answer->end() && at->is_string()) reply["expires_at"] = *at;
    return reply.dump();
}

ipc::Outcome<std::string> send_mail_invite(const ShareSession& s, const InviteArgs& invite,
                                           std::string_view stream_id) {
    // Trimmed again here, because create_invite checks the address without keeping the trimmed
    // form.
    auto address = invite_address(invite.email);
    if (!address) return std::unexpected(code("SHARE_BAD_EMAIL"));
    BackendRequest request{.method = "POST",
                           .path = "/functions/v1/orvane-invite-mail",
                           .bearer = s.token,
                           .body = nlohmann::json{{"stream_id", stream_id},
                                                  {"role", invited_role(invite)},
                                                  {"email", *address},
                                                  {"expires_days", invite.expires_days},
                                                  {"access_until", nullptr},
                                                  {"inviter_name", nullptr}}};
    if (invite.access_until) (*request.body)["access_until"] = *invite.access_until;
    if (invite.inviter_name) (*request.body)["inviter_name"] = *invite.inviter_name;
    // The error comes back with its HTTP status still readable, so it is sorted into codes here.
    auto answer = s.transport->send_with_session_retry(request);
    if (!answer) {
        // Status 429, too many requests, is taken out before the general sorting, so the user
        // hears of a limit and not of a transport failure.
        if (answer.error().status == 429) return std::unexpected(owned_code(commands::share_reason_code("limit")));
        return std::unexpected(sync_code(classify_backend_response(request.path, answer.error(), s.transport->log())));
    }
    // The same four fields as a link's reply, so callers read both alike. The url stays null, as
    // no link is made here.
    nlohmann::ordered_json reply = {{"invite_id", ""}, {"url", nullptr}, {"expires_at", nullptr}, {"sent", nullptr}};
    // An answer of another shape still counts as success and leaves the defaults. A field of the
    // wrong type is skipped the same way: a number for sent leaves it null.
    if (answer->is_object()) {
        if (auto v = answer->find("invite_id"); v != answer->end() && v->is_string()) reply["invite_id"] = *v;
        if (auto v = answer->find("expires_at"); v != answer->end() && v->is_string()) reply["expires_at"] = *v;
        if (auto v = answer->find("sent"); v != answer->end() && v->is_boolean()) reply["sent"] = *v;
    }
    return reply.dump();
}

}  // namespace orvane::sync
