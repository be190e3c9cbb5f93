// The account's computers watching for new computers that want to join:
// each turn lists the unfinished requests of the account, announces a
// pending one once, and announces the end (approved, refused, expired) of
// one it announced before once it leaves the list. What the events do (the
// page, the prompt window) is the caller's. Owned by the sync engine's task;
// blocking.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/sync/link/link_requests.hpp"

namespace orvane::sync::link {

struct LinkRequestEvent {
    std::string request_id;
    std::optional<std::string> ended;  // "approved", "refused" or "expired"; none: a new request
    std::string new_device_id;
    std::string new_device_name;
    std::optional<vault::Instant> created_at;
    std::optional<vault::Instant> expires_at;
};

// The `sync-link-request` payload.
nlohmann::json link_request_event_json(const LinkRequestEvent& event);

class LinkServing {
public:
    // The events of one turn, ended ones first; none when a read failed
    // (the ids then stay announced and the next turn tries again).
    std::vector<LinkRequestEvent> turn(const LinkParty& p);
    // After a sign-in, a sign-out or a change of the sync setting.
    void forget() { announced_.clear(); }

private:
    std::set<std::string> announced_;
};

}  // namespace orvane::sync::link
