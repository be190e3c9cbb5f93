#include "capture/stream_snapshots.hpp"
#include "orvane/db/share/share_work.hpp"
#include "share/share_adopt.hpp"
#include "share/share_work_impl.hpp"

namespace orvane::db {

DbResult<std::int64_t> ShareWork::requeue_share_content(std::string_view kind, std::string_view local_id,
                                                        std::string_view stream_id) {
    if (!impl_->uow) return std::unexpected(DbError::invalid_state("a share read cannot change the database"));
    // Each field at the clock it has, so that a member's newer change still wins.
    const auto floor = TRY(share::floor_hlc(*impl_->uow));
    if (kind == "group") return write_entity_field_ops(*impl_->uow, Entity::list_group, local_id, stream_id, floor);
    return write_share_field_ops(*impl_->uow, local_id, stream_id, floor);
}

}  // namespace orvane::db
