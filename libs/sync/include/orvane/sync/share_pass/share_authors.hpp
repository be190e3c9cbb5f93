// Who last changed and who completed each shared task, as the pull learns
// it from the other members' operations. Pure picking, then one unit of work.
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orvane/db/database.hpp"
#include "orvane/db/sync/pulled_ops.hpp"

namespace orvane::sync {

struct ShareAuthor {
    std::string task_id;
    std::string user_id;
    bool completed = false;
    friend bool operator==(const ShareAuthor&, const ShareAuthor&) = default;
};

// None for an operation of this account's own, or one that is not a task's.
std::optional<ShareAuthor> share_author_of(const db::RemoteOp& op, std::string_view author, std::string_view self);

std::expected<void, std::string> record_share_authors(const db::Database& db, std::span<const ShareAuthor> authors,
                                                      std::string_view now);

}  // namespace orvane::sync
