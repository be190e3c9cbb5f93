/*
 * Supplies the share passes with the current time and with the stored state of one stream. The
 * stricter lookup is built on the looser one and turns a missing state into an error, so its
 * callers get a state they can use straight away.
 */
#include "orvane/sync/share_pass/share_session.hpp"

#include <chrono>
#include <optional>

#include "orvane/domain/time/time_format.hpp"

namespace orvane::sync {

std::string share_now_text() {
    return domain::format_timestamp_rfc3339(domain::Timestamp::from_time_point(std::chrono::system_clock::now()));
}

// The session's clock is used when there is one, the system clock otherwise. Fractions are cut
// off: 1.9 ms reads as 1.
std::int64_t share_now_ms(const ShareSession& s) {
    const auto now = s.clock ? s.clock->now() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// An error means the read failed; an empty optional means the read worked and no state is stored.
std::expected<std::optional<db::ShareState>, SyncError> stored_share_state(const ShareSession& s,
                                                                           std::string_view stream_id) {
    std::optional<db::ShareState> found;
    auto read = s.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto st = w.get_share_state(stream_id);
        if (!st) return std::unexpected(std::move(st).error());
        found = std::move(*st);
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    return found;
}

std::expected<db::ShareState, SyncError> required_share_state(const ShareSession& s, std::string_view stream_id) {
    auto found = stored_share_state(s, stream_id);
    if (!found) return std::unexpected(std::move(found).error());
    if (!*found) return std::unexpected(SyncError::store("the share's state is gone"));
    return std::move(**found);
}

}  // namespace orvane::sync
