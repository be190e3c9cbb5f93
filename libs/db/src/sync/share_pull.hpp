// A pulled page of a share stream: only the fields the share carries are
// taken, the owner's withdrawals take items off a member's computer, and the
// page merges together with the stream's cursor in one write transaction.
#pragma once

#include <span>

#include "sync/pull_batch.hpp"

namespace orvane::db::sync {

struct FilteredShareOps {
    std::vector<RemoteOp> ops;
    std::vector<std::pair<Entity, std::string>> withdrawn;
};
// Pure; both lists keep the order given.
FilteredShareOps filter_share_ops(std::span<const RemoteOp> ops, bool is_owner);

// The item and what hangs on it go; true when any row was deleted.
DbResult<bool> remove_local_entity(Connection& conn, Entity kind, std::string_view id);

struct PageAuthors {
    std::span<const PulledAuthor> authors;
    std::string_view at;
};

PullResult apply_share_pull(Connection& conn, std::string_view stream_id, std::span<const RemoteOp> ops,
                            std::int64_t new_last_seq, const BatchSetting& setting, bool is_owner,
                            const PageAuthors& authors = {});

}  // namespace orvane::db::sync
