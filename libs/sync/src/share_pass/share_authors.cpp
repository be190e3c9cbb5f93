#include "orvane/sync/share_pass/share_authors.hpp"

#include "orvane/db/db_error.hpp"

namespace orvane::sync {

std::optional<ShareAuthor> share_author_of(const db::RemoteOp& op, std::string_view author, std::string_view self) {
    if (op.e != "task" || author.empty() || author == self) return std::nullopt;
    const nlohmann::json* status = nullptr;
    if (op.f && *op.f == "status") status = &op.val;
    else if (!op.f && op.val.is_object() && op.val.contains("status")) status = &op.val["status"];
    const bool completed = status && status->is_string() && status->get<std::string>() == "completed";
    return ShareAuthor{op.id, std::string(author), completed};
}

std::expected<void, std::string> record_share_authors(const db::Database& db, std::span<const ShareAuthor> authors,
                                                      std::string_view now) {
    if (authors.empty()) return {};
    auto r = db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        for (const auto& a : authors)
            if (auto kept = w.record_share_author(a.task_id, a.user_id, a.completed, now); !kept)
                return std::unexpected(kept.error());
        return true;
    });
    if (!r) return std::unexpected(db::to_string(r.error()));
    return {};
}

}  // namespace orvane::sync
