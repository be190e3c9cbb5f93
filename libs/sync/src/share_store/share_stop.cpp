/*
 * Records the start and end of shares in the local database: notices for people who joined or a
 * share that ended, and the clean-up of streams that stopped. The role decides the clean-up, since
 * a member loses the shared copy while the owner keeps the content and gets the waiting ops back.
 * A database failure comes back as SyncError. The notice of an ended share has to be written
 * before the local end, because it needs the item's name while the item still exists.
 */
#include "orvane/sync/share_store/share_stop.hpp"

#include <algorithm>

#include "orvane/base/uuid.hpp"

namespace orvane::sync::share_store {

// Takes stream id and kind from the state; the other texts come from the caller. The notice is
// only built here, and the caller stores it with push_share_notice.
db::ShareNotice new_share_notice(std::string_view kind, const db::ShareState& state, std::string name,
                                 std::string person, std::optional<std::string> user_id, std::string now) {
    auto id = base::Uuid::new_v4();
    return db::ShareNotice{id ? id->to_string() : std::string(), std::string(kind), state.stream_id,
                           std::string(db::share_kind_text(state.kind)), std::move(name), std::move(person),
                           std::move(user_id), std::move(now)};
}

// Compares two rosters by user id, so a changed role or access limit makes no notice. With no
// earlier roster, everyone in the new one counts as joined. Returns true when at least one notice
// was pushed.
db::DbResult<bool> note_members_joined(db::ShareWork& w, const db::ShareState& state,
                                       const std::optional<vault::Roster>& before, const vault::Roster& after,
                                       const std::map<std::string, std::string>& names, std::string_view now) {
    // Holds pointers into after.members, which stays unchanged for the whole call.
    std::vector<const vault::RosterMember*> fresh;
    for (const auto& m : after.members)
        if (!before || !vault::find_roster_member(*before, m.user_id)) fresh.push_back(&m);
    if (fresh.empty()) return false;
    auto name = TRY(w.shared_item_name(state.kind, state.local_id));
    // A person without an entry in names still gets a notice, with an empty name and the user id
    // set.
    for (const auto* m : fresh) {
        auto known = names.find(m->user_id);
        TRY(w.push_share_notice(new_share_notice("joined", state, name,
                                                 known == names.end() ? std::string() : known->second, m->user_id,
                                                 std::string(now))));
    }
    return true;
}

// The callback fills the outer vector, which is handed out only once share_read has succeeded.
std::expected<std::vector<db::ShareState>, SyncError> all_share_states(const db::Database& db) {
    std::vector<db::ShareState> states;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        states = TRY(w.list_share_states());
        return {};
    });
    if (!read) return std::unexpected(SyncError(read.error()));
    return states;
}

// A member's local copy is purged, by group or by list, and the ops still waiting for the stream
// are deleted. The owner's copy stays, and the waiting ops are released rather than deleted.
std::expected<void, SyncError> end_share_locally(const db::Database& db, const db::ShareState& state,
                                                std::string_view now) {
    const bool member = state.role != db::ShareRole::owner;
    auto r = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        // When local_id equals stream_id nothing is purged; the stream is still marked stopped and
        // its outbox cleared.
        if (member && state.local_id != state.stream_id) {
            if (state.kind == db::ShareKind::group) TRY(w.purge_group_locally(state.local_id));
            else TRY(w.purge_list_locally(state.local_id));
        }
        TRY(w.set_share_status(state.stream_id, db::ShareStatus::stopped, now));
        if (member) {
            TRY(w.delete_stream_outbox(state.stream_id));
        } else {
            TRY(w.release_stream_outbox(state.stream_id));
            // What this computer wrote into the list went only on the stream,
            // which may have ended before the computer that ended it read it:
            // the account's other computers get it on their own stream, at
            // the floor clock so that nothing newer is overridden.
            if (state.kind == db::ShareKind::list && state.local_id != state.stream_id)
                TRY(w.requeue_content(db::PersonalListContent{state.local_id}, db::RequeueClock::floor));
        }
        return true;
    });
    if (!r) return std::unexpected(SyncError(r.error()));
    return {};
}

// Only members are notified; for an owner this goes straight to the local end. If the notice can't
// be stored, the share is not ended either and the error is returned.
std::expected<void, SyncError> note_share_ended(const db::Database& db, const db::ShareState& state,
                                               std::string_view now) {
    if (state.role != db::ShareRole::owner) {
        auto r = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            auto members = TRY(w.list_share_members(state.stream_id));
            auto owner = std::ranges::find(members, db::ShareRole::owner, &db::ShareMember::role);
            // The owner may be missing from the member list or have no display name; either leaves
            // the person empty and the notice is still pushed.
            std::string person = owner != members.end() ? owner->display_name.value_or("") : "";
            auto name = TRY(w.shared_item_name(state.kind, state.local_id));
            TRY(w.push_share_notice(
                new_share_notice("ended", state, std::move(name), std::move(person), std::nullopt, std::string(now))));
            return true;
        });
        if (!r) return std::unexpected(SyncError(r.error()));
    }
    return end_share_locally(db, state, now);
}

// Stops the stream of a list and queues the list's content again as personal ops, returning how
// many were queued. The steps share one share_work call, and the first that fails ends it with an
// error. The caller picks the clock for the queued content.
std::expected<std::int64_t, SyncError> apply_stream_stop(const db::Database& db, std::string_view stream_id,
                                                        std::string_view list_id, StopKind kind,
                                                        std::string_view now, db::RequeueClock clock) {
    std::int64_t ops = 0;
    auto r = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.set_share_status(stream_id, db::ShareStatus::stopped, now));
        TRY(w.release_stream_outbox(stream_id));
        // Only keep_private takes the privacy route; the other kinds forget the list as a stopped
        // share.
        if (kind == StopKind::keep_private) TRY(w.stop_list_by_privacy(list_id));
        else TRY(w.forget_stopped_share_list(list_id));
        ops = TRY(w.requeue_content(db::PersonalListContent{std::string(list_id)}, clock));
        // Both drop kinds also delete the stream's rows. With drop_and_queue the list is then put
        // among those to start, so it can be shared anew; with keep_private the rows stay.
        if (kind == StopKind::stop_and_drop || kind == StopKind::drop_and_queue)
            TRY(w.delete_share_stream_rows(stream_id));
        if (kind == StopKind::drop_and_queue) {
            const std::string id(list_id);
            TRY(w.add_lists_to_start(std::span(&id, 1)));
        }
        return true;
    });
    if (!r) return std::unexpected(SyncError(r.error()));
    return ops;
}

}  // namespace orvane::sync::share_store
