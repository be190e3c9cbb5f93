#include "orvane/sync/share_pass/share_authors.hpp"

#include "orvane/domain/hlc.hpp"

namespace orvane::sync {

namespace {

// The clock the apply stores with the status: a whole task's field clock for
// it when that reads, else the operation's own, written back as parsed.
std::optional<std::string> status_clock(const db::RemoteOp& op) {
    std::optional<domain::Hlc> clock;
    if (!op.f && op.fc)
        if (auto it = op.fc->find("status"); it != op.fc->end()) clock = domain::parse_hlc(it->second);
    if (!clock) clock = domain::parse_hlc(op.hlc);
    if (!clock) return std::nullopt;
    return domain::write_hlc(*clock);
}

}  // namespace

std::optional<ShareAuthor> share_author_of(const db::RemoteOp& op, std::string_view author, std::string_view self) {
    if (op.e != "task" || author.empty() || author == self) return std::nullopt;
    const nlohmann::json* status = nullptr;
    if (op.f && *op.f == "status") status = &op.val;
    else if (!op.f && op.val.is_object() && op.val.contains("status")) status = &op.val["status"];
    const bool completed = status && status->is_string() && status->get<std::string>() == "completed";
    return ShareAuthor{op.id, std::string(author), completed, status ? status_clock(op) : std::nullopt};
}

}  // namespace orvane::sync
