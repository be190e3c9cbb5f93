// The one request the link prompt window shows, and the rule that decides
// whether a newly seen request shows, closes the one on show, or changes
// nothing. An approval running here marks the held request busy, so
// nothing that arrives meanwhile displaces it. Any thread; every call is
// one short critical section.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::sync::link {

enum class LinkPromptDecision { show, close, leave };

// Pure: `incoming` is a `sync-link-request` payload, `held` what is on show.
LinkPromptDecision decide_link_prompt(const nlohmann::json& incoming, const std::optional<nlohmann::json>& held,
                                      bool busy);

class PendingLinkPrompt {
public:
    // None empties the record; a value replaces it, not busy.
    void store(std::optional<nlohmann::json> request);
    std::optional<nlohmann::json> request() const;
    bool busy() const;
    // Only when the held request's id is `request_id`.
    void mark_busy(std::string_view request_id, bool busy);

private:
    mutable std::mutex mutex_;
    std::optional<nlohmann::json> request_;
    bool busy_ = false;
};

}  // namespace orvane::sync::link
