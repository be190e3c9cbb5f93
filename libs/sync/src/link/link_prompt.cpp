/*
 * Decides what happens to the prompt window when a link request appears or ends, and keeps the one
 * request on show. Each change goes through handle_link_request_change, which asks
 * decide_link_prompt and then opens, refreshes or closes the window. PendingLinkPrompt holds the
 * request and its busy mark under one mutex.
 */
#include "orvane/sync/link/link_prompt.hpp"

namespace orvane::sync::link {

namespace {

// Gives nothing for a non-object, a missing id or an id that isn't a string, so malformed payloads
// are left alone instead of throwing.
std::optional<std::string> id_of(const nlohmann::json& v) {
    if (!v.is_object()) return std::nullopt;
    auto it = v.find("request_id");
    if (it == v.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// An empty device id counts as absent; otherwise two requests lacking one would look like the same
// computer's.
std::optional<std::string> device_of(const nlohmann::json& v) {
    if (!v.is_object()) return std::nullopt;
    auto it = v.find("new_device_id");
    if (it == v.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// With nothing held, any live request is shown. With one held and not busy, an ending closes it
// only if the ids match, and a new request replaces it only when it comes from the same device:
// held r1 from d1 gives way to r2 from d1, but not to r3 from d2.
LinkPromptDecision decide_link_prompt(const nlohmann::json& incoming, const std::optional<nlohmann::json>& held,
                                      bool busy) {
    const auto new_id = id_of(incoming);
    if (!new_id) return LinkPromptDecision::leave;
    const auto held_id = held ? id_of(*held) : std::nullopt;
    const bool ended = incoming.is_object() && incoming.contains("ended");
    if (!held_id) return ended ? LinkPromptDecision::leave : LinkPromptDecision::show;
    if (busy) return LinkPromptDecision::leave;
    if (ended) return *new_id == *held_id ? LinkPromptDecision::close : LinkPromptDecision::leave;
    const auto a = device_of(incoming);
    const auto b = device_of(*held);
    if (*new_id != *held_id && a && b && *a == *b) return LinkPromptDecision::show;
    return LinkPromptDecision::leave;
}

// Clears the busy mark as well, since it belonged to the request being replaced.
void PendingLinkPrompt::store(std::optional<nlohmann::json> request) {
    std::lock_guard lock(mutex_);
    request_ = std::move(request);
    busy_ = false;
}

std::optional<nlohmann::json> PendingLinkPrompt::request() const {
    std::lock_guard lock(mutex_);
    return request_;
}

bool PendingLinkPrompt::busy() const {
    std::lock_guard lock(mutex_);
    return request_.has_value() && busy_;
}

// The id must match the held request, so a late call for a replaced one can't mark its successor.
void PendingLinkPrompt::mark_busy(std::string_view request_id, bool busy) {
    std::lock_guard lock(mutex_);
    if (request_ && id_of(*request_) == std::optional<std::string>(request_id)) busy_ = busy;
}

void close_link_request_window(PendingLinkPrompt& prompt, LinkPromptWindows& windows) {
    prompt.store(std::nullopt);
    windows.destroy_prompt();
}

void handle_link_request_change(const nlohmann::json& payload, PendingLinkPrompt& prompt,
                                LinkPromptWindows& windows, const base::Logger& log) {
    // A window the user closed leaves nothing on show.
    if (!windows.prompt_exists()) prompt.store(std::nullopt);
    switch (decide_link_prompt(payload, prompt.request(), prompt.busy())) {
    case LinkPromptDecision::leave: return;
    case LinkPromptDecision::close: close_link_request_window(prompt, windows); return;
    case LinkPromptDecision::show: break;
    }
    // The main window's page shows the request itself.
    if (windows.main_in_front()) return;
    // Stored before the window opens, because open_prompt is given no request.
    prompt.store(payload);
    std::optional<std::string> failed;
    if (windows.prompt_exists()) {
        if (auto held = prompt.request()) failed = windows.refresh_prompt(*held);
    } else {
        failed = windows.open_prompt();
    }
    if (failed) {
        log.warn("the link prompt didn't open", {{"error", *failed}});
        // Emptied again on failure. If the request stayed held, the same one arriving later would
        // be judged already on show and left.
        prompt.store(std::nullopt);
    }
}

}  // namespace orvane::sync::link
