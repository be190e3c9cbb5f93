/*
 * Ties a placeholder stream to its local item once an operation names that item.
 * link_stream_on_first_op picks the path: a plain link when the item has no share here, no change
 * when it has a live one, and a take-over through merge_share_streams when the earlier one has
 * ended. The SQL tests local_id = stream_id again, so a row already linked is not tied a second
 * time. The steps build on each other and must share one transaction.
 */
#include "share/stream_links.hpp"

#include <algorithm>
#include <limits>

#include "capture/stream_snapshots.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "share/share_adopt.hpp"
#include "share/share_notices.hpp"
#include "share/share_requeue.hpp"
#include "share/share_states.hpp"

namespace orvane::db::share {
namespace {

bool placeholder(const ShareState& s) { return s.local_id == s.stream_id; }

// Saturating, as a clock far off must not wrap around.
std::int64_t millis_of(std::int64_t seconds, std::uint32_t nanos) {
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    constexpr auto bottom = std::numeric_limits<std::int64_t>::min();
    const std::int64_t part = nanos / 1'000'000;
    // Taking part off before dividing leaves room to add it back below. Nanos only ever add: -1 s
    // with 500,000,000 ns gives -1000 + 500 = -500.
    if (seconds > (top - part) / 1000) return top;
    if (seconds < bottom / 1000) return bottom;
    return seconds * 1000 + part;
}

}  // namespace

// Running it twice does no harm: the first call replaces local_id, so the second matches nothing
// and gives 0.
DbResult<std::int64_t> link_placeholder_stream(Connection& conn, std::string_view stream_id,
                                               std::string_view local_id, std::string_view now) {
    return conn.execute(
        "UPDATE share_state SET local_id = ?2, status = 'active', updated_at = ?3 "
        "WHERE stream_id = ?1 AND local_id = stream_id",
        stream_id, local_id, now);
}

DbResult<std::int64_t> merge_share_streams(UnitOfWork& uow, std::string_view from, std::string_view into,
                                           std::string_view list_id, bool move_queued, std::string_view now) {
    auto& conn = uow.connection();
    // Rows with a NULL field stay behind on the old stream; the requeue at the end queues the
    // list's content afresh for the new one.
    if (move_queued)
        TRY(conn.execute("UPDATE outbox SET stream_id = ?2 WHERE stream_id = ?1 AND field IS NOT NULL", from, into));
    // The old stream's rows go before the new one takes the list's id, so a lookup by local id
    // does not meet two shares of one list.
    TRY(delete_share_stream_rows(conn, from));
    TRY(conn.execute("UPDATE share_state SET local_id = ?2, updated_at = ?3 WHERE stream_id = ?1 AND local_id = stream_id",
                     into, list_id, now));
    // Zero here means that nothing was queued, not that the fold failed. The list's stop record is
    // left as it was.
    if (!move_queued) return std::int64_t{0};
    TRY(forget_stopped_share_list(conn, list_id));
    // What the other stream carried may never have reached this one: all of
    // it again, each field at its own clock so nothing newer is overridden.
    return requeue_content(uow, ShareStreamContent{ShareKind::list, std::string(list_id), std::string(into)},
                           RequeueClock::floor);
}

DbResult<std::int64_t> take_over_ended_share(UnitOfWork& uow, const ShareState& state, const ShareState& earlier,
                                             std::string_view local_id, std::string_view now) {
    // If either role is not owner, or the item is a group, the queued changes are not carried over
    // and nothing is queued again.
    const bool both_owned =
        state.kind == ShareKind::list && state.role == ShareRole::owner && earlier.role == ShareRole::owner;
    return merge_share_streams(uow, earlier.stream_id, state.stream_id, local_id, both_owned, now);
}

DbResult<std::int64_t> queue_own_item_taken_up(UnitOfWork& uow, ShareKind kind, std::string_view stream_id,
                                               std::string_view local_id) {
    // What this computer wrote before it heard of the share reached the
    // others only on the account's own stream, which no member reads.
    return requeue_content(uow, ShareStreamContent{kind, std::string(local_id), std::string(stream_id)},
                           RequeueClock::floor);
}

// An empty result covers two cases, linked just now and nothing to link, so it does not prove that
// a link was made. A returned share means that the placeholder is still waiting.
DbResult<std::optional<ShareState>> link_stream_on_first_op(UnitOfWork& uow, const ShareState& state,
                                                            std::string_view entity, std::string_view entity_id,
                                                            std::int64_t op_seconds, std::uint32_t op_nanos,
                                                            std::string_view now) {
    const bool group = state.kind == ShareKind::group;
    // A group stream passes over a "list" operation and waits for its "list_group" one.
    if (!placeholder(state) || entity != (group ? "list_group" : "list")) return std::optional<ShareState>{};
    auto& conn = uow.connection();
    auto earlier = TRY(find_share_state_by_local(conn, state.kind, entity_id));
    if (!earlier) {
        TRY(link_placeholder_stream(conn, state.stream_id, entity_id, now));
        if (state.role == ShareRole::owner) TRY(queue_own_item_taken_up(uow, state.kind, state.stream_id, entity_id));
    } else if (live(earlier->status)) {
        return earlier;
    } else {
        // Made active while it still waits for its item: the take-over ties it to the item.
        TRY(conn.execute("UPDATE share_state SET status = 'active' WHERE stream_id = ?1 AND local_id = stream_id",
                         state.stream_id));
        // Has to follow the status update above: the fold overwrites local_id, after which that
        // update would no longer match the row.
        TRY(take_over_ended_share(uow, state, *earlier, entity_id, now));
    }
    // A group's creation time only ever moves back. With 5000 ms stored, an operation at 3 s (3000
    // ms) replaces it and one at 7 s does not. An unknown time counts as 0, so only an operation
    // from before 1970 would replace it.
    if (group && millis_of(op_seconds, op_nanos) < TRY(share_created_ms(conn, state.stream_id))) {
        // If the seconds and nanos give no valid timestamp, the stored time stays and the link
        // still stands.
        if (auto at = domain::Timestamp::from_unix(op_seconds, op_nanos))
            TRY(conn.execute("UPDATE share_state SET created_at = ?2 WHERE stream_id = ?1", state.stream_id,
                             domain::format_timestamp_rfc3339(*at)));
    }
    return std::optional<ShareState>{};
}

DbResult<std::int64_t> share_created_ms(Connection& conn, std::string_view stream_id) {
    const auto text = TRY(share_created_at(conn, stream_id));
    if (!text) return std::int64_t{0};
    auto at = domain::parse_rfc3339_timestamp(*text);
    return at ? at->unix_millis() : std::int64_t{0};
}

}  // namespace orvane::db::share
