/*
 * Creates and edits lists for an agent client by making the change first and judging it
 * afterwards. Both entry points open a unit of work and hand it to a run function, which snapshots
 * sharing, writes, logs the activity and compares a second snapshot. The callback returns true to
 * keep the writes and false to drop them, so a refusal or a question leaves nothing behind. When
 * the comparison finds effects on other people, the request is queued for the user in a second
 * unit of work.
 */
#include "ops/list_writes.hpp"

#include "ops/activity.hpp"
#include "ops/delete_task.hpp"
#include "ops/list_views.hpp"
#include "ops/refusals.hpp"
#include "ops/waiting_request.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/domain/name_key.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

constexpr std::string_view kDefaultColor = "#b38865";
constexpr std::string_view kRevisionConflict =
    "It changed since you read it. Nothing was saved; here is the current copy.";
constexpr std::string_view kWaits =
    "This changes who can see a list the user shares with people (everyone in a shared group sees the lists in it), "
    "so it waits for the user to confirm it in Orvane. Nothing has changed yet.";

const base::Uuid& inbox() {
    static const base::Uuid id = *base::Uuid::parse(kInboxId);
    return id;
}

// Another live list whose name has the same key; `keep` passes when the
// list keeps its own name in another case or spacing.
std::optional<BridgeError> name_free(OpContext& ctx, db::AgentWork& w, std::string_view name,
                                     const std::optional<domain::List>& self) {
    if (self && domain::names_equal(self->name, name)) return std::nullopt;
    auto named = w.lists_named(name);
    if (!named) return list_lookup_failed(ctx.log, named.error());
    for (const auto& l : *named)
        if (!self || l.id != self->id) return list_name_taken(ctx, l, name);
    return std::nullopt;
}

// Turns a failed save into the client's answer. The store can refuse a name that name_free let
// through, so the holder is looked up again and list_name_taken decides whether to name it. If
// that lookup fails or finds no row, the message repeats only the client's own text.
BridgeError from_store(OpContext& ctx, db::AgentWork& w, const db::DbError& e, std::string_view name) {
    if (e.kind == db::DbError::Kind::name_taken) {
        if (auto named = w.lists_named(name); named && !named->empty()) return list_name_taken(ctx, named->front(), name);
        auto taken = new_agent_error(BridgeErrorCode::name_taken);
        taken.message = "A list called “" + std::string(name) + "” already exists.";
        return taken;
    }
    return bridge_write_error(ctx.log, e);
}

json write_result(json view, bool changed, bool replayed) {
    return json{{"list", std::move(view)}, {"changed", changed}, {"replayed", replayed}};
}

// The list view read on the write's own work, before it commits: should
// the read fail, the change still stands and the answer says so.
json view_or_id(OpContext& ctx, db::AgentWork& w, const base::Uuid& id) {
    // Wrapping the caller's work, instead of opening a new one, lets this read see rows that
    // aren't committed yet.
    db::AgentListWork lw(w);
    auto v = bridge_list_view(ctx, lw, id);
    if (auto* j = std::get_if<json>(&v)) return std::move(*j);
    ctx.log.warn("agent bridge: the changed list couldn't be read back");
    return json{{"id", id.to_string()}};
}

}  // namespace

// Must run after the last write of the change, on the same work that gave `before`; a later write
// would go unjudged. An empty `approved` covers nothing, so a first request with effects is turned
// back. If one of two effects isn't covered, both are returned and the user is asked about the
// whole change. An empty result means either go ahead or a failed read, so the caller has to look
// at `err` before reporting success.
std::optional<NeedsApproval> unapproved(OpContext& ctx, db::AgentWork& w, const db::SharingSnapshot& before,
                                        std::span<const tools::ShareChange> approved, std::optional<BridgeError>& err) {
    auto after = load_sharing_snapshot(w, TasksMove::no);
    if (!after) {
        err = bridge_write_error(ctx.log, after.error());
        return std::nullopt;
    }
    auto effects = sharing_changes(before, *after);
    if (effects.empty() || (!approved.empty() && all_targets_covered(effects, approved))) return std::nullopt;
    return NeedsApproval{std::move(effects)};
}

// Can fail with its writes still in `w`: a bad group, for one, is noticed after the list has been
// inserted. The caller must drop the work for every result except domain::List.
CreateListRun run_create_list(OpContext& ctx, db::AgentWork& w, const tools::CreateListArgs& a,
                              std::span<const tools::ShareChange> approved) {
    // Having an allow list is enough to be refused, whatever is in it, because a new list would
    // not be among those given.
    if (ctx.client.list_allow_list) {
        auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = "This client can only use the lists it was given, so it can't make new ones.";
        return e;
    }
    const std::string name(base::trim_white_space(a.name));
    auto before = load_sharing_snapshot(w, TasksMove::no);
    if (!before) return bridge_write_error(ctx.log, before.error());
    // The replay lookup comes ahead of the name check. A retry of a request that already made
    // “Trips” would otherwise meet its own list and be refused as NAME_TAKEN.
    if (a.client_request_id) {
        auto earlier = w.find_replayed_activity(ctx.client.id, *a.client_request_id, ctx.now);
        if (!earlier) return bridge_write_error(ctx.log, earlier.error());
        if (*earlier) return ListReplayed{std::move(**earlier)};
    }
    if (auto e = name_free(ctx, w, name, std::nullopt)) return std::move(*e);
    db::AgentListWork lw(w);
    auto owner = lw.local_user_id();
    if (!owner) return bridge_write_error(ctx.log, owner.error());
    auto id = base::Uuid::new_v4();
    if (!id) return new_agent_error(BridgeErrorCode::internal);
    domain::List l;
    l.id = *id;
    l.name = name;
    l.color_hex = a.color ? *a.color : std::string(kDefaultColor);
    if (a.icon) l.icon_slug = std::string(base::trim_white_space(*a.icon));
    l.owner_id = *owner;
    l.kind = domain::ListKind::personal;
    l.created_at = l.updated_at = ctx.now;
    auto saved = lw.insert_list(l);
    if (!saved) return from_store(ctx, w, saved.error(), name);
    domain::List list = std::move(*saved);
    // The new list goes in ungrouped and is moved by id afterwards. It is then read again so that
    // the returned list and the activity entry carry the group.
    if (a.group_id) {
        auto group = visible_list_group(ctx, lw, *a.group_id);
        if (auto* e = std::get_if<BridgeError>(&group)) return std::move(*e);
        if (auto moved = lw.set_group(std::span(&list.id, 1), *a.group_id); !moved)
            return bridge_write_error(ctx.log, moved.error());
        auto back = lw.list(list.id);
        if (!back) return bridge_write_error(ctx.log, back.error());
        if (!*back) return new_agent_error(BridgeErrorCode::internal);
        list = std::move(**back);
    }
    AgentChange change{"create_list", "list", list.id.to_string(), json(nullptr), domain::list_to_json_value(list),
                       json{{"list_id", list.id.to_string()}}, std::nullopt, {}, {}};
    // The entry can also turn out to be a replay, at a point where the new list is already
    // inserted. Returning ListReplayed makes the caller drop that second copy.
    auto written = write_activity_entry(ctx, w, change, std::nullopt, a.client_request_id);
    if (auto* r = std::get_if<Replay>(&written)) return ListReplayed{std::move(r->earlier)};
    if (auto* e = std::get_if<BridgeError>(&written)) return std::move(*e);
    std::optional<BridgeError> err;
    if (auto ask = unapproved(ctx, w, *before, approved, err)) return std::move(*ask);
    if (err) return std::move(*err);
    return list;
}

// Works out `next` and `regroup` in full before writing, so refusals about the name, Inbox or the
// group come while the store is untouched. An absent argument leaves its field alone; null clears
// the icon or the group.
UpdateListRun run_update_list(OpContext& ctx, db::AgentWork& w, const tools::UpdateListArgs& a,
                              std::span<const tools::ShareChange> approved) {
    if (auto p = tools::update_list_clear_problems(a); !p.empty()) return tools::validation_error(p);
    // Holds the fields the call sent, whether or not they differ: sending the current name with a
    // new color logs both.
    std::vector<std::string> fields;
    if (!a.name.absent()) fields.emplace_back("name");
    if (!a.color.absent()) fields.emplace_back("color");
    if (!a.icon.absent()) fields.emplace_back("icon");
    if (!a.group_id.absent()) fields.emplace_back("group_id");
    auto before = load_sharing_snapshot(w, TasksMove::no);
    if (!before) return bridge_write_error(ctx.log, before.error());
    db::AgentListWork lw(w);
    auto found = client_list(ctx, lw, a.id);
    if (auto* e = std::get_if<BridgeError>(&found)) return std::move(*e);
    const domain::List stored = std::get<domain::List>(std::move(found));
    // Without if_revision the update applies to whatever is stored now. With it the stamp must
    // match exactly, and the test comes before the new values are looked at, so a stale request
    // hears about the conflict first.
    if (a.if_revision && *a.if_revision != stored.hlc_timestamp) {
        auto e = new_agent_error(BridgeErrorCode::revision_conflict);
        e.message = std::string(kRevisionConflict);
        return e;
    }
    const bool is_inbox = stored.id == inbox();
    domain::List next = stored;
    if (a.name.has_value()) {
        const std::string name(base::trim_white_space(a.name.value));
        // Inbox may be sent its own name, so a client that sends the whole list back isn't
        // refused. The comparison is exact: the same name in another case counts as a rename.
        if (is_inbox && name != stored.name)
            return field_error("name", "Inbox can't be renamed: it holds every task that has no other list.");
        if (auto e = name_free(ctx, w, name, stored)) return std::move(*e);
        next.name = name;
    }
    if (a.color.has_value()) next.color_hex = a.color.value;
    if (a.icon.is_null()) next.icon_slug.reset();
    if (a.icon.has_value()) next.icon_slug = std::string(base::trim_white_space(a.icon.value));
    // The outer layer says whether to move the list, the inner one where to. Unset leaves the
    // group as it is, set but empty takes the list out, and set with an id puts it in that group.
    std::optional<std::optional<base::Uuid>> regroup;
    if (a.group_id.has_value()) {
        if (is_inbox)
            return field_error("group_id", "Inbox can't be in a list group: it holds every task that has no other list.");
        auto group = visible_list_group(ctx, lw, a.group_id.value);
        if (auto* e = std::get_if<BridgeError>(&group)) return std::move(*e);
        if (stored.group_id != a.group_id.value) regroup = a.group_id.value;
    } else if (a.group_id.is_null() && stored.group_id) {
        regroup = std::optional<base::Uuid>{};
    }
    const bool fields_differ =
        next.name != stored.name || next.color_hex != stored.color_hex || next.icon_slug != stored.icon_slug;
    // Leaving here keeps a call that only repeats stored values from touching updated_at, the
    // activity log or the sharing check.
    if (!fields_differ && !regroup) return ListUpdated{false};
    if (fields_differ) {
        next.updated_at = ctx.now;
        if (auto saved = lw.update_list(next); !saved) return from_store(ctx, w, saved.error(), next.name);
    }
    if (regroup)
        if (auto moved = lw.set_group(std::span(&stored.id, 1), *regroup); !moved)
            return bridge_write_error(ctx.log, moved.error());
    // Read back so the log shows the row after both writes; `next` still holds the old group.
    auto after = lw.list(stored.id);
    if (!after) return bridge_write_error(ctx.log, after.error());
    if (!*after) return new_agent_error(BridgeErrorCode::internal);
    AgentChange change{"update_list", "list", stored.id.to_string(), domain::list_to_json_value(stored),
                       domain::list_to_json_value(**after), json{{"list_id", stored.id.to_string()}},
                       std::move(fields), {}, {}};
    if (auto e = record_bridge_activity(ctx, w, change)) return std::move(*e);
    std::optional<BridgeError> err;
    if (auto ask = unapproved(ctx, w, *before, approved, err)) return std::move(*ask);
    if (err) return std::move(*err);
    return ListUpdated{true};
}

// Call this once the work that tried the change has ended without saving, because it opens its
// own, which commits the queued request alone. The arguments are stored as the client sent them,
// next to the effects the user is asked about.
BridgeError ask_about_sharing(OpContext& ctx, std::string_view tool, const json& arguments,
                              const SharingEffects& effects) {
    if (!ctx.client.permissions.contains(db::AgentScope::share)) {
        auto e = new_agent_error(BridgeErrorCode::forbidden_scope);
        e.message = std::string(kMayNotShare);
        return e;
    }
    const auto payload = tools::list_change_payload_to_json({arguments, effects}).dump();
    std::optional<BridgeError> refusal;
    std::optional<db::AgentConfirmation> queued;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto q = queue_for_user(ctx, w, tool, payload);
        if (auto* refused = std::get_if<BridgeError>(&q)) {
            refusal = std::move(*refused);
            return false;
        }
        queued = std::move(std::get<db::AgentConfirmation>(q));
        return true;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (refusal) return std::move(*refusal);
    auto e = pending_confirmation_answer(ctx, *queued, kWaits);
    e.fields["sharing"] = sharing_effects_json(effects);
    return e;
}

// Every path through the callback sets `answer` or `ask`, and the final dereference depends on it;
// a new branch must do the same.
OpResult create_list(OpContext& ctx, const json& arguments) {
    auto args = tools::parse_create_list_args(arguments);
    if (!args) return tools::validation_error(args.error());
    std::optional<OpResult> answer;
    std::optional<NeedsApproval> ask;
    bool created = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto run = run_create_list(ctx, w, *args, {});
        if (auto* l = std::get_if<domain::List>(&run)) {
            answer = write_result(view_or_id(ctx, w, l->id), true, false);
            created = true;
            return true;
        }
        if (auto* r = std::get_if<ListReplayed>(&run)) {
            // A request id may belong to an earlier call of another tool, whose entry can't be
            // answered with a list, so the action has to match.
            if (r->earlier.action != "create_list" || !r->earlier.entity_id) {
                answer = request_id_used_elsewhere();
                return false;
            }
            const auto id = base::Uuid::parse(*r->earlier.entity_id);
            db::AgentListWork lw(w);
            auto v = id ? bridge_list_view(ctx, lw, *id) : std::variant<json, BridgeError>(new_agent_error(BridgeErrorCode::not_found));
            // A replay shows the list as it is now, not as it was when created. If it can no
            // longer be viewed, the client gets that refusal instead.
            if (auto* j = std::get_if<json>(&v))
                answer = write_result(std::move(*j), false, true);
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
    if (ask) return ask_about_sharing(ctx, "create_list", arguments, ask->effects);
    if (created) notify_window(ctx);
    return std::move(*answer);
}

OpResult update_list(OpContext& ctx, const json& arguments) {
    auto args = tools::parse_update_list_args(arguments);
    if (!args) return tools::validation_error(args.error());
    std::optional<OpResult> answer;
    std::optional<NeedsApproval> ask;
    bool changed = false;
    auto done = ctx.database.agent_work(db::agent_actor(ctx.client.name), [&](db::AgentWork& w) -> db::DbResult<bool> {
        auto run = run_update_list(ctx, w, *args, {});
        if (auto* u = std::get_if<ListUpdated>(&run)) {
            changed = u->changed;
            answer = write_result(view_or_id(ctx, w, args->id), changed, false);
            return changed;
        }
        if (auto* n = std::get_if<NeedsApproval>(&run)) {
            ask = std::move(*n);
            return false;
        }
        auto e = std::get<BridgeError>(std::move(run));
        if (e.code == BridgeErrorCode::revision_conflict) {
            // The same work supplies the current copy, which saves the client another read before
            // it retries. If the view can't be built, the conflict goes out without this field.
            db::AgentListWork lw(w);
            if (auto v = bridge_list_view(ctx, lw, args->id); auto* j = std::get_if<json>(&v))
                e.fields["current"] = std::move(*j);
        }
        answer = std::move(e);
        return false;
    });
    if (!done) return bridge_write_error(ctx.log, done.error());
    if (ask) return ask_about_sharing(ctx, "update_list", arguments, ask->effects);
    if (changed) notify_window(ctx);
    return std::move(*answer);
}

}  // namespace orvane::bridge::ops
