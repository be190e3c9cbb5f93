/*
 * Turns what happens inside an agent operation into the answers the agent gets, and tells the page
 * what was committed. Refusals start in new_agent_error, which takes its text from a table indexed
 * by the error code; the other builders add field details or replace the message. The two
 * store-failure functions log what they turn into the general internal answer, so that answer
 * carries no store text. notify_window belongs after the commit, since it reads the request's
 * activity rows back by the ids in ctx.written.
 */
#include "ops/op_frame.hpp"

#include <algorithm>
#include <array>


namespace orvane::bridge::ops {

namespace {

// Indexed by the numeric value of BridgeErrorCode, so the entries must stay in the enum's order.
// code_from_text also takes the number of codes to try from this table. Dropping an entry without
// lowering 17 still compiles and leaves the last message empty.
constexpr std::array<std::string_view, 17> kDefaultMessages = {
    "Some of what was sent isn't valid.",
    "That isn't there, or this client can't see it.",
    "That name is already in use.",
    "A task with that name is already there.",
    "A step with that name is already there.",
    "It changed since you read it.",
    "Three tasks are already pinned.",
    "Too many requests already wait for the user in Orvane.",
    "Waiting for the user to confirm this in Orvane.",
    "The token is missing, wrong, revoked or suspended.",
    "This client doesn't have permission for that.",
    "The user's role in this shared list doesn't allow that.",
    "Orvane is locked. Open it on this computer first.",
    "Orvane's app lock is on. Unlock Orvane on this computer first.",
    "Too many requests. Wait a moment and try again.",
    "Agent connections are switched off in Orvane's settings.",
    "Orvane couldn't check this request. Try again.",
};

// Compared as exact text with an activity row's action, so the order here is free: "complete_task"
// is found, "share_list" is not.
constexpr std::array<std::string_view, 20> kUndoable = {
    "add_steps",    "create_tag",    "rename_tag",       "delete_tag",        "update_task",
    "reopen_task",  "let_go_task",   "skip_repeat",      "delete_task",       "update_step",
    "remove_step",  "create_list",   "update_list",      "create_tasks",      "import_tasks",
    "complete_task", "reorder_steps", "create_list_group", "update_list_group", "delete_list_group"};

}  // namespace

BridgeError new_agent_error(BridgeErrorCode code) {
    BridgeError e;
    e.code = code;
    e.message = std::string(kDefaultMessages[static_cast<std::size_t>(code)]);
    if (code == BridgeErrorCode::internal) e.retry_after = 2;
    return e;
}

BridgeError field_error(std::string_view field, std::string_view message) {
    auto e = new_agent_error(BridgeErrorCode::validation);
    // An array even for a single problem, such as [{"field": "role", "message": "..."}].
    // named_list in search_tasks.cpp adds its ids to element 0 and relies on this shape.
    e.fields["fields"] = nlohmann::json::array({{{"field", field}, {"message", message}}});
    return e;
}

BridgeError request_id_used_elsewhere() {
    return field_error("client_request_id", "This client_request_id was already used for another request. Use a new one.");
}

BridgeError unreadable_request() {
    auto e = new_agent_error(BridgeErrorCode::internal);
    e.message = "This request can't be read any more, so nothing was changed.";
    return e;
}

namespace {

// No connection could be had from the pool: said as such, with the pool's
// own words (they hold nothing of the request).
bool no_connection(const base::Logger& log, const db::DbError& e) {
    if (!e.is_connection_pool()) return false;
    log.warn("agent bridge: no database connection", {{"error", e.message}});
    return true;
}

}  // namespace

// The two refusals with a code of their own return before anything is logged. Any other failure
// leaves one warning, written by no_connection for a pool failure and below for the rest.
BridgeError bridge_write_error(const base::Logger& log, const db::DbError& e) {
    if (e.kind == db::DbError::Kind::not_found) return new_agent_error(BridgeErrorCode::not_found);
    if (e.kind == db::DbError::Kind::share_role) return new_agent_error(BridgeErrorCode::forbidden_role);
    if (no_connection(log, e)) return new_agent_error(BridgeErrorCode::internal);
    // The kind only: the error's text may quote what the agent sent.
    log.with_target("orvane_app_lib::bridge::ops")
        .warn("agent bridge: write failed", {{"error", db::db_error_kind_label(e.kind)}});
    return new_agent_error(BridgeErrorCode::internal);
}

BridgeError bridge_read_failed(const base::Logger& log, const db::DbError& e) {
    // no_connection has already logged when it returns true, so a failure leaves one warning, not
    // two. A not_found kind becomes internal here as well, so callers test for a missing row
    // themselves, as resolve_share_target does for its group.
    if (!no_connection(log, e)) log.warn("agent bridge: read failed", {{"error", db::db_error_kind_label(e.kind)}});
    return new_agent_error(BridgeErrorCode::internal);
}

bool is_retryable(const BridgeError& e) { return error_retryable(e.code); }

std::optional<BridgeErrorCode> code_from_text(std::string_view text) {
    for (std::size_t i = 0; i < kDefaultMessages.size(); ++i) {
        const auto c = static_cast<BridgeErrorCode>(i);
        if (error_code_text(c) == text) return c;
    }
    return std::nullopt;
}

db::AgentLists client_lists(const db::ApiClient& client) { return client.list_allow_list; }

bool client_may_use_list(const db::ApiClient& client, const std::optional<base::Uuid>& list_id) {
    // No allow-list means no restriction, while an empty one refuses every list. A missing list_id
    // stands for the Inbox, so it passes only if kInboxId is on the allow-list.
    if (!client.list_allow_list) return true;
    const auto id = list_id ? *list_id : *base::Uuid::parse(kInboxId);
    return std::ranges::find(*client.list_allow_list, id) != client.list_allow_list->end();
}

bool can_undo_action(std::string_view action) { return std::ranges::find(kUndoable, action) != kUndoable.end(); }

void notify_window(OpContext& ctx) {
    if (ctx.sink.is_live()) {
        // Only this request's own rows: two requests of one client in the
        // same millisecond must not relay each other's changes.
        auto rows = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
            auto found = TRY(w.activity_rows(ctx.written));
            std::vector<ChangeEntry> entries;
            for (auto& r : found) {
                if (r.result_code != "OK" || r.action == "read" || r.action == "connect") continue;
                // Filled by position, so the order must follow ChangeEntry's fields. Swapping the
                // client's id and name would still compile.
                entries.push_back({ctx.client.id, ctx.client.name, r.action, r.batch_id, r.id, can_undo_action(r.action)});
            }
            ctx.sink.push_changes(std::move(entries));
            return {};
        });
        // The write is already committed, so a failed read back is only logged and the operation's
        // own answer doesn't change.
        if (!rows)
            ctx.log.warn("agent bridge: the window won't hear what was written",
                         {{"error", db::db_error_kind_label(rows.error().kind)}});
    }
    // Reached with no live window and after a failed read too.
    ctx.sink.wake();
}

}  // namespace orvane::bridge::ops
