/*
 * Adds the ShareWork methods that tie a stream to its item and read its creation time. Linking
 * writes through the unit of work, so it is refused inside share_read; the creation time needs
 * only the connection and can be read from either kind of body.
 */
#include "orvane/db/share/share_work.hpp"

#include "share/share_work_impl.hpp"
#include "share/stream_links.hpp"

namespace orvane::db {
namespace {

DbError read_only() { return DbError::invalid_state("a share read cannot change the database"); }

}  // namespace

DbResult<std::optional<ShareState>> ShareWork::link_stream_on_first_op(const ShareState& state,
                                                                       std::string_view entity,
                                                                       std::string_view entity_id,
                                                                       std::int64_t op_seconds,
                                                                       std::uint32_t op_nanos, std::string_view now) {
    if (!impl_->uow) return std::unexpected(read_only());
    return share::link_stream_on_first_op(*impl_->uow, state, entity, entity_id, op_seconds, op_nanos, now);
}

// Zero stands for a missing or unreadable time, so callers cannot tell it from the Unix epoch
// itself.
DbResult<std::int64_t> ShareWork::share_created_ms(std::string_view stream_id) {
    return share::share_created_ms(*impl_->conn, stream_id);
}

}  // namespace orvane::db
