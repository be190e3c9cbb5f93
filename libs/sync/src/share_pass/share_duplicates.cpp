/*
 * Settles the case where a list on this computer already belongs to one share stream and a second
 * stream arrives for it. An ended share gives the list up, and of two live ones that the account
 * owns, one is stopped on the server and its local rows are merged or deleted. Any other live pair
 * is left as it is and reported as held.
 */
#include "orvane/sync/share_pass/share_duplicates.hpp"

#include <tuple>

#include "orvane/db/db_error.hpp"

namespace orvane::sync {
namespace {

// The list's earlier share here is over: this stream takes the list.
std::expected<DuplicateShare, SyncError> take_over(const ShareSession& s, db::ShareState& state,
                                                   const db::ShareState& earlier, const std::string& list_id,
                                                   const base::Logger& log) {
    const auto now = share_now_text();
    auto written = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.take_over_ended_share(state, earlier, list_id, now));
        return true;
    });
    if (!written) return std::unexpected(std::move(written).error());
    log.info("a list's share moved to another stream", {{"from", earlier.stream_id}, {"to", state.stream_id}});
    // Changed only once the write went through, so on failure the caller's state still matches its
    // stored row.
    state.local_id = list_id;
    return DuplicateShare{DuplicateShare::Outcome::moved, earlier.stream_id};
}

}  // namespace

bool share_ranks_before(std::string_view stream_id, const std::optional<std::string>& group_stream,
                        std::string_view other_id, const std::optional<std::string>& other_group_stream) {
    const bool alone = group_stream && group_stream->empty();
    const bool other_alone = other_group_stream && other_group_stream->empty();
    // False sorts before true, so a stream with an empty group text comes first and the smaller id
    // decides between equals: "b" with an empty text ranks before "a" in a group. An absent value
    // counts like a group. The result doesn't depend on which stream is passed first, so computers
    // that see the same two streams and groups choose the same winner.
    return std::tuple(!alone, stream_id) < std::tuple(!other_alone, other_id);
}

std::expected<DuplicateShare, SyncError> settle_duplicate_share(const ShareSession& s, ShareTables& tables,
                                                                db::ShareState& state, const std::string& list_id,
                                                                const base::Logger& log) {
    using Outcome = DuplicateShare::Outcome;
    std::optional<db::ShareState> other;
    std::optional<std::string> mine_group;
    std::optional<std::string> other_group;
    auto read = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        other = TRY(w.find_share_state_by_local(db::ShareKind::list, list_id));
        if (!other) return {};
        mine_group = TRY(w.group_stream_of(state.stream_id));
        other_group = TRY(w.group_stream_of(other->stream_id));
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    // No other stream has the list, or the one found is this very stream: there is nothing to
    // settle.
    if (!other || other->stream_id == state.stream_id) return DuplicateShare{};
    if (!db::live(other->status)) return take_over(s, state, *other, list_id, log);
    // Both must be the account's own, since the loser is stopped for everyone and not just here.
    const bool owned = state.kind == db::ShareKind::list && state.role == db::ShareRole::owner && other->role == db::ShareRole::owner;
    DuplicateShare settled{Outcome::held, other->stream_id};
    if (!owned) return settled;
    const bool won = share_ranks_before(state.stream_id, mine_group, other->stream_id, other_group);
    // The server is told before any local row changes: if the stop fails, both streams are still
    // here and settling can be tried again.
    const std::string loser = won ? other->stream_id : state.stream_id;
    // Refused: another computer of the account stopped it first.
    if (auto stopped = tables.stop_stream(*s.token, loser); !stopped && stopped.error().kind != TransportKind::Refused)
        return std::unexpected(SyncError::transport(std::move(stopped).error()));
    const auto now = share_now_text();
    // A winner takes over the other stream's place at the list, while a loser's own rows go and
    // the other stream's stay untouched.
    auto written = s.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        if (won) TRY(w.merge_share_streams(other->stream_id, state.stream_id, list_id, now, true));
        else TRY(w.delete_share_stream_rows(state.stream_id));
        return true;
    });
    if (!written) return std::unexpected(std::move(written).error());
    log.info("two shares of one list were settled", {{"kept", won ? state.stream_id : other->stream_id},
                                                     {"stopped", loser}});
    if (won) state.local_id = list_id;
    // After a loss the state passed in names a stream whose rows are deleted, so the caller must
    // check the outcome before using it further.
    settled.outcome = won ? Outcome::won : Outcome::lost;
    return settled;
}

}  // namespace orvane::sync
