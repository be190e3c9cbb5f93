#include "orvane/sync/share_pass/share_authors.hpp"

namespace orvane::sync {

std::optional<ShareAuthor> share_author_of(const db::RemoteOp& op, std::string_view author, std::string_view self) {
    if (op.e != "task" || author.empty() || author == self) return std::nullopt;
    const nlohmann::json* status = nullptr;
    if (op.f && *op.f == "status") status = &op.val;
    else if (!op.f && op.val.is_object() && op.val.contains("status")) status = &op.val["status"];
    const bool completed = status && status->is_string() && status->get<std::string>() == "completed";
    return ShareAuthor{op.id, std::string(author), completed};
}

}  // namespace orvane::sync
