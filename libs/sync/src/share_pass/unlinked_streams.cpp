/*
 * Finds the account's own live list shares that aren't tied to a list yet, and picks the ones old
 * enough to retire. The first step reads the database; the second works only on that result, a
 * skip set and the given time.
 */
#include "orvane/sync/share_pass/unlinked_streams.hpp"

#include <algorithm>
#include <limits>

#include "orvane/db/db_error.hpp"

namespace orvane::sync {

namespace {

// Stops at the limits of the type instead of overflowing: with created at -10 and now_ms at the
// maximum less 5, the true age doesn't fit and the maximum is returned.
std::int64_t age_of(std::int64_t now_ms, std::int64_t created) {
    if (created < 0 && now_ms > std::numeric_limits<std::int64_t>::max() + created)
        return std::numeric_limits<std::int64_t>::max();
    if (created > 0 && now_ms < std::numeric_limits<std::int64_t>::min() + created)
        return std::numeric_limits<std::int64_t>::min();
    return now_ms - created;
}

}  // namespace

db::DbResult<std::vector<UnlinkedStream>> unlinked_own_list_streams(const db::Database& db) {
    std::vector<UnlinkedStream> out;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        const auto cursors = TRY(w.load_share_cursors());
        for (const auto& s : TRY(w.list_share_states())) {
            if (s.kind != db::ShareKind::list || s.role != db::ShareRole::owner || s.local_id != s.stream_id) continue;
            if (!db::live(s.status)) continue;
            auto c = cursors.find(s.stream_id);
            // Without a creation time the share counts as made at 0, so its age is the whole of
            // now_ms.
            out.push_back({s.stream_id, w.share_created_ms(s.stream_id).value_or(0), c != cursors.end() && c->second > 0});
        }
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    return out;
}

std::vector<std::string> retirement_candidates(const std::vector<UnlinkedStream>& streams,
                                               const std::set<std::string>& skip, std::int64_t now_ms) {
    std::vector<const UnlinkedStream*> kept;
    for (const auto& s : streams)
        if (!s.pulled && !skip.contains(s.stream_id)) kept.push_back(&s);
    // The age limit depends on how many streams are left before age is looked at; exactly
    // kUnlinkedPerPass of them still get the ordinary one.
    const std::int64_t min_age = kept.size() > kUnlinkedPerPass ? kUnlinkedAgeManyMs : kUnlinkedAgeMs;
    std::vector<std::string> taken;
    for (const auto* s : kept) {
        if (taken.size() == kUnlinkedPerPass) break;
        if (age_of(now_ms, s->created_ms) >= min_age) taken.push_back(s->stream_id);
    }
    // unique only drops neighbours, hence the sort. Duplicates have already counted towards the
    // cap.
    std::ranges::sort(taken);
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    return taken;
}

}  // namespace orvane::sync
