#include "orvane/db/share/share_work.hpp"
#include "share/share_work_impl.hpp"
#include "share/stream_links.hpp"

namespace orvane::db {

DbResult<std::int64_t> ShareWork::merge_share_streams(std::string_view from, std::string_view into,
                                                      std::string_view local_id, std::string_view now,
                                                      bool move_queued) {
    if (!impl_->uow) return std::unexpected(DbError::invalid_state("a share read cannot change the database"));
    return share::merge_share_streams(*impl_->uow, from, into, local_id, move_queued, now);
}

}  // namespace orvane::db
