/*
 * Takes an approved request through a fixed row of checks, then hands its payload to the function
 * for its operation. Nothing of the payload is parsed until the connection switch, the catalogue,
 * the suspension and the permission have all passed. The operation functions share one context and
 * one unit of work, so a change and its activity record stand or fall together. A share request
 * leaves by another way: it is only planned here, and the plan goes back through `share_plan`.
 */
#include "confirm/approved_request.hpp"
#include "confirm/approved_import.hpp"
#include "confirm/approved_list_change.hpp"
#include "confirm/plain_export.hpp"

#include "ops/activity.hpp"
#include "ops/list_writes.hpp"
#include "ops/undo_import.hpp"
#include "orvane/bridge/tools/payloads.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/catalogue.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

BridgeError refusal(BridgeErrorCode code, std::string_view message) {
    auto e = ops::new_agent_error(code);
    e.message = std::string(message);
    return e;
}


// The permission is cast to a scope by its number, so the two enums must keep equal values for the
// permissions they share. Reordering one of them would check the wrong scope. `none` passes for
// every connection.
bool holds(const db::ApiClient& client, tools::ToolPermission p) {
    return p == tools::ToolPermission::none || client.permissions.contains(static_cast<db::AgentScope>(p));
}

// The task is read again as the connection sees it now: gone, locked or
// out of its lists since it asked, and nothing is deleted.
ops::OpResult delete_task_again(ops::OpContext& ctx, db::AgentWork& w, const json& payload) {
    const auto id = tools::parse_delete_task_payload(payload);
    if (!id) return ops::unreadable_request();
    auto found = w.visible_task(*id, ops::client_lists(ctx.client));
    // Two layers are told apart: a lookup that failed is a database error, while one that worked
    // but saw no such task is not_found.
    if (!found) return ops::bridge_write_error(ctx.log, found.error());
    if (!*found) return ops::new_agent_error(BridgeErrorCode::not_found);
    // Kept as a value of its own because the activity record and the answer need the task's data
    // after the deletion.
    const domain::Task task = std::move(**found);
    if (auto d = w.delete_task(task.id); !d) return ops::bridge_write_error(ctx.log, d.error());
    ops::AgentChange change{"delete_task", "task", task.id.to_string(), domain::task_to_json_value(task),
                            json(nullptr), json{{"task_id", task.id.to_string()}}, std::nullopt, {}, {}};
    // Without its activity record the deletion must not stand. The error returned here makes the
    // approval roll back.
    if (auto e = ops::record_bridge_activity(ctx, w, change)) return std::move(*e);
    return json{{"id", task.id.to_string()}, {"deleted", true}};
}

// The undo runs again with the sharing effects the user saw; effects grown
// since are asked about again, never carried out.
ops::OpResult undo_import_again(ops::OpContext& ctx, db::AgentWork& w, const json& payload) {
    // An undo is stored in the same shape as a list change, arguments beside sharing effects, so
    // the same reader serves both. The batch to undo is in the arguments.
    auto stored = tools::parse_list_change_payload(payload);
    if (!stored) return ops::unreadable_request();
    if (!stored->sharing.empty() && !ctx.client.permissions.contains(db::AgentScope::share))
        return refusal(BridgeErrorCode::forbidden_scope, ops::kMayNotShare);
    auto args = tools::parse_undo_import_args(stored->args);
    if (!args) return tools::validation_error(args.error());
    auto r = ops::run_undo_import(ctx, w, args->batch_id, stored->sharing);
    if (auto* done = std::get_if<ops::UndoImportDone>(&r)) return ops::undo_import_answer(*done);
    if (auto* e = std::get_if<BridgeError>(&r)) return std::move(*e);
    return ops::sharing_changed_since_asked();
}

}  // namespace

// The order of the checks decides which refusal is stored when several apply: a suspended
// connection that has also lost its scope gets `unauthorized`, not `forbidden_scope`.
ops::OpResult run_confirmed_request(ops::OpContext& ctx, db::AgentWork& w, const db::AgentConfirmation& request,
                                    bool connections_on, std::optional<ops::SharePlan>& share_plan) {
    if (!connections_on)
        return refusal(BridgeErrorCode::bridge_off,
                       "Agent connections are switched off, so nothing was changed. Turn them on in Settings and ask "
                       "the agent again if you still want this.");
    const auto op = tools::find_tool(request.operation);
    if (!op) return ops::unreadable_request();
    if (ctx.client.suspended_reason)
        return refusal(BridgeErrorCode::unauthorized,
                       "This connection was revoked or suspended since it asked, so nothing was changed.");
    if (!holds(ctx.client, op->permission()))
        return refusal(BridgeErrorCode::forbidden_scope,
                       "This connection no longer has the permission it asked with, so nothing was changed.");
    // Parsing doesn't throw here: broken text gives a discarded value and a missing payload gives
    // null. Neither is an object, so the next line refuses both.
    const json payload = request.payload_json ? json::parse(*request.payload_json, nullptr, false) : json();
    if (!payload.is_object()) return ops::unreadable_request();
    // Every other stored request can't be carried out.
    if (request.operation == "delete_task") return delete_task_again(ctx, w, payload);
    if (request.operation == "import_tasks") return import_again(ctx, w, payload);
    if (request.operation == "undo_import") return undo_import_again(ctx, w, payload);
    if (request.operation == "export_plain") return plain_export_summary(ctx, w, payload);
    if (request.operation == "delete_list") return delete_list_again(ctx, w, payload);
    if (request.operation == "create_list" || request.operation == "update_list" ||
        request.operation == "create_list_group" || request.operation == "delete_list_group")
        return list_change_again(ctx, w, request.operation, payload);
    if (auto share = ops::share_operation(request.operation)) {
        auto stored = tools::parse_share_payload(payload);
        if (!stored) return ops::unreadable_request();
        auto plan = ops::plan_approved_share(ctx, w, *share, *stored);
        if (auto* e = std::get_if<BridgeError>(&plan)) return std::move(*e);
        // The only place the plan is set. On every other path `share_plan` stays as the caller
        // passed it.
        share_plan = std::get<ops::SharePlan>(std::move(plan));
        // get_confirmation looks for this exact status in the stored result to tell the agent the
        // work is still under way, so the word must stay the same in both places.
        return json{{"status", "running"}};
    }
    // Reached by an operation the catalogue knows but no branch above handles.
    return ops::unreadable_request();
}

}  // namespace orvane::bridge::confirm
