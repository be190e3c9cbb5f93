/*
 * Queues the content of a list or group again under a single clock, taken once for the whole call.
 * Content of a personal list goes out as a list snapshot, that of a share stream as field
 * operations of its list or group row.
 */
#include "share/share_requeue.hpp"

#include "capture/stream_snapshots.hpp"
#include "share/share_adopt.hpp"
#include "share/share_work_impl.hpp"

namespace orvane::db {

namespace share {

DbResult<std::int64_t> requeue_content(UnitOfWork& uow, const RequeuedContent& content, RequeueClock clock) {
    const auto hlc = TRY(clock == RequeueClock::floor ? floor_hlc(uow) : next_hlc(uow));
    if (const auto* personal = std::get_if<PersonalListContent>(&content))
        return write_list_snapshot(uow, personal->list_id, hlc);
    // std::get throws on another alternative, so a new form of content needs its own branch before
    // this line.
    const auto& shared = std::get<ShareStreamContent>(content);
    if (shared.kind == ShareKind::group)
        return write_entity_field_ops(uow, Entity::list_group, shared.local_id, shared.stream_id, hlc);
    return write_share_field_ops(uow, shared.local_id, shared.stream_id, hlc);
}

}  // namespace share

DbResult<std::int64_t> ShareWork::requeue_content(const RequeuedContent& content, RequeueClock clock) {
    if (!impl_->uow) return std::unexpected(DbError::invalid_state("a share read cannot change the database"));
    return share::requeue_content(*impl_->uow, content, clock);
}

}  // namespace orvane::db
