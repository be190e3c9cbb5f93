/*
 * Answers the share_* commands: it reads arguments, checks the app lock where local data is
 * involved, and returns JSON text or a coded failure. run dispatches by name to one method per
 * command. Reads go through share_read and changes through share_work, while server calls go
 * through a Transport with the session's access token. Commands that change a share on both sides,
 * such as stop and leave, talk to the backend before they end the share locally. After a
 * successful change to sharing, run_now_ is called if it is set.
 */
#include "orvane/sync/share_store/share_commands.hpp"

#include <algorithm>
#include <array>

#include "orvane/base/uuid.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/locked_failure.hpp"
#include "orvane/sync/share_store/group_lists.hpp"
#include "orvane/sync/share_store/share_stop.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync::share_store {

namespace {

using Outcome = ipc::Outcome<std::string>;
using Json = nlohmann::ordered_json;

// Of the most the server answers in one page of invites.
constexpr std::size_t kInvitesPage = 1000;

// Must stay in step with the chain in run: a name missing here is not claimed by handles, and a
// name without a branch there ends in NOT_AVAILABLE.
constexpr std::array kNames = {"share_invites_for_me", "share_peek", "share_open_invites", "share_leave",         "share_members",     "share_notice_dismiss",
                               "share_notices",      "share_pending_clear", "share_pending_get", "share_pending_set",
                               "share_remove",       "share_set_private",   "share_set_role",    "share_states",
                               "share_stop",         "share_task_authors"};

ipc::Failure bare(std::string_view code) { return ipc::Failure::bare(code); }

// An absent value becomes JSON null, while a present but empty string stays an empty string.
Json or_null(const std::optional<std::string>& v) { return v ? Json(*v) : Json(); }

}  // namespace

bool ShareCommands::handles(std::string_view name) {
    return std::ranges::find(kNames, name) != kNames.end();
}

// Either source is enough to count as locked. The lock service is reached through a pointer to a
// pointer, and both are tested because either may be null; without a service, the context alone
// decides.
bool ShareCommands::locked() const {
    if (ctx_.locked()) return true;
    auto* const* lock = ctx_.lock_service.get();
    return lock && *lock && (*lock)->is_locked();
}

Outcome ShareCommands::run(std::string_view name, const ipc::CommandArgs& args) {
    if (name == "share_invites_for_me") return invites_for_me();
    if (name == "share_peek") return peek(args);
    if (name == "share_open_invites") return open_invites(args);
    if (name == "share_members") return members(args);
    if (name == "share_states") return states();
    if (name == "share_task_authors") return task_authors();
    if (name == "share_notices") return notices();
    if (name == "share_notice_dismiss") return notice_dismiss(args);
    if (name == "share_set_private") return set_private(args);
    if (name == "share_pending_set") return pending_set(args);
    if (name == "share_pending_get") return pending_get();
    if (name == "share_pending_clear") return pending_clear();
    if (name == "share_stop") return stop(args);
    if (name == "share_leave") return leave(args);
    if (name == "share_remove") return remove_member(args);
    if (name == "share_set_role") return set_role(args);
    return std::unexpected(ipc::Failure::coded("NOT_AVAILABLE"));
}

Outcome ShareCommands::invites_for_me() {
    auto grant = account_.session().valid_access_token();
    if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
    Transport transport(account_.backend(), &account_.session(), ctx_.log().with_target("orvane_app_lib::sync"));
    // Newest first, a page at a time to the end: nothing the server holds for
    // this address is left out, however many strangers invited it.
    nlohmann::json shown = nlohmann::json::array();
    // A null cursor asks for the first page; later rounds send the created_at and invite_id of the
    // last invite received.
    nlohmann::json before = nullptr;
    for (;;) {
        BackendRequest request;
        request.method = "POST";
        request.path = "/rest/v1/rpc/orvane_invites_for_me";
        // The request holds a pointer to the token, so grant has to live until the last page is
        // fetched.
        request.bearer = &grant->access_token;
        request.body = {{"p_limit", kInvitesPage}, {"p_before", before}};
        auto answer = transport.send_backend_request(request);
        if (!answer) return std::unexpected(bare(transport_failure_code(answer.error())));
        if (!answer->is_array()) return std::unexpected(bare("SYNC_SERVER"));
        const auto count = answer->size();
        for (auto& invite : *answer) shown.push_back(std::move(invite));
        // A short page is the last one. With 2300 invites the pages hold 1000, 1000 and 300, and
        // the third ends the loop. With exactly 1000, a second, empty page ends it.
        if (count < kInvitesPage) break;
        // shown can't be empty here, because a full page was just added to it.
        const auto& last = shown.back();
        // Without both fields no next cursor can be built, so the invites gathered so far are the
        // answer.
        if (!last.is_object() || !last.contains("created_at") || !last.contains("invite_id")) break;
        nlohmann::json next = {{"created_at", last["created_at"]}, {"invite_id", last["invite_id"]}};
        // A server that does not move on would keep this loop forever.
        if (next == before) break;
        before = std::move(next);
    }
    return shown.dump();
}

// Works from the server's rows alone and reads nothing from the local database, hence no lock
// check. Only the status decides what is listed; expires_at is passed on for the caller to judge.
Outcome ShareCommands::open_invites(const ipc::CommandArgs& args) {
    auto stream = args.text("streamId");
    if (!stream) return std::unexpected(std::move(stream).error());
    auto grant = account_.session().valid_access_token();
    if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
    Transport transport(account_.backend(), &account_.session(), ctx_.log().with_target("orvane_app_lib::sync"));
    ShareTables tables(transport);
    auto rows = tables.fetch_invites(grant->access_token, *stream);
    if (!rows) return std::unexpected(bare(transport_failure_code(rows.error())));
    Json out = Json::array();
    for (const auto& r : *rows)
        if (r.status == "open")
            out.push_back({{"invite_id", r.invite_id}, {"kind", r.kind}, {"expires_at", or_null(r.expires_at)}});
    return out.dump();
}

// Answers JSON null, not an error, when the kind is unknown or no share belongs to the local id.
// Share and members are read in one share_read, so both come from the same visit to the store.
Outcome ShareCommands::members(const ipc::CommandArgs& args) {
    auto kind = args.text("kind");
    if (!kind) return std::unexpected(std::move(kind).error());
    auto local = args.text("localId");
    if (!local) return std::unexpected(std::move(local).error());
    if (locked()) return std::unexpected(locked_failure());
    // No share can be of a kind the store doesn't keep.
    const auto share_kind = db::parse_share_kind(*kind);
    if (!share_kind) return std::string("null");
    auto db = *ctx_.database();
    std::optional<db::ShareState> state;
    std::vector<db::ShareMember> rows;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        state = TRY(w.find_share_state_by_local(*share_kind, *local));
        if (state) rows = TRY(w.list_share_members(state->stream_id));
        return {};
    });
    if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    if (!state) return std::string("null");
    // Only the account's id is kept; the token goes at once.
    std::string me;
    // Being signed out is no failure here: me stays empty and each member is then reported with me
    // set to false.
    if (auto grant = account_.session().valid_access_token()) me = grant->user_id;
    Json out{{"stream_id", state->stream_id},
             {"role", std::string(db::share_role_text(state->role))},
             {"status", db::share_status_text(state->status)},
             {"members", Json::array()}};
    for (const auto& m : rows)
        out["members"].push_back({{"user_id", m.user_id},
                                  {"display_name", or_null(m.display_name)},
                                  {"role", std::string(db::share_role_text(m.role))},
                                  {"access_until", or_null(m.access_until)},
                                  {"me", !me.empty() && m.user_id == me}});
    return out.dump();
}

// Lists the stored shares with their people, group and start. The rows are fetched first and
// completed one by one, because group_lists_not_shared is given the database itself and is called
// outside the share_read callbacks. A failure on one row fails the whole command, so a partial
// list is not returned.
Outcome ShareCommands::states() {
    if (locked()) return std::unexpected(locked_failure());
    auto db = *ctx_.database();
    Json out = Json::array();
    // Taken once, so each row is judged against the same moment.
    const std::int64_t now_ms = domain::timestamp_now(ctx_.clock()).unix_millis();
    std::vector<db::ShareState> rows;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        rows = TRY(w.list_share_states());
        return {};
    });
    if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    for (const auto& s : rows) {
        auto not_shared = group_lists_not_shared(db, s, now_ms);
        if (!not_shared) return std::unexpected(ipc::db_error_failure(not_shared.error()));
        read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            auto members = TRY(w.list_share_members(s.stream_id));
            auto since = TRY(w.share_created_at(s.stream_id));
            auto group = TRY(w.group_stream_of(s.stream_id));
            std::optional<std::string> owner_name;
            auto owner = std::ranges::find(members, db::ShareRole::owner, &db::ShareMember::role);
            // A roster without an owner row leaves the name unset, which shows as null, as does an
            // owner without a display name.
            if (owner != members.end()) owner_name = owner->display_name;
            out.push_back({{"stream_id", s.stream_id},
                           {"kind", db::share_kind_text(s.kind)},
                           {"local_id", s.local_id},
                           {"role", std::string(db::share_role_text(s.role))},
                           {"status", db::share_status_text(s.status)},
                           {"owner_id", s.owner_id},
                           {"owner_name", or_null(owner_name)},
                           {"people", members.size()},
                           {"group_stream_id", or_null(group)},
                           {"not_shared", *not_shared},
                           {"since", or_null(since)}});
            return {};
        });
        if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    }
    return out.dump();
}

// One entry per recorded task. A name the store doesn't have is sent as null, so the caller can
// tell unknown from empty.
Outcome ShareCommands::task_authors() {
    if (locked()) return std::unexpected(locked_failure());
    Json out = Json::array();
    auto read = ctx_.database()->share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (const auto& a : TRY(w.list_share_task_authors()))
            out.push_back({{"task_id", a.task_id},
                           {"changed_by", or_null(a.changed_by_name)},
                           {"completed_by", or_null(a.completed_by_name)}});
        return {};
    });
    if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    return out.dump();
}

Outcome ShareCommands::notices() {
    if (locked()) return std::unexpected(locked_failure());
    Json out = Json::array();
    auto read = ctx_.database()->share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (const auto& n : TRY(w.load_share_notices())) {
            // Told while the share waited for its list or group here: named by it once it has it.
            std::string name = n.name;
            // A local id equal to the stream id marks a share still waiting for its list or group,
            // so there is no item to take a name from and the name stays empty. The name found is
            // used for this answer and is not written back to the notice.
            if (name.empty())
                if (auto st = TRY(w.get_share_state(n.stream_id)); st && st->local_id != st->stream_id)
                    name = TRY(w.shared_item_name(st->kind, st->local_id));
            out.push_back({{"id", n.id},
                           {"kind", n.kind},
                           {"stream_id", n.stream_id},
                           {"what", n.what},
                           {"name", name},
                           {"person", n.person},
                           {"user_id", or_null(n.user_id)},
                           {"at", n.at},
                           {"changes", n.changes},
                           {"items", n.items}});
        }
        return {};
    });
    if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    return out.dump();
}

Outcome ShareCommands::notice_dismiss(const ipc::CommandArgs& args) {
    auto id = args.text("id");
    if (!id) return std::unexpected(std::move(id).error());
    if (locked()) return std::unexpected(locked_failure());
    auto r = ctx_.database()->share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.dismiss_share_notice(*id));
        return true;
    });
    if (!r) return std::unexpected(ipc::db_error_failure(r.error()));
    return std::string("null");
}

// Marks a list or a task private, or takes the mark away. Checks run in a fixed order: arguments,
// app lock, id, then kind, so a malformed id gives SHARE_NOT_FOUND even when the kind is wrong
// too.
Outcome ShareCommands::set_private(const ipc::CommandArgs& args) {
    auto kind = args.text("kind");
    if (!kind) return std::unexpected(std::move(kind).error());
    auto id_text = args.text("id");
    if (!id_text) return std::unexpected(std::move(id_text).error());
    auto wanted = args.flag("private");
    if (!wanted) return std::unexpected(std::move(wanted).error());
    if (locked()) return std::unexpected(locked_failure());
    auto id = base::Uuid::parse(*id_text);
    if (!id) return std::unexpected(bare("SHARE_NOT_FOUND"));
    if (*kind != "list" && *kind != "task") return std::unexpected(bare("SHARE_BAD_INPUT"));
    auto db = *ctx_.database();
    if (*kind == "list") {
        auto list = db.get_list(*id);
        if (!list) return std::unexpected(ipc::db_error_failure(list.error()));
        if (!*list) return std::unexpected(bare("SHARE_NOT_FOUND"));
        // Read before the field is overwritten below; the share marks need the old value.
        const bool was_private = (*list)->is_private;
        (*list)->is_private = *wanted;
        if (!db.update_list(**list)) return std::unexpected(bare("SHARE_NOT_OWNER"));
        const std::string list_id = id->to_string();
        auto marks = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            // Going private forgets the private stop noted for the list. Going the other way
            // resets its share marks, and the flag says whether the list was already not private:
            // a list that was private passes false, a repeated request passes true.
            if (*wanted) TRY(w.forget_private_stop(list_id));
            else TRY(w.reset_list_share_marks(list_id, !was_private));
            return true;
        });
        if (!marks) return std::unexpected(ipc::db_error_failure(marks.error()));
    } else {
        auto task = db.load_task(*id);
        if (!task) return std::unexpected(ipc::db_error_failure(task.error()));
        if (!*task) return std::unexpected(bare("SHARE_NOT_FOUND"));
        auto saved = db.write_task(*id, "", [&](const std::optional<domain::Task>& live)
                                                -> std::optional<db::Database::TaskWrite> {
            // The task may have gone since it was loaded above; returning nullopt then writes
            // nothing.
            if (!live) return std::nullopt;
            // Built from the live task handed to the callback, not from the copy loaded earlier,
            // so an edit saved in between is not overwritten with old fields.
            db::Database::TaskWrite write{*live, std::nullopt, std::nullopt};
            write.task.is_private = *wanted;
            return write;
        });
        // A failed write and one that saved nothing get the same answer.
        if (!saved || !*saved) return std::unexpected(bare("SHARE_NOT_OWNER"));
    }
    if (run_now_) run_now_();
    return std::string("null");
}

// Keeps an invite for later under a fixed secret name, which pending_get and pending_clear use as
// well. The secret may be absent and is then stored as null, but the invite id must parse as a
// UUID.
Outcome ShareCommands::pending_set(const ipc::CommandArgs& args) {
    auto invite = args.text("inviteId");
    if (!invite) return std::unexpected(std::move(invite).error());
    auto secret = args.optional_text("secret");
    if (!secret) return std::unexpected(std::move(secret).error());
    if (locked()) return std::unexpected(locked_failure());
    if (!base::Uuid::parse(*invite)) return std::unexpected(bare("SHARE_LINK_INCOMPLETE"));
    const std::string text = Json{{"invite_id", *invite}, {"secret", or_null(*secret)}}.dump();
    auto r = ctx_.database()->put_secret(
        kPendingInviteSecret, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!r) return std::unexpected(ipc::db_error_failure(r.error()));
    return std::string("null");
}

Outcome ShareCommands::pending_get() {
    if (locked()) return std::unexpected(locked_failure());
    auto stored = ctx_.database()->get_secret(kPendingInviteSecret);
    if (!stored) return std::unexpected(ipc::db_error_failure(stored.error()));
    if (!*stored) return std::string("null");
    // Parsing is told not to throw, so stored bytes that aren't valid JSON come back as discarded
    // and are answered like no pending invite.
    auto value = Json::parse(std::string_view(reinterpret_cast<const char*>((*stored)->data()), (*stored)->size()),
                             nullptr, false);
    if (value.is_discarded()) return std::string("null");
    return value.dump();
}

Outcome ShareCommands::pending_clear() {
    if (locked()) return std::unexpected(locked_failure());
    if (auto r = ctx_.database()->delete_secret(kPendingInviteSecret); !r) return std::unexpected(ipc::db_error_failure(r.error()));
    return std::string("null");
}

// Sends one POST to a named backend function and reports only whether it succeeded; the answer's
// body is dropped. failed may be null. It is filled in when the transport fails, but not when
// there is no access token, so the caller has to start with it unset.
ipc::Outcome<void> ShareCommands::rpc(std::string_view name, nlohmann::json body, std::optional<TransportKind>* failed) {
    auto grant = account_.session().valid_access_token();
    if (!grant) return std::unexpected(ipc::Failure::text(grant.error()));
    Transport transport(account_.backend(), &account_.session(), ctx_.log().with_target("orvane_app_lib::sync"));
    BackendRequest request;
    request.method = "POST";
    request.path = "/rest/v1/rpc/" + std::string(name);
    request.bearer = &grant->access_token;
    request.body = std::move(body);
    auto answer = transport.send_backend_request(request);
    if (!answer) {
        if (failed) *failed = answer.error().kind;
        return std::unexpected(bare(transport_failure_code(answer.error())));
    }
    return {};
}

namespace {

// The two layers mean different things: an error is a failed read, while an empty optional is a
// stream the store has no share for.
db::DbResult<std::optional<db::ShareState>> share_of(const db::Database& db, std::string_view stream) {
    std::optional<db::ShareState> state;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        state = TRY(w.get_share_state(stream));
        return {};
    });
    if (!read) return std::unexpected(read.error());
    return state;
}

}  // namespace

// Ends a share this account owns. For a list inside a shared group, a stop entry is recorded
// first, then the backend is told, then the lists are stopped locally, and the stream's own status
// is set last. A group share also stops the list shares that belong to it. If a local step fails
// after the backend call, the command reports failure although the backend has already accepted
// the stop.
Outcome ShareCommands::stop(const ipc::CommandArgs& args) {
    auto stream = args.text("streamId");
    if (!stream) return std::unexpected(std::move(stream).error());
    if (locked()) return std::unexpected(locked_failure());
    auto db = *ctx_.database();
    auto state = share_of(db, *stream);
    if (!state) return std::unexpected(ipc::db_error_failure(state.error()));
    if (!*state) return std::unexpected(bare("SHARE_NOT_FOUND"));
    if ((*state)->role != db::ShareRole::owner) return std::unexpected(bare("SHARE_NOT_OWNER"));
    const db::ShareState share = **state;
    // Can become true for a list share only, so stopping a group share uses StopKind::stop for its
    // lists.
    bool in_group = false;
    bool was_unread = false;
    if (share.kind == db::ShareKind::list) {
        auto shared = list_in_shared_group(db, share.local_id);
        if (!shared) return std::unexpected(ipc::db_error_failure(shared.error()));
        in_group = *shared;
    }
    // Signed out, nothing is sent: no stop entry may be left behind either.
    if (auto grant = account_.session().valid_access_token(); !grant)
        return std::unexpected(ipc::Failure::text(grant.error()));
    // The stop entry is written before the backend hears of it, so a stop
    // that went through is never lost locally.
    if (in_group) {
        auto marked = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            // Looked up before the entry is recorded, since afterwards an older unread entry could
            // not be told from the one made here.
            for (const auto& [id, unread] : TRY(w.load_stopped_share_lists()))
                if (id == share.local_id && unread) was_unread = true;
            TRY(w.record_stopped_list(share.local_id));
            return true;
        });
        if (!marked) return std::unexpected(ipc::db_error_failure(marked.error()));
    }
    std::optional<TransportKind> failed;
    if (auto sent = rpc("orvane_stream_stop", {{"p_stream", *stream}}, &failed); !sent) {
        // These three kinds count as a clear no from the backend. After another failure, such as a
        // lost connection, the stop may still have gone through, so the entry stays.
        const bool refused = failed && (*failed == TransportKind::Auth || *failed == TransportKind::Refused ||
                                        *failed == TransportKind::Rejected);
        // An unread entry that was there before this call belongs to an earlier stop and is left
        // in place.
        if (in_group && refused && !was_unread) {
            auto undone = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
                TRY(w.remove_stopped_share_list(share.local_id));
                return true;
            });
            if (!undone) return std::unexpected(ipc::db_error_failure(undone.error()));
        }
        return std::unexpected(sent.error());
    }
    const std::string now = domain::format_timestamp_rfc3339(domain::timestamp_now(ctx_.clock()));
    // Pairs of stream id and local list id. A list share yields its own pair; a group share yields
    // none, one or several, gathered before the first stop changes the states being read.
    std::vector<std::pair<std::string, std::string>> lists;
    if (share.kind == db::ShareKind::list) {
        lists.emplace_back(share.stream_id, share.local_id);
    } else {
        // The group's active list shares of this account that belong to this group's share or to none.
        auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            for (const auto& s : TRY(w.list_share_states())) {
                if (s.kind != db::ShareKind::list || s.role != db::ShareRole::owner ||
                    s.status != db::ShareStatus::active)
                    continue;
                if (group_of(db, s.local_id) != share.local_id) continue;
                auto group_stream = TRY(w.group_stream_of(s.stream_id));
                // A list share with no group stream recorded is included; one recorded under a
                // different stream is left alone.
                if (group_stream && *group_stream != share.stream_id) continue;
                lists.emplace_back(s.stream_id, s.local_id);
            }
            return {};
        });
        if (!read) return std::unexpected(ipc::db_error_failure(read.error()));
    }
    for (const auto& [list_stream, list_id] : lists) {
        // A list stopped on its own inside a shared group has to be kept private, or it would
        // still belong to what the group shares.
        const auto kind = in_group ? StopKind::keep_private : StopKind::stop;
        if (auto stopped = apply_stream_stop(db, list_stream, list_id, kind, now); !stopped)
            return std::unexpected(bare("SHARE_FAILED"));
    }
    // Reached after each list was stopped. Status and outbox change in one transaction, so the
    // stream isn't marked stopped with its outbox still unreleased.
    auto ended = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.set_share_status(*stream, db::ShareStatus::stopped, now));
        TRY(w.release_stream_outbox(*stream));
        return true;
    });
    if (!ended) return std::unexpected(ipc::db_error_failure(ended.error()));
    if (run_now_) run_now_();
    return std::string("null");
}

Outcome ShareCommands::leave(const ipc::CommandArgs& args) {
    auto stream = args.text("streamId");
    if (!stream) return std::unexpected(std::move(stream).error());
    if (locked()) return std::unexpected(locked_failure());
    auto db = *ctx_.database();
    auto state = share_of(db, *stream);
    if (!state) return std::unexpected(ipc::db_error_failure(state.error()));
    if (!*state) return std::unexpected(bare("SHARE_NOT_FOUND"));
    // An owner has to use stop instead; leaving is for the other roles.
    if ((*state)->role == db::ShareRole::owner) return std::unexpected(bare("SHARE_OWNER_CANT_LEAVE"));
    // The backend goes first: if it refuses or can't be reached, the local share is untouched and
    // the command can be repeated.
    if (auto sent = rpc("orvane_stream_leave", {{"p_stream", *stream}}); !sent) return std::unexpected(sent.error());
    const std::string now = domain::format_timestamp_rfc3339(domain::timestamp_now(ctx_.clock()));
    // Works from the state read before the call, and runs before the status turns to left, so a
    // failure here leaves that status unset.
    if (auto ended = end_share_locally(db, **state, now); !ended) return std::unexpected(bare("SHARE_FAILED"));
    auto left = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.set_share_status(*stream, db::ShareStatus::left, now));
        return true;
    });
    if (!left) return std::unexpected(ipc::db_error_failure(left.error()));
    if (run_now_) run_now_();
    return std::string("null");
}

// Removing a member and changing a role touch only the server's roster, which
// checks the owner's sign-in: they ask nothing of the app lock or the user.
Outcome ShareCommands::remove_member(const ipc::CommandArgs& args) {
    auto stream = args.text("streamId");
    if (!stream) return std::unexpected(std::move(stream).error());
    auto user = args.text("userId");
    if (!user) return std::unexpected(std::move(user).error());
    // No local row is changed here; the stored member list stays as it was when this returns.
    if (auto sent = rpc("orvane_member_remove", {{"p_stream", *stream}, {"p_user", *user}}); !sent)
        return std::unexpected(sent.error());
    if (run_now_) run_now_();
    return std::string("null");
}

namespace {

// An access end goes to the backend only as an instant it can read.
bool readable_access_end(std::string_view text) {
    // A plain run of digits passes, for example 1700000000. An empty text or a signed number such
    // as -5 fails this test and must parse as RFC 3339 instead.
    if (!text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return true;
    return domain::parse_rfc3339(text).has_value();
}

}  // namespace

// Sets a member's role and, optionally, when their access ends. The input is checked before
// anything is sent, so a bad role or time costs no request.
Outcome ShareCommands::set_role(const ipc::CommandArgs& args) {
    auto stream = args.text("streamId");
    if (!stream) return std::unexpected(std::move(stream).error());
    auto user = args.text("userId");
    if (!user) return std::unexpected(std::move(user).error());
    auto role = args.text("role");
    if (!role) return std::unexpected(std::move(role).error());
    auto until = args.optional_text("accessUntil");
    if (!until) return std::unexpected(std::move(until).error());
    const auto member_role = db::parse_share_role(*role);
    // Ownership can't be handed over this way: owner is a known role but is refused just like an
    // unknown one.
    if (!member_role || *member_role == db::ShareRole::owner) return std::unexpected(bare("SHARE_BAD_INPUT"));
    if (*until && !readable_access_end(**until)) return std::unexpected(bare("SHARE_BAD_INPUT"));
    // The role is sent as the store's own text for the parsed value. Without accessUntil the field
    // is still sent, as null; a digits-only end goes out as a string, not as a number.
    nlohmann::json body{{"p_stream", *stream}, {"p_user", *user}, {"p_role", db::share_role_text(*member_role)},
                        {"p_access_until", *until ? nlohmann::json(**until) : nlohmann::json()}};
    if (auto sent = rpc("orvane_member_set", std::move(body)); !sent) return std::unexpected(sent.error());
    if (run_now_) run_now_();
    return std::string("null");
}

}  // namespace orvane::sync::share_store
