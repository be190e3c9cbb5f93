/*
 * Watches for other computers asking to join the account and reports each request's appearance and
 * end as events. Every turn compares the server's list with announced_, the ids already reported,
 * so a request is announced once and its end is told once it leaves the list.
 */
#include "orvane/sync/link/link_serving.hpp"

#include <algorithm>

namespace orvane::sync::link {

using nlohmann::json;

json link_request_event_json(const LinkRequestEvent& e) {
    // An ended event carries only the id and the reason; decide_link_prompt recognises an ending
    // by the presence of that key.
    if (e.ended) return {{"request_id", e.request_id}, {"ended", *e.ended}};
    auto instant = [](const std::optional<vault::Instant>& t) {
        return t ? json(vault::format_stored_instant(*t)) : json(nullptr);
    };
    return {{"request_id", e.request_id},
            {"new_device_id", e.new_device_id},
            {"new_device_name", e.new_device_name},
            {"created_at", instant(e.created_at)},
            {"expires_at", instant(e.expires_at)}};
}

std::vector<LinkRequestEvent> LinkServing::turn(const LinkParty& p) {
    auto listed = pending_link_requests(p);
    if (!listed) {
        p.log.debug("reading pending link requests failed", {{"error", listed.error().text()}});
        return {};
    }
    // These point into the fetched list, which must stay alive and unchanged until the turn ends.
    std::vector<const LinkRequestRow*> candidates;
    for (const auto& row : *listed) {
        const bool open = row.status == LinkRequestStatus::pending || row.status == LinkRequestStatus::confirming ||
                          row.status == LinkRequestStatus::confirmed;
        // This computer's own request is skipped, so it is never asked to approve itself.
        if (open && row.new_device_id != p.device_id) candidates.push_back(&row);
    }
    auto is_candidate = [&](const std::string& id) {
        return std::ranges::any_of(candidates, [&](const LinkRequestRow* r) { return r->request_id == id; });
    };

    std::vector<LinkRequestEvent> events;
    for (auto it = announced_.begin(); it != announced_.end();) {
        // A request that moved on to confirming or confirmed is still a candidate, so it isn't
        // reported as ended.
        if (is_candidate(*it)) {
            ++it;
            continue;
        }
        // The list holds only unfinished requests, so the row is read by id to learn how this one
        // ended.
        auto row = p.tables.get_link_request(p.token, *it);
        if (!row) {
            p.log.debug("reading pending link requests failed", {{"error", row.error().text()}});
            return {};
        }
        // Stays "expired" when the row is gone or has any status other than approved or refused.
        std::string ended = "expired";
        if (*row && (*row)->status == LinkRequestStatus::approved) ended = "approved";
        if (*row && (*row)->status == LinkRequestStatus::refused) ended = "refused";
        events.push_back({*it, ended, {}, {}, {}, {}});
        it = announced_.erase(it);
    }
    for (const LinkRequestRow* r : candidates) {
        // Only pending requests are announced. One first seen as confirming raises no event, as
        // its exchange is already under way.
        if (r->status != LinkRequestStatus::pending || announced_.contains(r->request_id)) continue;
        announced_.insert(r->request_id);
        events.push_back({r->request_id, std::nullopt, r->new_device_id, r->new_device_name, r->created_at,
                          r->expires_at});
    }
    return events;
}

}  // namespace orvane::sync::link
