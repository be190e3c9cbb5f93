#include "orvane/sync/share_pass/share_pass.hpp"

#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/cycle/server_restored.hpp"
#include "orvane/sync/share_store/deleted_list_shares.hpp"
#include "orvane/sync/share_store/share_stop.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/sync/share_pass/local_share_step.hpp"
#include "orvane/sync/share_pass/share_members.hpp"
#include "orvane/sync/share_pass/share_pull.hpp"
#include "orvane/sync/share_pass/share_push.hpp"
#include "orvane/sync/share_pass/share_recreate.hpp"
#include "orvane/sync/share_pass/share_rejoin.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <map>
#include <set>
#include <thread>

namespace orvane::sync {
namespace {

bool halted(const ShareSession& s) { return share_halted(s); }

std::expected<std::vector<db::ShareState>, SyncError> live_states(const db::Database& db) {
    std::vector<db::ShareState> states;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (auto& st : TRY(w.list_share_states()))
            if (db::live(st.status)) states.push_back(std::move(st));
        return {};
    }));
    return states;
}

// The live shares the last listing named. One it left out is in doubt until
// the next listing: nothing is asked of it or sent to it meanwhile, as the
// server would refuse what a stopped stream or a removed member asks.
std::expected<std::vector<db::ShareState>, SyncError> listed_live_states(const db::Database& db) {
    std::vector<db::ShareState> states;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        const auto in_doubt = TRY(w.unlisted_shares());
        for (auto& st : TRY(w.list_share_states()))
            if (db::live(st.status) && !in_doubt.contains(st.stream_id)) states.push_back(std::move(st));
        return {};
    }));
    return states;
}

// The live shares this listing leaves out for the second time in a row. One
// answer short (a server's fault, a proxy's) must not end a share the owner
// still holds, and a removed member can read nothing of the stream to tell
// the two apart: the first listing that leaves a share out marks it, one
// that names it again clears the mark.
std::expected<std::vector<db::ShareState>, SyncError> unlisted_twice(const ShareSession& s,
                                                                     const std::vector<StreamRow>& listed) {
    std::vector<db::ShareState> ended;
    const auto now = share_now_text();
    TRY(s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        const auto marked = TRY(w.unlisted_shares());
        for (auto& st : TRY(w.list_share_states())) {
            const bool was_out = marked.contains(st.stream_id);
            if (lists_stream(listed, st.stream_id)) {
                if (was_out) TRY(w.set_share_unlisted(st.stream_id, std::nullopt));
            } else if (db::live(st.status)) {
                if (was_out) ended.push_back(std::move(st));
                else TRY(w.set_share_unlisted(st.stream_id, now));
            }
        }
        return true;
    }));
    return ended;
}

// Shares the server no longer lists for this account are over here too.
std::expected<void, SyncError> end_unlisted(const ShareSession& s, AccountIdentityHolder& holder,
                                            const std::vector<StreamRow>& listed, SharePassReport& report,
                                            const base::Logger& log) {
    if (TRY(keeps_unlisted_shares(s.db, listed, log))) {
        // Kept, but in doubt like any share left out: nothing is asked of or
        // sent to a stream the restored server lacks, and the others go on.
        // Those this account owns are made again.
        static_cast<void>(TRY(unlisted_twice(s, listed)));
        if (TRY(recreate_unlisted_owned(s, holder, listed, log)) > 0) report.changed = true;
        // Those held as a member ask to come back in: the next listing names them.
        if (TRY(rejoin_unlisted_memberships(s, holder, listed, log)) > 0) report.changed = true;
        return {};
    }
    for (const auto& st : TRY(unlisted_twice(s, listed))) {
        const auto now = share_now_text();
        if (st.role != db::ShareRole::owner || st.kind == db::ShareKind::group) {
            // A member is told who ended it; their copy goes.
            TRY(share_store::note_share_ended(s.db, st, now));
        } else {
            TRY(s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
                if (st.local_id == st.stream_id) {
                    TRY(w.delete_share_stream_rows(st.stream_id));
                    return true;
                }
                TRY(w.record_stopped_list(st.local_id));
                TRY(w.set_share_status(st.stream_id, db::ShareStatus::stopped, now));
                return true;
            }));
        }
        log.info("a share ended", {{"stream", st.stream_id}});
        ++report.ended;
    }
    return {};
}

// A member's share that ended here, on access that ran out or on listings
// that left it out, whose stream the server lists again with the member in
// it: the owner gave access back, or the listings were wrong. One the user
// left stays ended, and so does one of the owner's own: his stop may still
// be on its way to the server.
bool ended_but_listed_again(const ShareSession& s, const db::ShareState& st, const StreamRow& row) {
    return st.status == db::ShareStatus::stopped && st.role != db::ShareRole::owner && row.owner_id != s.user_id &&
           row.role.has_value();
}

// Streams the server lists that this computer has no state of yet, and ended
// shares it lists again: taken up as waiting for their key, bound to their
// list by what arrives. A share taken up again starts over: its key asked
// again, its stream read from the start. One a sign-in that proved none of
// the account's computers made is never taken up: no key, roster or member
// row is made for it and nothing of it is read.
std::expected<void, SyncError> take_up(const ShareSession& s, const std::vector<StreamRow>& listed,
                                       const base::Logger& log) {
    for (const auto& row : listed) {
        if (row.made_up) continue;
        const auto stored = TRY(stored_share_state(s, row.stream_id));
        if (stored && !ended_but_listed_again(s, *stored, row)) continue;
        db::ShareRole role = db::ShareRole::owner;
        if (row.owner_id != s.user_id) {
            if (!row.role) continue;
            // A role this program does not know grants the least.
            role = db::parse_share_role(*row.role).value_or(db::ShareRole::viewer);
        }
        const auto owner = TRY(fetch_member_identity(s, row.owner_id));
        if (!owner) continue;  // the owner published no identity yet
        // The store keeps only the two kinds; any other fails the turn as its row would.
        const auto kind = TRY(db::parse_share_kind(row.kind));
        const auto encoded = vault::encode_public_identity(owner->pub);
        db::ShareState state{.stream_id = row.stream_id,
                             .kind = kind,
                             .local_id = row.stream_id,
                             .role = role,
                             .owner_id = row.owner_id,
                             .owner_public = {encoded.begin(), encoded.end()},
                             .roster_version = 0,
                             .status = db::ShareStatus::pending_key,
                             .epoch = 1};
        const auto now = share_now_text();
        TRY(s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            if (stored) TRY(w.delete_share_stream_rows(row.stream_id));
            return w.insert_share_state(state, now);
        }));
        log.info(stored ? "an ended share stream was taken up again" : "a share stream was taken up",
                 {{"stream", row.stream_id}});
    }
    return {};
}

// The rows of one stream out of a read of several.
template <class Row>
std::vector<Row> rows_of_stream(const std::vector<Row>& rows, std::string_view stream_id) {
    std::vector<Row> mine;
    for (const auto& row : rows)
        if (row.stream_id == stream_id) mine.push_back(row);
    return mine;
}

// What was queued for a stream this computer has dropped would wait for good.
std::expected<void, SyncError> drop_orphan_queue(const ShareSession& s) {
    TRY(s.db.share_work([](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.drop_orphan_outbox());
        return true;
    }));
    return {};
}

// The streams the server lists, when they were read to find out whether the
// pass has anything to do; none when it has not.
struct PassStart {
    std::optional<std::vector<StreamRow>> listed;
};

// With no share here, the server is asked now and then whether one began
// elsewhere; the pass goes on only when one did.
std::optional<PassStart> look_for_streams(AccountIdentityHolder& holder, ShareTables& tables, bool any_share,
                                          const base::SecretString& token, const base::Logger& log) {
    if (any_share) return PassStart{};
    const auto started = std::chrono::steady_clock::now();
    const auto asked = holder.looks_asked();
    if (!holder.time_to_look(started)) return std::nullopt;
    auto mine = tables.fetch_my_streams(token);
    if (!mine) {
        log.debug("couldn't ask whether the account is in a share", {{"error", mine.error().text()}});
        return std::nullopt;
    }
    holder.looked(started, asked);
    if (std::ranges::all_of(*mine, [](const StreamRow& r) { return r.made_up; })) return std::nullopt;
    log.info("the account is in a share this computer didn't know of: taking it up");
    return PassStart{std::move(*mine)};
}

// The account's identity and this computer's certificate; false when the
// account has no identity yet.
std::expected<bool, SyncError> load_identity(const ShareSession& s, AccountIdentityHolder& holder,
                                             const base::Logger& log) {
    const auto generation = holder.generation();
    AccountIdentitySlot slot = holder.take();
    auto identity = [&]() -> std::expected<bool, SyncError> {
        auto loaded = fetch_account_identity(s, slot);
        if (!loaded || !*loaded) return loaded;
        // A restored server may lack the identity the members pinned.
        TRY(settle_account_identity(s, slot, log));
        // A restored server may lack the certificate others read this computer's rows by.
        const bool owed = TRY(s.db.get_meta(kCertificateOwedMark)).value_or("") == "1";
        if (owed) slot.certificate_published = false;
        TRY(publish_device_certificate(s, slot));
        if (owed) TRY(s.db.set_meta(kCertificateOwedMark, ""));
        return true;
    }();
    holder.put_back(std::move(slot), generation);
    return identity;
}

// The streams the server lists against the shares here: ended ones ended,
// new ones taken up, this account's own settled. Gives the listing.
std::expected<std::vector<StreamRow>, SyncError> settle_listed(const ShareSession& s, AccountIdentityHolder& holder, ShareTables& tables,
                                             std::optional<std::vector<StreamRow>> listed, SharePassReport& report,
                                             const base::Logger& log) {
    if (!listed) {
        auto mine = tables.fetch_my_streams(*s.token);
        if (!mine) return std::unexpected(SyncError::transport(std::move(mine).error()));
        listed = std::move(*mine);
    }
    TRY(end_unlisted(s, holder, *listed, report, log));
    TRY(take_up(s, *listed, log));
    TRY(run_local_share_step(s, holder, *listed, report, log));
    return std::move(*listed);
}

// The live shares nothing moved in since this run last read them: the server
// says the stream moved when it last did, and this computer holds every
// operation the server has of it. One waiting for its key waits as well for
// the server to hold a key for it, which moves it; but not while something
// waits in its queue, which goes out only once its pass has taken the key up.
// A server that says nothing of it leaves none quiet.
std::expected<std::set<std::string, std::less<>>, SyncError> quiet_streams(
    const ShareSession& s, const std::vector<StreamRow>& listed,
    const std::map<std::string, std::int64_t, std::less<>>& read_at) {
    std::set<std::string, std::less<>> quiet;
    if (read_at.empty()) return quiet;
    TRY(s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        const auto cursors = TRY(w.load_share_cursors());
        for (const auto& row : listed) {
            if (!row.moved || !row.last_seq) continue;
            const auto read = read_at.find(row.stream_id);
            const auto cursor = cursors.find(row.stream_id);
            const std::int64_t held = cursor == cursors.end() ? 0 : cursor->second;
            if (read == read_at.end() || read->second != *row.moved || held < *row.last_seq) continue;
            const auto state = TRY(w.get_share_state(row.stream_id));
            if (!state || !db::live(state->status)) continue;
            if (state->status == db::ShareStatus::pending_key && TRY(w.stream_queued(row.stream_id))) continue;
            quiet.insert(row.stream_id);
        }
        return {};
    }));
    return quiet;
}

template <class Row>
void append(std::vector<Row>& to, std::vector<Row>&& rows) {
    to.insert(to.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// What the server holds of each live stream, read one stream at a time after
// a read of them all could not be read: one stream's answer (past what this
// computer reads, say) must not stop the others. A stream whose own answer
// fails so is left for this pass, in `unread`.
TableAnswer<ShareUpdates> updates_stream_by_stream(const ShareSession& s, ShareTables& tables,
                                                   const std::vector<db::ShareState>& live, const ShareCursors& versions,
                                                   const ShareHeldEpochs& held, const std::vector<std::string>& owned,
                                                   std::set<std::string>& unread, const base::Logger& log) {
    ShareUpdates all;
    for (const auto& st : live) {
        const ShareCursors one{{st.stream_id, versions.at(st.stream_id)}};
        ShareHeldEpochs epochs;
        if (auto h = held.find(st.stream_id); h != held.end()) epochs.emplace(h->first, h->second);
        std::vector<std::string> members;
        if (std::ranges::find(owned, st.stream_id) != owned.end()) members.push_back(st.stream_id);
        auto got = tables.fetch_share_updates(*s.token, one, epochs, members);
        if (!got && got.error().kind == TransportKind::Malformed) {
            log.warn("a share's updates couldn't be read: it waits", {{"stream", st.stream_id}, {"error", got.error().text()}});
            unread.insert(st.stream_id);
            continue;
        }
        if (!got) return std::unexpected(std::move(got).error());
        append(all.rosters, std::move(got->rosters));
        append(all.keys, std::move(got->keys));
        append(all.members, std::move(got->members));
        append(all.identities, std::move(got->identities));
        append(all.invites, std::move(got->invites));
    }
    return all;
}

// Rosters and keys of every live stream, then the owner's membership work;
// what the server holds of them all is read in one call.
// Gives the streams whose answer could not be read, left for a later pass.
std::expected<std::set<std::string>, SyncError> update_live_streams(
    const ShareSession& s, AccountIdentityHolder& holder, ShareTables& tables, SharePassReport& report,
    const base::Logger& log, const std::set<std::string, std::less<>>& quiet) {
    auto live = TRY(listed_live_states(s.db));
    std::erase_if(live, [&](const db::ShareState& st) { return quiet.contains(st.stream_id); });
    ShareCursors versions;
    ShareHeldEpochs held;
    std::vector<std::string> owned;
    for (const auto& st : live) {
        versions[st.stream_id] = st.roster_version;
        if (st.role == db::ShareRole::owner) owned.push_back(st.stream_id);
    }
    {
        // Keys opened before need not come again.
        auto cache = holder.cache().lock();
        for (const auto& [id, _] : cache.contents().keys)
            if (versions.contains(id.stream_id)) held[id.stream_id].push_back(id.epoch);
    }
    ShareUpdates updates;
    std::set<std::string> unread;
    if (!live.empty()) {
        auto got = tables.fetch_share_updates(*s.token, versions, held, owned);
        if (!got && got.error().kind == TransportKind::Malformed && live.size() > 1) {
            log.warn("the shares' updates couldn't be read together: reading them one by one",
                     {{"error", got.error().text()}});
            got = updates_stream_by_stream(s, tables, live, versions, held, owned, unread, log);
        }
        if (!got) return std::unexpected(SyncError::transport(std::move(got).error()));
        updates = std::move(*got);
        for (const auto& row : updates.identities) s.identities_read.emplace(row.user_id, row);
    }
    const share_store::ShareContext keys_context{s.db, s.user_id, log, share_now_text()};
    // The owner's rosters and key copies go once every stream had its step, many to a call.
    MemberWrites writes;
    for (const auto& listed_state : live) {
        if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        if (unread.contains(listed_state.stream_id)) continue;
        const auto taken = TRY(apply_stream_rosters(s, listed_state, updates.rosters, log));
        if (taken == RosterTaken::ended) {
            ++report.ended;
            continue;
        }
        if (taken == RosterTaken::joined || taken == RosterTaken::role) report.changed = true;
        const auto state = TRY(stored_share_state(s, listed_state.stream_id));
        if (!state) continue;
        const auto keys = rows_of_stream(updates.keys, state->stream_id);
        {
            auto locked = holder.cache().lock();
            TRY(share_store::apply_stream_keys(keys_context, locked, *state, keys));
        }
        if (state->role != db::ShareRole::owner) continue;
        const auto fresh = TRY(stored_share_state(s, state->stream_id));
        if (!fresh) continue;
        // Member rows were read only for the streams owned when the pass began.
        const bool read = std::ranges::find(owned, fresh->stream_id) != owned.end();
        if (!read) {
            if (TRY(sync_stream_members(s, holder, *fresh, log))) report.changed = true;
            continue;
        }
        if (TRY(sync_stream_members(s, holder, *fresh, updates, log, &writes))) report.changed = true;
    }
    if (TRY(writes.send(s, holder, log))) report.changed = true;
    return unread;
}

// The owner deleted the stream's list here: its share ends in this pass,
// before anything of the delete goes out on it. A member woken by it would
// send what it wrote into the list after the delete, which the share's end
// would then hand to the owner.
std::expected<bool, SyncError> deleted_here(const ShareSession& s, const db::ShareState& state) {
    if (state.kind != db::ShareKind::list || state.role != db::ShareRole::owner || state.local_id == state.stream_id)
        return false;
    auto id = base::Uuid::parse(state.local_id);
    if (!id) return false;
    auto held = s.db.tasks_of_deleted_list(*id);
    if (!held) return std::unexpected(SyncError(held.error()));
    return held->has_value();
}

// A stream's push failure that is that stream's alone: the server holds no
// more of it for now, while the other streams and every pull go on.
bool stream_only(const SyncError& e) {
    return e.transport_error() && e.transport_error()->kind == TransportKind::Quota;
}

// This computer's queued changes of each live stream it may write to.
std::expected<void, SyncError> push_live_streams(const ShareSession& s, AccountIdentityHolder& holder,
                                                 SharePassReport& report, const base::Logger& log,
                                                 const std::function<void()>& under_way) {
    PushSize size = holder.share_push_size();
    std::vector<db::ShareState> writable;
    for (auto& state : TRY(listed_live_states(s.db))) {
        if (state.status != db::ShareStatus::active || state.role == db::ShareRole::viewer) continue;
        if (TRY(deleted_here(s, state))) continue;
        writable.push_back(std::move(state));
    }
    // Many streams' changes go together first; what is left of any goes by its own push.
    report.pushed += TRY(push_streams_together(s, holder.cache(), writable, log, size));
    for (const auto& state : writable) {
        if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        auto pushed = push_stream(s, holder.cache(), state, log, size, under_way);
        holder.keep_share_push_size(size);
        if (!pushed && stream_only(pushed.error())) {
            log.warn("the server holds no more of a share's changes for now; they wait",
                     {{"stream", state.stream_id}, {"error", pushed.error().text()}});
            if (!report.stream_failure) report.stream_failure = std::move(pushed).error();
            continue;
        }
        if (!pushed) return std::unexpected(std::move(pushed).error());
        report.pushed += pushed->pushed;
        if (pushed->refused) ++report.refused_pushes;
    }
    return {};
}

// The hold on the shares' sends. A pass that finds another sending waits
// for it to end and then reads what is left, so nothing goes twice and
// nothing is passed over; a stop ends the wait.
std::expected<std::unique_lock<std::timed_mutex>, SyncError> wait_for_share_writes(const ShareSession& s,
                                                                                   AccountIdentityHolder& holder,
                                                                                   const base::Logger& log) {
    using namespace std::chrono_literals;
    auto held = holder.hold_share_writes(0ms);
    if (held.owns_lock()) return held;
    log.info("another share cycle is sending the shares' changes: this one goes on once it has");
    while (!(held = holder.hold_share_writes(200ms)).owns_lock())
        if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
    return held;
}

}  // namespace

std::expected<SharePassReport, SyncError> run_share_pass_through_busy(const ShareSession& s, AccountIdentityHolder& holder,
                                                                      const base::Logger& log, const BusyPause& pause) {
    // Longer than the engine's: a command has no next turn, and the turn
    // beside it may write for many seconds over a large list.
    using namespace std::chrono_literals;
    static constexpr std::array<std::chrono::milliseconds, 3> pauses = {300ms, 900ms, 2700ms};
    const BusyPause wait = [&](std::chrono::milliseconds p) {
        if (halted(s)) return false;
        log.info("the store was busy: the share cycle runs again", {{"after_ms", static_cast<std::int64_t>(p.count())}});
        if (pause) return pause(p);
        std::this_thread::sleep_for(p);
        return true;
    };
    return through_busy_store(pauses, wait, [&] { return run_share_pass(s, holder, log); });
}

bool has_live_shares(const db::Database& db) {
    auto states = live_states(db);
    return states && !states->empty();
}

std::expected<SharePassReport, SyncError> run_share_pass(const ShareSession& s, AccountIdentityHolder& holder,
                                                         const base::Logger& log, const std::function<void()>& pushed) {
    SharePassReport report;
    // A server that went back lists none of the shares made since its copy.
    TRY(unless_server_restored(s.db));
    TRY(drop_orphan_queue(s));
    // An ended share too: the account shares, and another may begin elsewhere at any time.
    bool any_share = false;
    TRY(s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        any_share = !TRY(w.list_share_states()).empty();
        return {};
    }));
    ShareTables tables(*s.transport);
    auto streams_held = holder.hold_streams();
    auto start = look_for_streams(holder, tables, any_share, *s.token, log);
    if (!start) return report;

    if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
    if (!TRY(load_identity(s, holder, log))) {
        log.debug("in a share but the account has no identity yet");
        return report;
    }

    const auto began = std::chrono::steady_clock::now();
    const auto listed = TRY(settle_listed(s, holder, tables, std::move(start->listed), report, log));
    streams_held.unlock();
    // Streams nothing happened in are neither asked about nor pulled; what
    // this computer queued for them still goes out below.
    const auto quiet = TRY(quiet_streams(s, listed, holder.quiet_streams(began)));

    // Each step reads the live shares again: the one before may have ended
    // some or taken new ones up.
    auto writes_held = TRY(wait_for_share_writes(s, holder, log));
    const auto unread = TRY(update_live_streams(s, holder, tables, report, log, quiet));
    // The members hear of a long push once its first batch is stored, and
    // pull while the rest goes; the notice at its end brings them the tail.
    TRY(push_live_streams(s, holder, report, log, pushed));
    writes_held.unlock();
    if (report.pushed > 0 && pushed) pushed();

    if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
    const auto pulled = TRY(pull_shared_ops(s, holder, log, quiet));
    report.applied = pulled.applied;
    if (!report.stream_failure) report.stream_failure = pulled.stream_failure;
    // Last, so that what was sent to a deleted list's share before it ends is here to go with it.
    const share_store::StopStream stop = [&](std::string_view stream_id) -> std::expected<void, SyncError> {
        auto stopped = tables.stop_stream(*s.token, stream_id);
        // Refused: another of the account's computers stopped it first; rejected: the server
        // holds no such stream. Either way nothing of it is left to stop.
        const auto kind = stopped ? TransportKind::Offline : stopped.error().kind;
        if (stopped || kind == TransportKind::Refused || kind == TransportKind::Rejected) return {};
        return std::unexpected(SyncError::transport(std::move(stopped).error()));
    };
    if (const auto ended = TRY(share_store::end_shares_of_deleted_lists(s.db, stop, share_now_text())); ended > 0) {
        log.info("shares of deleted lists were stopped", {{"count", ended}});
        report.ended += static_cast<decltype(report.ended)>(ended);
    }
    if (const auto ended = TRY(share_store::end_shares_of_deleted_groups(s.db, stop, share_now_text())); ended > 0) {
        log.info("shares of deleted list groups were stopped", {{"count", ended}});
        report.ended += static_cast<decltype(report.ended)>(ended);
    }
    report.changed = report.changed || pulled.changed || report.ended > 0;
    // Read through: each stream read is quiet at the next pass until the server says it moved.
    if (!report.stream_failure) {
        std::map<std::string, std::int64_t, std::less<>> read;
        for (const auto& row : listed)
            if (row.moved && !row.made_up && !quiet.contains(row.stream_id) && !unread.contains(row.stream_id))
                read.emplace(row.stream_id, *row.moved);
        holder.keep_quiet_streams(read, quiet.empty(), began);
    }
    return report;
}

}  // namespace orvane::sync
