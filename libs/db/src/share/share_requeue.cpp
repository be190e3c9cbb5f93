#include "orvane/db/share/share_work.hpp"
#include "share/share_adopt.hpp"
#include "share/share_work_impl.hpp"
#include "share/stream_links.hpp"

namespace orvane::db {

DbResult<std::int64_t> ShareWork::requeue_share_content(std::string_view kind, std::string_view local_id,
                                                        std::string_view stream_id) {
    if (!impl_->uow) return std::unexpected(DbError::invalid_state("a share read cannot change the database"));
    // Unrecorded fields at the lowest clock, so that a member's newer change still wins.
    const auto floor = TRY(share::floor_hlc(*impl_->uow));
    return share::queue_share_item(*impl_->uow, kind, local_id, stream_id, floor);
}

}  // namespace orvane::db
