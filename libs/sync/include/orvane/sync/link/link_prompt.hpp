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

#include "orvane/base/log.hpp"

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

// The prompt window as the handling of a request change sees it. The shell
// fills it; every member may be called from any thread.
class LinkPromptWindows {
public:
    virtual ~LinkPromptWindows() = default;
    virtual bool prompt_exists() = 0;
    // Shown, not minimised and focused; false when that cannot be told.
    virtual bool main_in_front() = 0;
    // The open window told of `request` and brought forward; the failure of
    // giving it the focus, if any.
    virtual std::optional<std::string> refresh_prompt(const nlohmann::json& request) = 0;
    // The window built; its failure, if any.
    virtual std::optional<std::string> open_prompt() = 0;
    virtual void destroy_prompt() = 0;
};

// Empties the record, then destroys the window.
void close_link_request_window(PendingLinkPrompt& prompt, LinkPromptWindows& windows);

// After `sync-link-request` went to every window: shows the request in the
// prompt window, closes the one on show, or leaves things be. A failure to
// open is logged and empties the record.
void handle_link_request_change(const nlohmann::json& payload, PendingLinkPrompt& prompt,
                                LinkPromptWindows& windows, const base::Logger& log);

}  // namespace orvane::sync::link
