/*
 * Brings the account's local share records and the server's streams into line, working from one
 * listing the caller fetched. The steps run in order: group links are recorded, local states
 * reconciled, unlinked streams retired, lists that left their group stopped, and lists that joined
 * one given streams of their own. Local writes go through the database and server calls through
 * ShareTables or call_each. A hard failure ends the step at once, but what earlier steps did stays
 * done.
 */
#include "orvane/sync/share_pass/local_share_step.hpp"

#include <chrono>
#include <optional>
#include <set>

#include "orvane/db/db_error.hpp"
#include "orvane/sync/share_store/group_lists.hpp"
#include "orvane/sync/share_store/local_share_apply.hpp"
#include "orvane/sync/share_store/share_adopt.hpp"
#include "orvane/sync/share_pass/share_calls.hpp"
#include "orvane/sync/share_pass/stream_key_exchange.hpp"
#include "orvane/sync/share_pass/unlinked_retire.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"
#include "orvane/sync/share_store/reconcile_stops.hpp"

namespace orvane::sync {
namespace {

// The server names a list shared on its own with no group stream; stored as the empty text.
std::expected<void, SyncError> record_group_streams(const ShareSession& s, const std::vector<StreamRow>& listed) {
    auto r = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        for (const auto& row : listed) {
            if (row.kind != db::share_kind_text(db::ShareKind::list)) continue;
            auto state = TRY(w.get_share_state(row.stream_id));
            // A listed stream this computer has no state for has nothing to update.
            if (!state) continue;
            const std::string wanted = row.group_stream_id.value_or("");
            // Writes only on a difference, so a repeated pass over the same listing changes
            // nothing.
            if (TRY(w.group_stream_of(row.stream_id)) == wanted) continue;
            TRY(w.set_share_group_stream(row.stream_id, wanted));
        }
        return true;
    });
    if (!r) return std::unexpected(std::move(r).error());
    return {};
}

void stop_orphan(ShareTables& tables, const ShareSession& s, std::string_view stream_id, const base::Logger& log) {
    // A failed stop is only logged, so the caller goes on with its remaining lists.
    if (auto stopped = tables.stop_stream(*s.token, stream_id); !stopped)
        log.warn("a share stream with no list couldn't be stopped yet", {{"error", stopped.error().text()}});
}

// New streams' first keys, sealed to the account as an invite's first key
// is, so that their content can go out; a stream whose key couldn't be made
// now gets one in a later pass.
void seal_first_keys(const ShareSession& s, AccountIdentityHolder& holder, const std::vector<std::string>& streams,
                     const base::Logger& log) {
    auto account = holder.copy_identity(s.user_id);
    if (!account) {
        for (const auto& stream_id : streams)
            log.warn("a list's new share in a shared group has no key yet", {{"stream", stream_id}});
        return;
    }
    // The two vectors grow together, so answer i belongs to sealed_for[i]. If the second of
    // streams A, B and C gets no key, it is in neither vector, and answer 1 is matched to C rather
    // than B.
    std::vector<std::string> sealed_for;
    std::vector<nlohmann::json> puts;
    for (const auto& stream_id : streams) {
        std::optional<nlohmann::json> put;
        if (auto key = vault::generate_key())
            if (auto sealed = sealed_key_put(s, *account, stream_id, 1, *key, s.user_id, vault::public_identity_of(*account)))
                put = std::move(*sealed);
        if (!put) {
            log.warn("a list's new share in a shared group has no key yet", {{"stream", stream_id}});
            continue;
        }
        sealed_for.push_back(stream_id);
        puts.push_back(std::move(*put));
    }
    auto answers = call_each(s, "orvane_share_key_put", "p_keys", puts);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Taken: another computer of the account made it first, and that one is used.
        auto put = key_put_answered(std::move(answers[i]));
        // This is null both on success and for an error that didn't come from the transport; the
        // latter is still logged below.
        const auto* t = put ? nullptr : put.error().transport_error();
        if (!put && !(t && t->kind == TransportKind::Rejected && t->detail == "epoch_taken"))
            log.warn("a list's new share in a shared group has no key yet", {{"stream", sealed_for[i]}});
    }
}

// New list streams in the group, one for each list, in calls of many: as
// many as the server made before it refused one, in order, and the failure
// that stopped the rest when it is not a refusal (those made are still
// taken on first, or they would hold places in the group for nothing).
struct MadeStreams {
    // In the order of the asks: ids[i] is the stream for the caller's list i.
    std::vector<std::string> ids;
    std::optional<SyncError> failed;
};

MadeStreams create_list_streams(const ShareSession& s, const db::ShareState& group, std::size_t count,
                                const base::Logger& log) {
    const nlohmann::json one = {{"p_kind", db::share_kind_text(db::ShareKind::list)}, {"p_group", group.stream_id}};
    // The asks are all alike and name no list; a stream is tied to its list only by position, when
    // it is adopted.
    const std::vector<nlohmann::json> asks(count, one);
    MadeStreams made;
    for (const auto& answer : call_each(s, "orvane_stream_create", "p_streams", asks)) {
        if (answer && answer->is_string()) {
            made.ids.push_back(answer->get<std::string>());
            continue;
        }
        // An answer that succeeded but isn't text can't be used as an id, so it is handled as a
        // malformed one.
        const auto error = answer ? malformed("stream_create answered " + std::string(value_kind(*answer))) : answer.error();
        // A refusal leaves failed empty, so the caller can go on to its other groups; other errors
        // end its run.
        if (error.kind != TransportKind::Refused && error.kind != TransportKind::Rejected)
            made.failed = SyncError::transport(error);
        else
            log.warn("the server refused a new share for a list in a shared group", {{"error", error.text()}});
        // Stopping here keeps ids without gaps. If the third of 5 asks is refused, ids holds 2,
        // for lists 0 and 1, and the other lists get nothing in this round.
        break;
    }
    return made;
}

// Lists that now join a shared group get a stream of their own inside the
// group's share, taken on with their content.
std::expected<void, SyncError> start_group_lists(const ShareSession& s, AccountIdentityHolder& holder,
                                                 ShareTables& tables, SharePassReport& report,
                                                 const base::Logger& log, std::string_view now) {
    // Collected before the loop, so that no database read is open during the server calls. Only
    // active groups this account owns are taken.
    std::vector<db::ShareState> groups;
    auto read = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        for (auto& st : TRY(w.list_share_states()))
            if (st.kind == db::ShareKind::group && st.role == db::ShareRole::owner &&
                st.status == db::ShareStatus::active)
                groups.push_back(std::move(st));
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    // Lists whose adoption failed in this call, handed to the lookup of each later group.
    std::set<std::string> skipped;
    for (const auto& group : groups) {
        auto lists = share_store::group_lists_to_start(s.db, group, skipped);
        if (!lists) return std::unexpected(std::move(lists).error());
        if (lists->empty()) continue;
        auto made = create_list_streams(s, group, lists->size(), log);
        std::vector<std::string> adopted_streams;
        // Runs over the streams made, which may be fewer than the lists.
        for (std::size_t i = 0; i < made.ids.size(); ++i) {
            const auto& list_id = (*lists)[i];
            const auto& stream_id = made.ids[i];
            auto adopted = share_store::adopt_stream(
                s.db, {stream_id, list_id, s.user_id, group.owner_public, db::ShareStatus::active}, group.stream_id, now);
            // There are three outcomes. An adopted stream goes on to get a key. An error is logged
            // and its list marked as skipped. A call that succeeded without adopting is neither
            // logged nor marked. In the last two cases the new stream has no list, so it is
            // stopped on the server.
            if (adopted && adopted->adopted) {
                adopted_streams.push_back(stream_id);
                report.changed = true;
                continue;
            }
            if (!adopted) {
                log.warn("a list's new share couldn't be recorded: it waits for the next start",
                         {{"error", adopted.error().store_text()}});
                skipped.insert(list_id);
            }
            stop_orphan(tables, s, stream_id, log);
        }
        seal_first_keys(s, holder, adopted_streams, log);
        // Checked only now, so that the streams made before the failure are already adopted and
        // have had their keys sent. Later groups are not reached.
        if (made.failed) return std::unexpected(std::move(*made.failed));
    }
    return {};
}

}  // namespace

// The report is filled as the steps go, so a change made before a failing step is still marked in
// it when the error is returned.
std::expected<void, SyncError> run_local_share_step(const ShareSession& s, AccountIdentityHolder& holder,
                                                    const std::vector<StreamRow>& listed, SharePassReport& report,
                                                    const base::Logger& log) {
    if (auto recorded = record_group_streams(s, listed); !recorded) return recorded;
    const auto now = share_now_text();
    const auto now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Both are built from the same listing, which isn't fetched again: streams stopped or made
    // further down don't show in them.
    std::set<std::string> ids;
    share_store::StreamGroups groups;
    for (const auto& row : listed) {
        ids.insert(row.stream_id);
        groups.emplace(row.stream_id, row.group_stream_id);
    }
    auto reconciled = share_store::reconcile_my_streams(s.db, ids, now_ms, now);
    if (!reconciled) return std::unexpected(std::move(reconciled).error());
    if (*reconciled) report.changed = true;

    ShareTables tables(*s.transport);
    std::set<std::string> with_content;
    auto retired = retire_unlinked_streams(s, tables, with_content, log);
    if (!retired) return std::unexpected(std::move(retired).error());
    if (*retired > 0) report.changed = true;
    // Given to the store code, which makes no server call of its own for this. It captures by
    // reference, so it may be used only while this function runs. Failures other than a refusal go
    // back as transport errors.
    const share_store::StopStream stop = [&](std::string_view stream_id) -> std::expected<void, SyncError> {
        auto stopped = tables.stop_stream(*s.token, stream_id);
        // Refused: the server holds it stopped already, or it was never this account's to stop.
        if (stopped || stopped.error().kind == TransportKind::Refused) return {};
        return std::unexpected(SyncError::transport(std::move(stopped).error()));
    };
    auto stopped = share_store::stop_lists_that_left_groups(s.db, groups, stop, now);
    if (!stopped) return std::unexpected(std::move(stopped).error());
    if (*stopped > 0) {
        log.info("list shares whose list left its shared group were stopped", {{"count", *stopped}});
        report.changed = true;
    }
    // Comes last, so an error in any earlier step returns before new streams are made on the
    // server.
    return start_group_lists(s, holder, tables, report, log, now);
}

}  // namespace orvane::sync
