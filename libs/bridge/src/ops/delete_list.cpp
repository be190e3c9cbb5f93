/*
 * Queues the deletion of a list for the user and, once approved, carries it out. delete_list
 * checks the list, settles where its tasks go, simulates the effect on sharing and stores all that
 * as the request's payload. run_approved_delete_list checks list and target again, deletes, and
 * compares the real sharing changes with those in the payload. Both go through
 * load_list_for_delete and resolve_move_target, so a change to either helper affects asking and
 * carrying out alike.
 */
#include "ops/delete_list.hpp"

#include "ops/activity.hpp"
#include "ops/delete_task.hpp"
#include "ops/list_views.hpp"
#include "ops/list_writes.hpp"
#include "ops/refusals.hpp"
#include "ops/waiting_request.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kNoTarget = "No list like that to move the tasks to. Name another list, or Inbox.";
constexpr std::string_view kWaits =
    "Deleting a list waits for the user to confirm it in Orvane. Nothing has changed yet. Once approved it can't be "
    "undone: the list is gone for good, and its tasks stay where they moved.";

BridgeError role_refused() { return new_agent_error(BridgeErrorCode::forbidden_role); }

// Used both for an id the client can't use and for a name that matches none of its lists, so the
// two look the same to the agent.
BridgeError no_target() {
    auto e = new_agent_error(BridgeErrorCode::not_found);
    e.message = std::string(kNoTarget);
    return e;
}

// The list's own live share, if any.
std::variant<std::optional<db::ShareStateRow>, BridgeError> active_share(OpContext& ctx, db::AgentListWork& lw,
                                                                         const base::Uuid& id) {
    auto row = lw.share_state("list", id.to_string());
    if (!row) return bridge_read_failed(ctx.log, row.error());
    // A share row whose status is no longer live counts as no share, so its role restricts
    // nothing.
    if (*row && !db::live((*row)->status)) return std::optional<db::ShareStateRow>{};
    return std::move(*row);
}

// Access is checked first, so a client learns nothing about a list it can't use. A list with a
// live share may be deleted by its owner alone; an unshared list has no role to check.
std::variant<domain::List, BridgeError> load_list_for_delete(OpContext& ctx, db::AgentListWork& lw,
                                                            const base::Uuid& id) {
    auto list = client_list(ctx, lw, id);
    if (std::holds_alternative<BridgeError>(list)) return list;
    if (id.to_string() == kInboxId)
        return field_error("id", "Inbox can't be deleted: it holds every task that has no other list.");
    auto share = active_share(ctx, lw, id);
    if (auto* e = std::get_if<BridgeError>(&share)) return std::move(*e);
    if (const auto& s = std::get<0>(share); s && s->role != db::ShareRole::owner) return role_refused();
    return list;
}

// Accepts an id or a name. Text that parses as a UUID is taken as an id, even if a list should
// bear it as its name. The approved run passes the stored id as text and so takes the id path.
std::variant<base::Uuid, BridgeError> resolve_move_target(OpContext& ctx, db::AgentWork& w, db::AgentListWork& lw,
                                                          const base::Uuid& deleted, std::string_view text) {
    const auto wanted = base::trim_white_space(text);
    const auto inbox = *base::Uuid::parse(kInboxId);
    std::optional<base::Uuid> target;
    if (auto id = base::Uuid::parse(wanted)) {
        if (*id == inbox) {
            target = inbox;
        } else {
            auto l = client_list(ctx, lw, *id);
            if (std::holds_alternative<BridgeError>(l)) return no_target();
            target = *id;
        }
    } else {
        auto in = lw.list(inbox);
        if (!in) return list_lookup_failed(ctx.log, in.error());
        // The Inbox is tested by its stored name before other lists are searched, so it wins over
        // another list of the same name.
        if (*in && domain::names_equal((*in)->name, wanted)) {
            target = inbox;
        } else {
            auto named = w.lists_named(wanted);
            if (!named) return list_lookup_failed(ctx.log, named.error());
            // Only lists the client may use count towards ambiguity. If two lists are called
            // "Home" and the client may use one, that one is chosen; if it may use both, the
            // refusal carries both ids.
            std::vector<base::Uuid> usable;
            for (const auto& l : *named)
                if (client_may_use_list(ctx.client, l.id)) usable.push_back(l.id);
            if (usable.empty()) return no_target();
            if (usable.size() > 1) {
                auto e = field_error("move_tasks_to", "Several lists have that name. Give the list's id instead.");
                json ids = json::array();
                for (const auto& u : usable) ids.push_back(u.to_string());
                e.fields["fields"][0]["ids"] = std::move(ids);
                return e;
            }
            target = usable.front();
        }
    }
    // Checked after both ways of naming a target have met, so it catches the deleted list given by
    // id or by name.
    if (*target == deleted)
        return field_error("move_tasks_to", "The tasks can't move into the list being deleted. Name another list, or Inbox.");
    auto share = active_share(ctx, lw, *target);
    if (auto* e = std::get_if<BridgeError>(&share)) return std::move(*e);
    // Receiving tasks takes less than deletion does: any role on a live share except viewer will
    // do.
    if (const auto& s = std::get<0>(share); s && s->role == db::ShareRole::viewer) return role_refused();
    return *target;
}

}  // namespace

OpResult delete_list(OpContext& ctx, const tools::DeleteListArgs& args) {
    std::optional<OpResult> answer;
    std::optional<db::AgentConfirmation> queued;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::AgentListWork lw(w);
        auto list = load_list_for_delete(ctx, lw, args.id);
        if (auto* e = std::get_if<BridgeError>(&list)) {
            answer = std::move(*e);
            return false;
        }
        // The revision is compared only when the request is made; the payload holds the list, the
        // target and the sharing effects, but no revision.
        if (args.if_revision && *args.if_revision != std::get<domain::List>(list).hlc_timestamp) {
            auto e = new_agent_error(BridgeErrorCode::revision_conflict);
            e.message = "It changed since you read it. Nothing was saved; here is the current copy.";
            if (auto v = bridge_list_view(ctx, lw, args.id); auto* j = std::get_if<json>(&v)) e.fields["current"] = *j;
            answer = std::move(e);
            return false;
        }
        auto target = resolve_move_target(ctx, w, lw, args.id, args.move_tasks_to);
        if (auto* e = std::get_if<BridgeError>(&target)) {
            answer = std::move(*e);
            return false;
        }
        const auto to = std::get<base::Uuid>(target);
        auto before = load_sharing_snapshot(w);
        if (!before) {
            answer = bridge_write_error(ctx.log, before.error());
            return false;
        }
        // The deletion as it would be, on a copy: the list gone, its tasks in the target.
        db::SharingSnapshot after = *before;
        const auto id = args.id.to_string();
        after.lists.erase(id);
        after.seen_through_group.erase(id);
        after.shared_as_owner.erase(id);
        after.seen_by_others.erase(id);
        auto tasks = lw.visible_task_ids_of_list(id);
        if (!tasks) {
            answer = bridge_write_error(ctx.log, tasks.error());
            return false;
        }
        // Each moved task is now seen through the target, so comparing the snapshots covers the
        // tasks' new place as well as the list's disappearance.
        for (const auto& t : *tasks) after.tasks_seen[t] = to.to_string();
        auto effects = sharing_changes(*before, after);
        // A deletion that changes no sharing needs no share permission; one that does is refused
        // before anything is queued.
        if (!effects.empty() && !ctx.client.permissions.contains(db::AgentScope::share)) {
            auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
            e.message = std::string(kMayNotShare);
            answer = std::move(e);
            return false;
        }
        // Holds the resolved target id, not the text the agent sent, so renaming a list later
        // can't send the tasks elsewhere. The effects are kept as the limit for the approved run.
        const auto payload =
            tools::delete_list_payload_to_json({args.id, to, std::move(effects)}).dump();
        auto q = queue_for_user(ctx, w, "delete_list", payload);
        if (auto* refused = std::get_if<BridgeError>(&q)) {
            answer = std::move(*refused);
            return false;
        }
        queued = std::move(std::get<db::AgentConfirmation>(q));
        return true;
    });
    // Checked before `queued`, which may be set even though the unit of work failed; the page must
    // not hear of a request that wasn't stored.
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (queued) {
        return pending_confirmation_answer(ctx, *queued, kWaits);
    }
    return std::move(*answer);
}

// Errors can come back after the deletion has run on `w`, so the caller must not commit that unit
// of work when the result is an error.
OpResult run_approved_delete_list(OpContext& ctx, db::AgentWork& w, const tools::DeleteListPayload& p) {
    if (!p.sharing.empty() && !ctx.client.permissions.contains(db::AgentScope::share)) {
        auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = std::string(kMayNotShare);
        return e;
    }
    db::AgentListWork lw(w);
    auto list = load_list_for_delete(ctx, lw, p.list_id);
    if (auto* e = std::get_if<BridgeError>(&list)) return std::move(*e);
    auto target = resolve_move_target(ctx, w, lw, p.list_id, p.move_tasks_to.to_string());
    if (auto* e = std::get_if<BridgeError>(&target)) return std::move(*e);
    const auto to = std::get<base::Uuid>(target);
    // Has to be read before the deletion, while the tasks still belong to the list. These are open
    // tasks only, and a list without an entry counts as 0.
    auto counts = lw.open_task_counts();
    if (!counts) return bridge_write_error(ctx.log, counts.error());
    const auto n = counts->find(p.list_id);
    const std::uint32_t moved = n == counts->end() ? 0 : n->second;
    auto before = load_sharing_snapshot(w);
    if (!before) return bridge_write_error(ctx.log, before.error());
    if (auto d = lw.delete_list(p.list_id, to, ctx.now); !d) return bridge_write_error(ctx.log, d.error());
    auto after = load_sharing_snapshot(w);
    if (!after) return bridge_write_error(ctx.log, after.error());
    // Compares what really changed with what was approved. If the list was shared further while
    // the request waited, the new effect isn't covered and the run is refused; fewer effects than
    // approved are no obstacle.
    if (!all_targets_covered(sharing_changes(*before, *after), p.sharing)) return sharing_changed_since_asked();
    // The entry keeps the list as it was before deletion, with the target added, since the row
    // itself can no longer tell.
    json was = domain::list_to_json_value(std::get<domain::List>(list));
    was["moved_tasks_to"] = to.to_string();
    AgentChange change{"delete_list", "list", p.list_id.to_string(), std::move(was), json(nullptr),
                       json{{"list_id", p.list_id.to_string()}}, std::nullopt, {}, {}};
    if (auto e = record_bridge_activity(ctx, w, change)) return std::move(*e);
    return json{{"id", p.list_id.to_string()}, {"deleted", true}, {"moved_to", to.to_string()}, {"moved_tasks", moved}};
}

}  // namespace orvane::bridge::ops
