/*
 * Picks the roster a shared row is judged by. The newest one serves when it already lets the
 * author write at the row's time; otherwise the one in force at that time is fetched and kept by
 * stream for later rows. Where no older roster can be had or verified, the newest decides.
 */
#include "orvane/sync/share_pass/roster_in_force.hpp"

#include "orvane/sync/share_store/share_rows.hpp"

namespace orvane::sync {

const RostersInForce::Span* RostersInForce::held_span(const std::string& stream, const vault::Instant& at) const {
    const auto spans = spans_.find(stream);
    if (spans == spans_.end()) return nullptr;
    // A span runs up to but not including its end: with spans 10 to 20 and 20 onwards, a row made
    // at 20 falls in the second.
    for (const auto& span : spans->second)
        if (span.from <= at && (!span.until || at < *span.until)) return &span;
    return nullptr;
}

std::expected<const vault::Roster*, SyncError> RostersInForce::for_row(ShareTables& tables,
                                                                      const base::SecretString& token,
                                                                      const base::Logger& log,
                                                                      const db::ShareState& state,
                                                                      const vault::Roster& newest,
                                                                      const ShareOpRow& row) {
    if (unsupported_ || share_store::may_write_at(newest, row.user_id, row.created_at)) return &newest;
    if (const auto none = none_before_.find(state.stream_id); none != none_before_.end() && row.created_at <= none->second)
        return &newest;
    const Span* span = held_span(state.stream_id, row.created_at);
    if (!span) {
        auto got = tables.fetch_roster_in_force(token, state.stream_id, row.created_at);
        if (!got) {
            // An older server: rows are judged by the newest roster, as they were.
            if (got.error().kind == TransportKind::RetryLater && got.error().status == 404) {
                // Not kept by stream: after one such 404, rows of other streams get the newest
                // roster without a call too.
                unsupported_ = true;
                return &newest;
            }
            return std::unexpected(SyncError::transport(std::move(got).error()));
        }
        if (!*got) {
            // The instant can only move later here, since a row at or before it returned above:
            // with 50 held, a row made at 30 needs no call and one made at 70 asks again.
            none_before_[state.stream_id] = row.created_at;
            return &newest;
        }
        auto roster = share_store::verified_roster((**got).row(), state.owner_id, state.owner_public);
        if (!roster)
            log.warn("a stream's older roster didn't verify: its rows are judged by the newest",
                      {{"stream", state.stream_id}, {"version", (**got).version}});
        auto& spans = spans_[state.stream_id];
        // Stored even when verifying left no roster, so later rows of the span neither fetch nor
        // warn again.
        spans.push_back(Span{(**got).taken_at, (**got).until, std::move(roster)});
        span = &spans.back();
    }
    return span->roster ? &*span->roster : &newest;
}

}  // namespace orvane::sync
