/*
 * Records a stream this account owns in the local store, as a list share or a group share. Both
 * paths build the same kind of row and hand it to a share_work transaction, whose callback answers
 * false to drop what was prepared. adopt_own_stream picks the path by kind.
 */
#include "orvane/sync/share_store/share_adopt.hpp"

namespace orvane::sync::share_store {
namespace {

// A fresh share starts at epoch 1 with roster version 0, and this account's role is owner.
db::ShareState row_of(const OwnStream& stream, db::ShareKind kind) {
    return db::ShareState{.stream_id = stream.stream_id,
                          .kind = kind,
                          .local_id = stream.local_id,
                          .role = db::ShareRole::owner,
                          .owner_id = stream.owner_id,
                          .owner_public = {stream.owner_public.begin(), stream.owner_public.end()},
                          .roster_version = 0,
                          .status = stream.status,
                          .epoch = 1};
}

}  // namespace

// Success here doesn't yet mean the list was adopted: a result whose adopted field is false is
// returned as a value, after its work was dropped. Callers that care must test the field. No
// result at all becomes kShareNotRecorded.
std::expected<db::AdoptedStream, SyncError> adopt_stream(const db::Database& db, const OwnStream& stream,
                                                        const std::optional<std::string>& group_stream_id,
                                                        std::string_view now) {
    std::optional<db::AdoptedStream> adopted;
    auto r = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        adopted = TRY(w.adopt_stream(row_of(stream, db::ShareKind::list), group_stream_id, now));
        // Not recorded, or not allowed into the group: whatever was prepared goes.
        return adopted && adopted->adopted;
    });
    if (!r) return std::unexpected(SyncError(r.error()));
    if (!adopted) return std::unexpected(SyncError::store(std::string(kShareNotRecorded)));
    return *adopted;
}

// Unlike a list, a group has no half answer: false from the store is an error for the caller.
std::expected<void, SyncError> adopt_group_stream(const db::Database& db, const OwnStream& stream,
                                                 std::string_view now) {
    bool made = false;
    auto r = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        made = TRY(w.adopt_group_stream(row_of(stream, db::ShareKind::group), now));
        return made;
    });
    if (!r) return std::unexpected(SyncError(r.error()));
    if (!made) return std::unexpected(SyncError::store(std::string(kShareNotRecorded)));
    return {};
}

// A list adopted this way is given no group stream, and the details in AdoptedStream are
// discarded.
std::expected<void, SyncError> adopt_own_stream(const db::Database& db, db::ShareKind kind,
                                               const OwnStream& stream, std::string_view now) {
    if (kind == db::ShareKind::group) return adopt_group_stream(db, stream, now);
    auto adopted = adopt_stream(db, stream, std::nullopt, now);
    if (!adopted) return std::unexpected(std::move(adopted).error());
    return {};
}

}  // namespace orvane::sync::share_store
