/*
 * Lists, creates, renames and deletes list groups for an agent, showing each client only what its
 * allowed lists let it see. Creating and deleting are split in two: a run function does the work
 * inside an open AgentWork and returns a variant of outcomes, and the tool function opens that
 * work and turns the outcome into an answer. The callback's bool says whether there is a change to
 * keep, so a refusal or a pending approval returns false even after the group was written. The
 * window is notified only after the work has ended with a change.
 */
#include "ops/group_ops.hpp"

#include "ops/activity.hpp"
#include "ops/list_views.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/bridge/tools/tool_arguments.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kRevisionConflict =
    "It changed since you read it. Nothing was saved; here is the current copy.";

// Swaps the formatter's last character, the Z, for a numeric offset: 2025-03-07T09:05:00Z becomes
// 2025-03-07T09:05:00+00:00.
std::string utc_seconds(domain::Timestamp t) {
    auto s = domain::format_timestamp_seconds_z(t);
    s.pop_back();
    return s + "+00:00";
}

// The group as the activity log keeps it, before or after a change. Unlike the view shown to
// agents, it names every list passed in, including ones the client can't see, so it doesn't belong
// in an answer.
json group_activity_value(const domain::ListGroup& g, std::span<const base::Uuid> lists) {
    json ids = json::array();
    for (const auto& l : lists) ids.push_back(l.to_string());
    return json{{"id", g.id.to_string()},         {"name", g.name},
                {"order_key", g.order_key},       {"created_at", utc_seconds(g.created_at)},
                {"updated_at", utc_seconds(g.updated_at)}, {"hlc_timestamp", g.hlc_timestamp},
                {"is_deleted", g.is_deleted},     {"list_ids", std::move(ids)}};
}

// The views of the groups the client may see, `order` counting hidden ones.
db::DbResult<std::vector<tools::AgentListGroupView>> group_views(OpContext& ctx, db::AgentListWork& lw) {
    auto held = TRY(lw.group_list_ids());
    const auto facts = TRY(sharing_facts(lw));
    std::vector<tools::AgentListGroupView> out;
    std::uint64_t order = 0;
    for (const auto& g : TRY(lw.groups())) {
        // Taken before the group can be skipped. If the second of three groups is hidden, the
        // client sees orders 0 and 2, which keeps each number equal to the group's real place.
        const auto position = order++;
        const auto& lists = held[g.id];
        tools::AgentListGroupView v{g.id.to_string(), g.name, position, {}, g.hlc_timestamp, std::nullopt};
        for (const auto& l : lists)
            if (client_may_use_list(ctx.client, l)) v.list_ids.push_back(l.to_string());
        // Hidden only when the group has lists and the client may use none of them. A group with
        // no lists at all is shown to every client.
        if (!lists.empty() && v.list_ids.empty()) continue;
        if (auto it = facts.find({"group", v.id}); it != facts.end()) v.sharing = it->second;
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace

// Builds all the views and picks one, so the order and the visibility rules are the same as in
// list_list_groups. A group hidden from the client gives not_found, just like one that doesn't
// exist.
std::variant<json, BridgeError> group_view(OpContext& ctx, db::AgentWork& w, const base::Uuid& id) {
    db::AgentListWork lw(w);
    auto views = group_views(ctx, lw);
    if (!views) return bridge_read_failed(ctx.log, views.error());
    for (const auto& v : *views)
        if (v.id == id.to_string()) return tools::list_group_view_to_json(v);
    return new_agent_error(BridgeErrorCode::not_found);
}

namespace {

// Reads the group back within the same work, so the answer shows the change just made. If that
// fails, the answer falls back to the bare id: the change has already been written, and an error
// here would tell the agent otherwise.
json write_result(OpContext& ctx, db::AgentWork& w, const base::Uuid& id, bool changed, bool replayed) {
    auto v = group_view(ctx, w, id);
    json view;
    if (auto* j = std::get_if<json>(&v)) {
        view = std::move(*j);
    } else {
        ctx.log.warn("agent bridge: the changed group couldn't be read back");
        view = json{{"id", id.to_string()}};
    }
    return json{{"group", std::move(view)}, {"changed", changed}, {"replayed", replayed}};
}

// Turns a store error into an answer the agent can act on. An empty name and a taken name get
// their own messages; anything else goes through bridge_write_error.
BridgeError group_store_error(OpContext& ctx, db::AgentListWork& lw, const db::DbError& e, std::string_view name) {
    if (e.kind == db::DbError::Kind::validation) return field_error("name", "A list group needs a name.");
    if (e.kind == db::DbError::Kind::name_taken) {
        auto taken = new_agent_error(BridgeErrorCode::name_taken);
        taken.message = "A list group called “" + std::string(name) + "” already exists.";
        // The group holding the name may be one that a limited client can't see, so its id and
        // name are given only to clients without an allow list.
        if (!ctx.client.list_allow_list) {
            std::string other = e.taken_name;
            // The name in the error is the fallback. It is replaced by the stored one only if the
            // id parses, the read succeeds and the group is found.
            if (auto id = base::Uuid::parse(e.taken_id))
                if (auto g = lw.group(*id); g && *g) other = (*g)->name;
            taken.fields["existing"] = {{"kind", "list_group"}, {"id", e.taken_id}, {"name", other}};
        }
        return taken;
    }
    return bridge_write_error(ctx.log, e);
}

// Carries no copy of the group, though its message promises one: the callers add it as the field
// "current".
BridgeError revision_conflict() {
    auto e = new_agent_error(BridgeErrorCode::revision_conflict);
    e.message = std::string(kRevisionConflict);
    return e;
}

}  // namespace

// Writes first and judges afterwards: the group is created, then the sharing is compared with the
// snapshot, so the check sees the real effect. Any outcome other than GroupCreated therefore has
// to make the caller's callback return false, or an unapproved group would stay.
CreateGroupRun run_create_list_group(OpContext& ctx, db::AgentWork& w, const tools::CreateListGroupArgs& a,
                                     std::span<const tools::ShareChange> approved) {
    const std::string name(base::trim_white_space(a.name));
    // Has to be loaded before create_group, as it is the "before" side of the comparison at the
    // end.
    auto before = load_sharing_snapshot(w, TasksMove::no);
    if (!before) return bridge_write_error(ctx.log, before.error());
    // Looked up before the lists and the name are checked. A retry would otherwise run into
    // name_taken because of the very group its first call created.
    if (a.client_request_id) {
        auto earlier = w.find_replayed_activity(ctx.client.id, *a.client_request_id, ctx.now);
        if (!earlier) return bridge_write_error(ctx.log, earlier.error());
        if (*earlier) return ListReplayed{std::move(**earlier)};
    }
    db::AgentListWork lw(w);
    // Leaving list_ids out is the same as sending an empty array: the group starts with no lists.
    const auto lists = a.list_ids.value_or(std::vector<base::Uuid>{});
    for (const auto& id : lists) {
        auto l = client_list(ctx, lw, id);
        if (auto* e = std::get_if<BridgeError>(&l)) return std::move(*e);
        if (id.to_string() == kInboxId)
            return field_error("list_ids", "Inbox can't be in a list group: it holds every task that has no other list.");
    }
    // The name was trimmed above, so one made only of spaces ends here too.
    if (name.empty()) return field_error("name", "A list group needs a name.");
    auto group = lw.create_group(name, lists);
    if (!group) return group_store_error(ctx, lw, group.error(), name);
    AgentChange change{"create_list_group", "list_group", group->id.to_string(), json(nullptr),
                       group_activity_value(*group, lists), json{{"group_id", group->id.to_string()}}, std::nullopt,
                       {}, {}};
    auto written = write_activity_entry(ctx, w, change, std::nullopt, a.client_request_id);
    // The entry can still turn out to be a replay although the lookup above found none. The group
    // just created is then given up in favour of the earlier one.
    if (auto* r = std::get_if<Replay>(&written)) return ListReplayed{std::move(r->earlier)};
    if (auto* e = std::get_if<BridgeError>(&written)) return std::move(*e);
    std::optional<BridgeError> err;
    // Three outcomes: a returned value means the user must be asked, a filled err means the
    // comparison failed, and neither means the change may stand. Both have to be tested before
    // reporting success.
    if (auto ask = unapproved(ctx, w, *before, approved, err)) return std::move(*ask);
    if (err) return std::move(*err);
    return GroupCreated{group->id};
}

// Like creation, this removes the group first and compares the sharing afterwards, so the caller
// must not keep the work unless it gets GroupDeleted.
DeleteGroupRun run_delete_list_group(OpContext& ctx, db::AgentWork& w, const tools::ListGroupRefArgs& a,
                                     std::span<const tools::ShareChange> approved) {
    auto before = load_sharing_snapshot(w, TasksMove::no);
    if (!before) return bridge_write_error(ctx.log, before.error());
    db::AgentListWork lw(w);
    auto found = visible_list_group(ctx, lw, a.id);
    if (auto* e = std::get_if<BridgeError>(&found)) return std::move(*e);
    // Holds the group and its lists as they were before the removal. The activity entry and the
    // count in GroupDeleted are built from it once the group is gone.
    const auto& g = std::get<VisibleGroup>(found);
    // hlc_timestamp serves as the revision. A call without if_revision skips the check.
    if (a.if_revision && *a.if_revision != g.group.hlc_timestamp) return revision_conflict();
    // One hidden list is enough to refuse. A group with one allowed and one hidden list appears in
    // list_list_groups, yet deleting it would also ungroup the list this client can't see.
    if (ctx.client.list_allow_list)
        for (const auto& l : g.lists)
            if (!client_may_use_list(ctx.client, l)) {
                auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
                e.message = "This group also holds lists this client can't see, so it can't delete the group.";
                return e;
            }
    if (auto r = lw.remove_group(a.id); !r) return bridge_write_error(ctx.log, r.error());
    AgentChange change{"delete_list_group", "list_group", a.id.to_string(), group_activity_value(g.group, g.lists),
                       json(nullptr), json{{"group_id", a.id.to_string()}}, std::nullopt, {}, {}};
    if (auto e = record_bridge_activity(ctx, w, change)) return std::move(*e);
    std::optional<BridgeError> err;
    if (auto ask = unapproved(ctx, w, *before, approved, err)) return std::move(*ask);
    if (err) return std::move(*err);
    return GroupDeleted{a.id, g.lists.size()};
}

// Returns every visible group in one answer, so next_cursor is null each time.
OpResult list_list_groups(OpContext& ctx, const json& arguments) {
    if (auto op = tools::find_tool("list_list_groups"))
        if (auto problems = tools::tool_argument_problems(*op, arguments)) return tools::validation_error(*problems);
    std::optional<OpResult> answer;
    auto r = ctx.database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        db::AgentListWork lw(w);
        json items = json::array();
        for (const auto& v : TRY(group_views(ctx, lw))) items.push_back(tools::list_group_view_to_json(v));
        answer = json{{"items", std::move(items)}, {"next_cursor", nullptr}};
        return {};
    });
    if (!r) return bridge_read_failed(ctx.log, r.error());
    return std::move(*answer);
}

OpResult create_list_group(OpContext& ctx, const json& arguments) {
    auto args = tools::parse_create_list_group_args(arguments);
    if (!args) return tools::validation_error(args.error());
    std::optional<OpResult> answer;
    std::optional<NeedsApproval> ask;
    bool created = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        // The empty span means no sharing change has been approved yet, so one that needs a yes
        // comes back as NeedsApproval.
        auto run = run_create_list_group(ctx, w, *args, {});
        if (auto* c = std::get_if<GroupCreated>(&run)) {
            answer = write_result(ctx, w, c->id, true, false);
            created = true;
            return true;
        }
        if (auto* r = std::get_if<ListReplayed>(&run)) {
            std::optional<base::Uuid> id;
            if (r->earlier.entity_id)
                if (auto parsed = base::Uuid::parse(*r->earlier.entity_id)) id = *parsed;
            // A request id counts as a replay only if it was first used for this same tool and its
            // entry names a readable group id. Otherwise the id belongs to some other call and is
            // refused.
            if (r->earlier.action != "create_list_group" || !id) {
                answer = request_id_used_elsewhere();
                return false;
            }
            // Shows the group as it is now, not as it was when created. If the client can no
            // longer see it, the replay answers with that error.
            auto v = group_view(ctx, w, *id);
            if (auto* j = std::get_if<json>(&v))
                answer = json{{"group", json(std::move(*j))}, {"changed", false}, {"replayed", true}};
            else
                answer = std::get<BridgeError>(std::move(v));
            return false;
        }
        if (auto* n = std::get_if<NeedsApproval>(&run)) {
            ask = std::move(*n);
            return false;
        }
        answer = std::get<BridgeError>(std::move(run));
        return false;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    // Has to come before answer is read, since answer is empty when approval is needed. The raw
    // arguments go along with the question, and the work that tried the change has already ended.
    if (ask) return ask_about_sharing(ctx, "create_list_group", arguments, ask->effects);
    if (created) notify_window(ctx);
    return std::move(*answer);
}

OpResult update_list_group(OpContext& ctx, const tools::UpdateListGroupArgs& a) {
    const std::string name(base::trim_white_space(a.name));
    std::optional<OpResult> answer;
    bool changed = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        db::AgentListWork lw(w);
        auto found = visible_list_group(ctx, lw, a.id);
        if (auto* e = std::get_if<BridgeError>(&found)) {
            answer = std::move(*e);
            return false;
        }
        const auto& g = std::get<VisibleGroup>(found);
        // Checked before the names are compared, so a stale revision is refused even when the new
        // name equals the current one.
        if (a.if_revision && *a.if_revision != g.group.hlc_timestamp) {
            auto e = revision_conflict();
            if (auto v = group_view(ctx, w, a.id); auto* j = std::get_if<json>(&v)) e.fields["current"] = *j;
            answer = std::move(e);
            return false;
        }
        // Sending the current name, with or without spaces around it, writes nothing: no activity,
        // no notification, and an answer with changed set to false.
        if (name != g.group.name) {
            if (name.empty()) {
                answer = field_error("name", "A list group needs a name.");
                return false;
            }
            auto renamed = lw.rename_group(a.id, name);
            if (!renamed) {
                answer = group_store_error(ctx, lw, renamed.error(), name);
                return false;
            }
            // Both sides use the same lists, since a rename leaves membership alone; "name" is the
            // one field reported as changed.
            AgentChange change{"update_list_group", "list_group", a.id.to_string(),
                               group_activity_value(g.group, g.lists), group_activity_value(*renamed, g.lists),
                               json{{"group_id", a.id.to_string()}}, std::vector<std::string>{"name"}, {}, {}};
            if (auto e = record_bridge_activity(ctx, w, change)) {
                answer = std::move(*e);
                return false;
            }
            changed = true;
        }
        answer = write_result(ctx, w, a.id, changed, false);
        return changed;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (changed) notify_window(ctx);
    return std::move(*answer);
}

OpResult delete_list_group(OpContext& ctx, const json& arguments) {
    auto args = tools::parse_list_group_ref_args(arguments);
    if (!args) return tools::validation_error(args.error());
    std::optional<OpResult> answer;
    std::optional<NeedsApproval> ask;
    bool deleted = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto run = run_delete_list_group(ctx, w, *args, {});
        if (auto* d = std::get_if<GroupDeleted>(&run)) {
            answer = json{{"id", d->id.to_string()}, {"deleted", true}, {"ungrouped_lists", d->lists}};
            deleted = true;
            return true;
        }
        if (auto* n = std::get_if<NeedsApproval>(&run)) {
            ask = std::move(*n);
            return false;
        }
        auto e = std::get<BridgeError>(std::move(run));
        // Adds the current copy that the message promises. If the group can't be read, the
        // conflict is still answered, just without that field.
        if (e.code == BridgeErrorCode::revision_conflict)
            if (auto v = group_view(ctx, w, args->id); auto* j = std::get_if<json>(&v)) e.fields["current"] = *j;
        answer = std::move(e);
        return false;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (ask) return ask_about_sharing(ctx, "delete_list_group", arguments, ask->effects);
    if (deleted) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
