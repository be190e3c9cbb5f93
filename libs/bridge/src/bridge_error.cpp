/*
 * Turns a bridge error into the JSON an agent receives. One table row per code holds its text,
 * HTTP status, retry flag and default hint, and the small lookup functions all read that row.
 * bridge_error_to_json joins the row with what the error itself carries: its message, extra fields
 * and, where set, its own hint and waiting time.
 */
#include "orvane/bridge/bridge_error.hpp"

#include <array>
#include <cctype>

namespace orvane::bridge {

namespace {

struct CodeRow {
    std::string_view text;
    int status;
    bool retryable;
    std::string_view hint;
};

// The enum value of a code is its index here, so the rows must stand in the order of the
// enumerators. A row in the wrong place gives a code another one's status and hint, and the
// compiler doesn't notice; a missing row would leave an empty one at the end.
constexpr std::array<CodeRow, 17> kCodes = {{
    {"VALIDATION", 422, false, "Fix what `fields` names and send it again; sent unchanged, it fails the same way."},
    {"NOT_FOUND", 404, false,
     "Check the id with search_tasks or list_lists: it may be gone, or in a list this connection doesn't see "
     "(status lists the ones it does)."},
    {"NAME_TAKEN", 409, false, "Pick another name, or use the one in `existing`. check_name says whether a name is free."},
    {"DUPLICATE_TASK", 409, false,
     "Use the task in `existing`, or send allow_duplicate: true if the user wants a second one."},
    {"DUPLICATE_STEP", 409, false, "Use the step in `existing`, or pick another name."},
    {"REVISION_CONFLICT", 409, false, "Read it again with get_task, merge your change, and send it with the new revision."},
    {"PIN_LIMIT", 409, false, "Ask the user which task to unpin first."},
    {"CONFIRMATION_LIMIT", 409, false,
     "Don't retry: ask the user to answer the requests waiting in Orvane (Settings, Agent connections), then ask for "
     "this again if it's still wanted."},
    {"PENDING_CONFIRMATION", 202, false,
     "Not a failure: tell the user Orvane is asking them, and check get_confirmation with the confirmation_id later, "
     "never in a loop."},
    {"UNAUTHORIZED", 401, false,
     "Don't retry: ask the user to reconnect this agent in Orvane's settings, under Agent connections."},
    {"FORBIDDEN_SCOPE", 403, false,
     "Call status to see what this connection may do; only the user can grant more, in Orvane's settings."},
    {"FORBIDDEN_ROLE", 403, false,
     "Don't retry: someone shared this list with the user and their role doesn't allow it (list_lists shows "
     "`sharing.role`). Tell the user; only the list's owner can change roles."},
    {"ORVANE_LOCKED", 423, true, "Ask the user to open Orvane on this computer, then try again once they say it's open."},
    {"ORVANE_UI_LOCKED", 423, true,
     "Ask the user to unlock Orvane's app lock, then try again once they say it's open."},
    {"RATE_LIMITED", 429, true, "Wait retry_after seconds, then try again; status shows requests_left_this_minute."},
    {"BRIDGE_OFF", 503, true,
     "The user switched agent connections off: tell them, and try again only once they turn them back on."},
    {"INTERNAL", 500, true,
     "Try once more after retry_after seconds (a write with the same client_request_id); if it fails again, tell the "
     "user."},
}};

// Precondition: c is one of the enumerators, because its value is used as the index directly.
const CodeRow& row(BridgeErrorCode c) { return kCodes[static_cast<std::size_t>(c)]; }

}  // namespace

std::string_view error_code_text(BridgeErrorCode c) { return row(c).text; }
int error_http_status(BridgeErrorCode c) { return row(c).status; }
bool error_retryable(BridgeErrorCode c) { return row(c).retryable; }
std::string_view error_default_hint(BridgeErrorCode c) { return row(c).hint; }

// The table's hint for this code speaks of retry_after, so a wait of 2 seconds goes with it. The
// error brings no hint of its own, which makes the table's one apply.
BridgeError internal_error() { return {BridgeErrorCode::internal, std::string(kCheckFailed), 2, std::nullopt, {}}; }

nlohmann::json bridge_error_to_json(const BridgeError& e) {
    std::string see = "orvane://guide/errors#";
    for (char ch : error_code_text(e.code)) see.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    nlohmann::json inner = nlohmann::json::object();
    for (const auto& [key, value] : e.fields) {
        // Extra fields can't use the reserved names. The skip matters most for retry_after, which
        // is written below only when it is set: a field of that name would otherwise reach the
        // agent as a real wait.
        if (key == "code" || key == "hint" || key == "message" || key == "retryable" || key == "retry_after" ||
            key == "see")
            continue;
        inner[key] = value;
    }
    inner["code"] = error_code_text(e.code);
    inner["message"] = e.message;
    if (e.retry_after) inner["retry_after"] = *e.retry_after;
    inner["retryable"] = error_retryable(e.code);
    // A hint set on the error replaces the table's general one.
    inner["hint"] = e.hint ? *e.hint : std::string(error_default_hint(e.code));
    inner["see"] = see;
    return {{"error", std::move(inner)}};
}

}  // namespace orvane::bridge
