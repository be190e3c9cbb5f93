#include "capture/stream_snapshots.hpp"
#include "orvane/db/share/share_work.hpp"
#include "share/share_adopt.hpp"
#include "share/share_notices.hpp"
#include "share/share_states.hpp"
#include "share/share_work_impl.hpp"

namespace orvane::db {

DbResult<std::int64_t> ShareWork::merge_share_streams(std::string_view from, std::string_view into,
                                                      std::string_view local_id, std::string_view now,
                                                      bool move_queued) {
    if (!impl_->uow) return std::unexpected(DbError::invalid_state("a share read cannot change the database"));
    auto& conn = *impl_->conn;
    if (move_queued) {
        auto moved = TRY(conn.prepare("UPDATE outbox SET stream_id = ?2 WHERE stream_id = ?1 AND field IS NOT NULL"));
        TRY(moved.bind_all(from, into));
        TRY(moved.step());
    }
    TRY(share::delete_share_stream_rows(conn, from));
    auto linked = TRY(conn.prepare(
        "UPDATE share_state SET local_id = ?2, updated_at = ?3 WHERE stream_id = ?1 AND local_id = stream_id"));
    TRY(linked.bind_all(into, local_id, now));
    TRY(linked.step());
    if (!move_queued) return 0;
    TRY(share::forget_stopped_share_list(conn, local_id));
    // What the other stream carried may never have reached this one: all of
    // it again, each field at its own clock so nothing newer is overridden.
    const auto floor = TRY(share::floor_hlc(*impl_->uow));
    return write_share_field_ops(*impl_->uow, local_id, into, floor);
}

}  // namespace orvane::db
