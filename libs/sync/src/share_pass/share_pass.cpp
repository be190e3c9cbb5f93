#include "orvane/sync/share_pass/share_pass.hpp"

#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_store/share_stop.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/sync/share_pass/local_share_step.hpp"
#include "orvane/sync/share_pass/share_members.hpp"
#include "orvane/sync/share_pass/share_pull.hpp"
#include "orvane/sync/share_pass/share_push.hpp"

#include <algorithm>

namespace orvane::sync {
namespace {

bool halted(const ShareSession& s) { return share_halted(s); }

std::expected<std::vector<db::ShareState>, SyncError> live_states(const db::Database& db) {
    std::vector<db::ShareState> states;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto all = w.list_share_states();
        if (!all) return std::unexpected(std::move(all).error());
        for (auto& st : *all)
            if (db::live(st.status)) states.push_back(std::move(st));
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    return states;
}

// Shares the server no longer lists for this account are over here too.
std::expected<void, SyncError> end_unlisted(const ShareSession& s, const std::vector<StreamRow>& listed,
                                            SharePassReport& report, const base::Logger& log) {
    auto states = live_states(s.db);
    if (!states) return std::unexpected(std::move(states).error());
    for (const auto& st : *states) {
        if (std::ranges::any_of(listed, [&](const StreamRow& r) { return r.stream_id == st.stream_id; })) continue;
        const auto now = share_now_text();
        if (st.role != db::ShareRole::owner || st.kind == db::ShareKind::group) {
            // A member is told who ended it; their copy goes.
            if (auto noted = share_store::note_share_ended(s.db, st, now); !noted)
                return std::unexpected(std::move(noted).error());
        } else {
            auto ended = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
                if (st.local_id == st.stream_id) {
                    if (auto gone = w.delete_share_stream_rows(st.stream_id); !gone)
                        return std::unexpected(gone.error());
                    return true;
                }
                if (auto kept = w.record_stopped_list(st.local_id); !kept) return std::unexpected(kept.error());
                auto set = w.set_share_status(st.stream_id, db::ShareStatus::stopped, now);
                if (!set) return std::unexpected(std::move(set).error());
                return true;
            });
            if (!ended) return std::unexpected(std::move(ended).error());
        }
        log.info("a share ended", {{"stream", st.stream_id}});
        ++report.ended;
    }
    return {};
}

// Streams the server lists that this computer has no state of yet: taken up
// as waiting for their key, bound to their list by what arrives.
std::expected<void, SyncError> take_up(const ShareSession& s, const std::vector<StreamRow>& listed,
                                       const base::Logger& log) {
    for (const auto& row : listed) {
        auto known = stored_share_state(s, row.stream_id);
        if (!known) return std::unexpected(std::move(known).error());
        if (*known) continue;
        db::ShareRole role = db::ShareRole::owner;
        if (row.owner_id != s.user_id) {
            if (!row.role) continue;
            // A role this program does not know grants the least.
            role = db::parse_share_role(*row.role).value_or(db::ShareRole::viewer);
        }
        auto owner = fetch_member_identity(s, row.owner_id);
        if (!owner) return std::unexpected(std::move(owner).error());
        if (!*owner) continue;  // the owner published no identity yet
        // The store keeps only the two kinds; any other fails the turn as its row would.
        auto kind = db::parse_share_kind(row.kind);
        if (!kind) return std::unexpected(std::move(kind).error());
        const auto encoded = vault::encode_public_identity((*owner)->pub);
        db::ShareState state{.stream_id = row.stream_id,
                             .kind = *kind,
                             .local_id = row.stream_id,
                             .role = role,
                             .owner_id = row.owner_id,
                             .owner_public = {encoded.begin(), encoded.end()},
                             .roster_version = 0,
                             .status = db::ShareStatus::pending_key,
                             .epoch = 1};
        const auto now = share_now_text();
        auto kept = s.db.share_work([&](db::ShareWork& w) { return w.insert_share_state(state, now); });
        if (!kept) return std::unexpected(std::move(kept).error());
        log.info("a share stream was taken up", {{"stream", row.stream_id}});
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
    auto cleaned = s.db.share_work([](db::ShareWork& w) -> db::DbResult<bool> {
        if (auto dropped = w.drop_orphan_outbox(); !dropped) return std::unexpected(dropped.error());
        return true;
    });
    if (!cleaned) return std::unexpected(std::move(cleaned).error());
    return {};
}

// The streams the server lists, when they were read to find out whether the
// pass has anything to do; none when it has not.
struct PassStart {
    std::optional<std::vector<StreamRow>> listed;
};

// With no share here, the server is asked now and then whether one began
// elsewhere; the pass goes on only when one did.
std::optional<PassStart> look_for_streams(AccountIdentityHolder& holder, ShareTables& tables, bool any_live,
                                          const base::SecretString& token, const base::Logger& log) {
    if (any_live) return PassStart{};
    if (!holder.time_to_look(std::chrono::steady_clock::now())) return std::nullopt;
    auto mine = tables.fetch_my_streams(token);
    if (!mine) {
        log.debug("couldn't ask whether the account is in a share", {{"error", mine.error().text()}});
        return std::nullopt;
    }
    holder.looked(std::chrono::steady_clock::now());
    if (mine->empty()) return std::nullopt;
    log.info("the account is in a share this computer didn't know of: taking it up");
    return PassStart{std::move(*mine)};
}

// The account's identity and this computer's certificate; false when the
// account has no identity yet.
std::expected<bool, SyncError> load_identity(const ShareSession& s, AccountIdentityHolder& holder) {
    const auto generation = holder.generation();
    AccountIdentitySlot slot = holder.take();
    auto identity = [&]() -> std::expected<bool, SyncError> {
        auto loaded = fetch_account_identity(s, slot);
        if (!loaded || !*loaded) return loaded;
        if (auto cert = publish_device_certificate(s, slot); !cert) return std::unexpected(std::move(cert).error());
        return true;
    }();
    holder.put_back(std::move(slot), generation);
    return identity;
}

// The streams the server lists against the shares here: ended ones ended,
// new ones taken up, this account's own settled.
std::expected<void, SyncError> settle_listed(const ShareSession& s, AccountIdentityHolder& holder, ShareTables& tables,
                                             std::optional<std::vector<StreamRow>> listed, SharePassReport& report,
                                             const base::Logger& log) {
    if (!listed) {
        auto mine = tables.fetch_my_streams(*s.token);
        if (!mine) return std::unexpected(SyncError::transport(std::move(mine).error()));
        listed = std::move(*mine);
    }
    if (auto ended = end_unlisted(s, *listed, report, log); !ended) return std::unexpected(std::move(ended).error());
    if (auto taken = take_up(s, *listed, log); !taken) return std::unexpected(std::move(taken).error());
    return run_local_share_step(s, holder, *listed, report, log);
}

// Rosters and keys of every live stream, then the owner's membership work;
// what the server holds of them all is read in one call.
std::expected<void, SyncError> update_live_streams(const ShareSession& s, AccountIdentityHolder& holder,
                                                   ShareTables& tables, SharePassReport& report,
                                                   const base::Logger& log) {
    auto live = live_states(s.db);
    if (!live) return std::unexpected(std::move(live).error());
    ShareCursors versions;
    ShareHeldEpochs held;
    std::vector<std::string> owned;
    for (const auto& st : *live) {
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
    if (!live->empty()) {
        auto got = tables.fetch_share_updates(*s.token, versions, held, owned);
        if (!got) return std::unexpected(SyncError::transport(std::move(got).error()));
        updates = std::move(*got);
    }
    const share_store::ShareContext keys_context{s.db, s.user_id, log, share_now_text()};
    for (const auto& listed_state : *live) {
        if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        auto still = apply_stream_rosters(s, listed_state, updates.rosters, log);
        if (!still) return std::unexpected(std::move(still).error());
        if (!*still) {
            ++report.ended;
            continue;
        }
        auto state = stored_share_state(s, listed_state.stream_id);
        if (!state) return std::unexpected(std::move(state).error());
        if (!*state) continue;
        const auto keys = rows_of_stream(updates.keys, (*state)->stream_id);
        {
            auto locked = holder.cache().lock();
            if (auto applied = share_store::apply_stream_keys(keys_context, locked, **state, keys); !applied)
                return std::unexpected(std::move(applied).error());
        }
        if ((*state)->role != db::ShareRole::owner) continue;
        auto fresh = stored_share_state(s, (*state)->stream_id);
        if (!fresh) return std::unexpected(std::move(fresh).error());
        if (!*fresh) continue;
        // Member rows were read only for the streams owned when the pass began.
        const bool read = std::ranges::find(owned, (*fresh)->stream_id) != owned.end();
        auto members = read ? sync_stream_members(s, holder, **fresh, updates, log)
                            : sync_stream_members(s, holder, **fresh, log);
        if (!members) return std::unexpected(std::move(members).error());
    }
    return {};
}

// This computer's queued changes of each live stream it may write to.
std::expected<void, SyncError> push_live_streams(const ShareSession& s, AccountIdentityHolder& holder,
                                                 SharePassReport& report, const base::Logger& log) {
    auto again = live_states(s.db);
    if (!again) return std::unexpected(std::move(again).error());
    for (const auto& state : *again) {
        if (state.status != db::ShareStatus::active || state.role == db::ShareRole::viewer) continue;
        if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
        auto pushed = push_stream(s, holder.cache(), state, log);
        if (!pushed) return std::unexpected(std::move(pushed).error());
        report.pushed += pushed->pushed;
        if (pushed->refused) ++report.refused_pushes;
    }
    return {};
}

}  // namespace

bool has_live_shares(const db::Database& db) {
    auto states = live_states(db);
    return states && !states->empty();
}

std::expected<SharePassReport, SyncError> run_share_pass(const ShareSession& s, AccountIdentityHolder& holder,
                                                         const base::Logger& log) {
    SharePassReport report;
    if (auto dropped = drop_orphan_queue(s); !dropped) return std::unexpected(std::move(dropped).error());
    auto states = live_states(s.db);
    if (!states) return std::unexpected(std::move(states).error());
    ShareTables tables(*s.transport);
    auto streams_held = holder.hold_streams();
    auto start = look_for_streams(holder, tables, !states->empty(), *s.token, log);
    if (!start) return report;

    if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
    auto identity = load_identity(s, holder);
    if (!identity) return std::unexpected(std::move(identity).error());
    if (!*identity) {
        log.debug("in a share but the account has no identity yet");
        return report;
    }

    if (auto settled = settle_listed(s, holder, tables, std::move(start->listed), report, log); !settled)
        return std::unexpected(std::move(settled).error());
    streams_held.unlock();

    // Each step reads the live shares again: the one before may have ended
    // some or taken new ones up.
    if (auto updated = update_live_streams(s, holder, tables, report, log); !updated)
        return std::unexpected(std::move(updated).error());
    if (auto pushed = push_live_streams(s, holder, report, log); !pushed)
        return std::unexpected(std::move(pushed).error());

    if (halted(s)) return std::unexpected(SyncError::of(SyncError::Kind::Stopped));
    auto pulled = pull_shared_ops(s, holder, log);
    if (!pulled) return std::unexpected(std::move(pulled).error());
    report.applied = pulled->applied;
    report.changed = report.changed || pulled->changed || report.ended > 0;
    return report;
}

}  // namespace orvane::sync
