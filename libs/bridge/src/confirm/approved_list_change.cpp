/*
 * Runs a stored list or group change and turns its outcome into the agent's answer. The four
 * branches of list_change_again take the same path: the arguments are parsed, the operation runs
 * with the approved sharing effects, refusal_of takes out errors and unapproved effects, and only
 * then are the remaining outcomes read. list_answer and group_answer build their views on the unit
 * of work the change ran on. delete_list_again passes its parsed payload to a single operation and
 * returns that operation's answer as it is.
 */
#include "confirm/approved_list_change.hpp"

#include "ops/delete_list.hpp"
#include "ops/group_ops.hpp"
#include "ops/list_views.hpp"
#include "ops/list_writes.hpp"
#include "ops/sharing_snapshot.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/list_args.hpp"
#include "orvane/bridge/tools/payloads.hpp"
#include "orvane/db/store/agent_list_work.hpp"

namespace orvane::bridge::confirm {

using nlohmann::json;

namespace {

// Empty both when the earlier request recorded no entity and when the recorded id doesn't parse as
// a UUID. The callers treat the two alike and refuse the replay.
std::optional<base::Uuid> entity_of(const ops::ListReplayed& r) {
    if (!r.earlier.entity_id) return std::nullopt;
    auto id = base::Uuid::parse(*r.earlier.entity_id);
    return id ? std::optional<base::Uuid>(*id) : std::nullopt;
}

// A fresh create passes changed true and replayed false, a replay the reverse, so the agent can
// tell a repeated request from a new one. If the view fails, its error is the whole answer.
ops::OpResult list_answer(ops::OpContext& ctx, db::AgentWork& w, const base::Uuid& id, bool changed, bool replayed) {
    db::AgentListWork lw(w);
    auto v = ops::bridge_list_view(ctx, lw, id);
    if (auto* e = std::get_if<BridgeError>(&v)) return std::move(*e);
    return json{{"list", std::get<json>(std::move(v))}, {"changed", changed}, {"replayed", replayed}};
}

ops::OpResult group_answer(ops::OpContext& ctx, db::AgentWork& w, const base::Uuid& id, bool changed, bool replayed) {
    auto v = ops::group_view(ctx, w, id);
    if (auto* e = std::get_if<BridgeError>(&v)) return std::move(*e);
    return json{{"group", std::get<json>(std::move(v))}, {"changed", changed}, {"replayed", replayed}};
}

// The outcomes every run shares: refused as it is, or effects not approved.
template <class Run>
std::optional<BridgeError> refusal_of(Run& run) {
    // Moves out of `run` only when it holds the error, and the caller then returns at once. After
    // an empty answer `run` is untouched, so the callers can still read their success outcome from
    // it.
    if (auto* e = std::get_if<BridgeError>(&run)) return std::move(*e);
    if (std::holds_alternative<ops::NeedsApproval>(run)) return ops::sharing_changed_since_asked();
    return std::nullopt;
}

}  // namespace

ops::OpResult list_change_again(ops::OpContext& ctx, db::AgentWork& w, std::string_view operation,
                                const json& payload) {
    auto stored = tools::parse_list_change_payload(payload);
    if (!stored) return ops::unreadable_request();
    // A request stored without sharing effects runs without the share scope. With even one effect
    // the connection must hold that scope now, before any operation starts.
    if (!stored->sharing.empty() && !ctx.client.permissions.contains(db::AgentScope::share)) {
        auto e = ops::new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = std::string(ops::kMayNotShare);
        return e;
    }
    const auto& approved = stored->sharing;
    if (operation == "create_list") {
        auto args = tools::parse_create_list_args(stored->args);
        if (!args) return tools::validation_error(args.error());
        auto run = ops::run_create_list(ctx, w, *args, approved);
        if (auto e = refusal_of(run)) return std::move(*e);
        if (auto* l = std::get_if<domain::List>(&run)) return list_answer(ctx, w, l->id, true, false);
        // The error, the approval and the new list are ruled out by now, so the replay is the
        // outcome left. std::get would throw on any other.
        const auto& replayed = std::get<ops::ListReplayed>(run);
        const auto id = entity_of(replayed);
        // The earlier use of this request id must have been the same operation with a readable
        // entity. An id first used for create_list_group is refused here instead of having its
        // group looked up as a list.
        if (replayed.earlier.action != "create_list" || !id) return ops::request_id_used_elsewhere();
        return list_answer(ctx, w, *id, false, true);
    }
    if (operation == "update_list") {
        auto args = tools::parse_update_list_args(stored->args);
        if (!args) return tools::validation_error(args.error());
        auto run = ops::run_update_list(ctx, w, *args, approved);
        if (auto e = refusal_of(run)) return std::move(*e);
        // The run's result is read only for its `changed` flag, so the list to show comes from the
        // arguments.
        return list_answer(ctx, w, args->id, std::get<ops::ListUpdated>(run).changed, false);
    }
    if (operation == "create_list_group") {
        auto args = tools::parse_create_list_group_args(stored->args);
        if (!args) return tools::validation_error(args.error());
        auto run = ops::run_create_list_group(ctx, w, *args, approved);
        if (auto e = refusal_of(run)) return std::move(*e);
        if (auto* g = std::get_if<ops::GroupCreated>(&run)) return group_answer(ctx, w, g->id, true, false);
        const auto& replayed = std::get<ops::ListReplayed>(run);
        const auto id = entity_of(replayed);
        if (replayed.earlier.action != "create_list_group" || !id) return ops::request_id_used_elsewhere();
        return group_answer(ctx, w, *id, false, true);
    }
    if (operation == "delete_list_group") {
        auto args = tools::parse_list_group_ref_args(stored->args);
        if (!args) return tools::validation_error(args.error());
        auto run = ops::run_delete_list_group(ctx, w, *args, approved);
        if (auto e = refusal_of(run)) return std::move(*e);
        const auto& d = std::get<ops::GroupDeleted>(run);
        // The group no longer exists to be viewed, so the answer is built from the run's own
        // result instead of through group_answer.
        return json{{"id", d.id.to_string()}, {"deleted", true}, {"ungrouped_lists", d.lists}};
    }
    return ops::unreadable_request();
}

// Passes the payload on whole, with the list, the list its tasks move to and the approved sharing
// effects, so the operation gets all that was approved at once.
ops::OpResult delete_list_again(ops::OpContext& ctx, db::AgentWork& w, const json& payload) {
    auto stored = tools::parse_delete_list_payload(payload);
    if (!stored) return ops::unreadable_request();
    return ops::run_approved_delete_list(ctx, w, *stored);
}

}  // namespace orvane::bridge::confirm
