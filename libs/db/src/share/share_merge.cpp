/*
 * Guards two operations that change share streams: each goes on to the function of the same name
 * in the share namespace when there is a unit of work, and is refused with an invalid-state error
 * when there is none, before anything is written.
 */
#include "orvane/db/share/share_work.hpp"
#include "share/share_work_impl.hpp"
#include "share/stream_links.hpp"

namespace orvane::db {

DbResult<std::int64_t> ShareWork::merge_share_streams(std::string_view from, std::string_view into,
                                                      std::string_view local_id, std::string_view now,
                                                      bool move_queued) {
    if (!impl_->uow) return std::unexpected(DbError::invalid_state("a share read cannot change the database"));
    // The inner function takes move_queued before now, the other way round from this method.
    return share::merge_share_streams(*impl_->uow, from, into, local_id, move_queued, now);
}

DbResult<std::int64_t> ShareWork::take_over_ended_share(const ShareState& state, const ShareState& earlier,
                                                        std::string_view local_id, std::string_view now) {
    if (!impl_->uow) return std::unexpected(DbError::invalid_state("a share read cannot change the database"));
    return share::take_over_ended_share(*impl_->uow, state, earlier, local_id, now);
}

}  // namespace orvane::db
