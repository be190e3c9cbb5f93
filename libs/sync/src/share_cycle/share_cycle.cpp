/*
 * Runs one sharing pass: it loads the account's identity, certifies this computer, takes in the
 * stream keys sealed to the account and then pushes the streams it may write to. The live share
 * states are read twice, before and after the keys are applied. With no live share, or with no
 * identity yet, the pass ends early with an empty report.
 */
#include "orvane/sync/share_cycle/share_cycle.hpp"

#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share/stream_keys.hpp"
#include "orvane/sync/share_cycle/share_push.hpp"

namespace orvane::sync {
namespace {

// A share still waiting for its key counts as live, because the key may arrive in this very pass.
bool live(const db::ShareState& st) { return st.status == "active" || st.status == "pending_key"; }

// Copies the states out, so the database read is over before any network call starts.
std::expected<std::vector<db::ShareState>, SyncError> live_states(const db::Database& db) {
    std::vector<db::ShareState> states;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto all = w.list_share_states();
        if (!all) return std::unexpected(std::move(all).error());
        for (auto& st : *all)
            if (live(st)) states.push_back(std::move(st));
        return {};
    });
    if (!read) return std::unexpected(SyncError::store(db::to_string(read.error())));
    return states;
}

std::string now_text() {
    return domain::format_timestamp_rfc3339(domain::Timestamp::from_time_point(std::chrono::system_clock::now()));
}

}  // namespace

// A failed read also gives false.
bool has_live_shares(const db::Database& db) {
    auto states = live_states(db);
    return states && !states->empty();
}

std::expected<ShareCycleReport, SyncError> run_share_cycle(const ShareSession& s, AccountIdentityHolder& holder,
                                                           const base::Logger& log) {
    ShareCycleReport report;
    auto states = live_states(s.db);
    if (!states) return std::unexpected(std::move(states).error());
    if (states->empty()) return report;

    // Read before the slot is taken: if the cache is reset from here on, put_back sees another
    // generation and drops the slot.
    const auto generation = holder.generation();
    AccountIdentitySlot slot = holder.take();
    auto identity = [&]() -> std::expected<bool, SyncError> {
        auto loaded = fetch_account_identity(s, slot);
        if (!loaded || !*loaded) return loaded;
        if (auto cert = publish_device_certificate(s, slot); !cert) return std::unexpected(std::move(cert).error());
        return true;
    }();
    // Runs on failure too, so an identity that loaded is kept even when the certificate couldn't
    // be published.
    holder.put_back(std::move(slot), generation);
    if (!identity) return std::unexpected(std::move(identity).error());
    if (!*identity) {
        log.debug("in a share but the account has no identity yet");
        return report;
    }

    // The keys sealed to this account, so a stream whose key arrived is
    // pushed in this pass.
    ShareTables tables(*s.transport);
    const share::ShareContext keys_context{s.db, s.user_id, log, now_text()};
    for (const auto& state : *states) {
        auto rows = tables.fetch_share_keys(*s.token, state.stream_id, s.user_id);
        if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
        // Locked after the fetch and released in each turn, so the cache is never blocked by the
        // network.
        auto locked = holder.cache().lock();
        if (auto applied = share::apply_stream_keys(keys_context, locked, state, *rows); !applied)
            return std::unexpected(SyncError::store(applied.error()));
    }

    // Applying keys may have changed a share's status, so the states read earlier can be out of
    // date.
    auto again = live_states(s.db);
    if (!again) return std::unexpected(std::move(again).error());
    for (const auto& state : *again) {
        // Viewers don't push, and a share still without its key can't yet.
        if (state.status != "active" || state.role == db::ShareRole::viewer) continue;
        auto pushed = push_stream(s, holder.cache(), state, log);
        if (!pushed) return std::unexpected(std::move(pushed).error());
        report.pushed += pushed->pushed;
        // A refusal is counted and the next stream goes on, while an error ends the pass.
        if (pushed->refused) ++report.refused_pushes;
    }
    return report;
}

}  // namespace orvane::sync
