// Who last changed and who completed each shared task, as the pull learns
// it from the other members' operations. Pure.
#pragma once

#include <optional>
#include <string>

#include "orvane/db/sync/pulled_ops.hpp"

namespace orvane::sync {

// Written with the pulled page they came in (`Database::apply_share_pull`).
using ShareAuthor = db::PulledAuthor;

// None for an operation of this account's own, or one that is not a task's.
std::optional<ShareAuthor> share_author_of(const db::RemoteOp& op, std::string_view author, std::string_view self);

}  // namespace orvane::sync
