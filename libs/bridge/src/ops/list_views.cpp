/*
 * Builds what an agent is shown of a list or group and decides whether it may see it at all. The
 * lookups by id check the client's allow-list before handing anything back, while build_list_view
 * checks nothing and trusts its caller to have done so. Sharing facts are gathered once into a
 * map, so many views can be built from one reading.
 */
#include "ops/list_views.hpp"

namespace orvane::bridge::ops {

using nlohmann::json;

namespace {

// A list that doesn't exist and one the client may not use get this same answer, so the reply
// doesn't tell them apart.
BridgeError nothing_there() { return new_agent_error(BridgeErrorCode::not_found); }

}  // namespace

db::DbResult<SharingFacts> sharing_facts(db::AgentListWork& lw) {
    SharingFacts out;
    for (const auto& s : TRY(lw.share_states())) {
        if (!db::live(s.status)) continue;
        const auto members = TRY(lw.share_members(s.stream_id));
        tools::ShareSummary f;
        f.role = db::share_role_text(s.role);
        if (s.role == db::ShareRole::owner) {
            f.owner = "you";
        } else {
            // This stands unless a member with the owner role has a name that isn't empty; the
            // first such member is used.
            f.owner = "someone";
            for (const auto& m : members)
                if (m.role == db::ShareRole::owner && m.display_name && !m.display_name->empty()) {
                    f.owner = *m.display_name;
                    break;
                }
        }
        // An empty member list still counts as one.
        f.members_count = std::max<std::uint64_t>(members.size(), 1);
        out[{s.kind, s.local_id}] = std::move(f);
    }
    return out;
}

tools::AgentListView build_list_view(const domain::List& l, std::uint32_t active_tasks, const SharingFacts& facts) {
    tools::AgentListView v;
    v.id = l.id.to_string();
    v.name = l.name;
    v.color = l.color_hex;
    v.icon = l.icon_slug;
    v.is_inbox = v.id == kInboxId;
    v.is_archived = l.is_archived;
    v.active_tasks = active_tasks;
    if (l.group_id) v.group_id = l.group_id->to_string();
    v.revision = l.hlc_timestamp;
    v.is_private = l.is_private;
    // The key is the kind together with the id, matching how sharing_facts stores it. A list
    // without an entry keeps `sharing` as it was made.
    if (auto it = facts.find({"list", v.id}); it != facts.end()) v.sharing = it->second;
    return v;
}

std::variant<domain::List, BridgeError> client_list(OpContext& ctx, db::AgentListWork& lw, const base::Uuid& id) {
    auto found = lw.list(id);
    if (!found) return bridge_write_error(ctx.log, found.error());
    if (!*found || !client_may_use_list(ctx.client, id)) return nothing_there();
    return std::move(**found);
}

std::variant<json, BridgeError> bridge_list_view(OpContext& ctx, db::AgentListWork& lw, const base::Uuid& id) {
    auto list = client_list(ctx, lw, id);
    if (auto* e = std::get_if<BridgeError>(&list)) return std::move(*e);
    auto count = lw.open_task_count(id);
    if (!count) return bridge_read_failed(ctx.log, count.error());
    auto facts = sharing_facts(lw);
    if (!facts) return bridge_read_failed(ctx.log, facts.error());
    return tools::list_view_to_json(build_list_view(std::get<domain::List>(list), *count, *facts));
}

std::variant<VisibleGroup, BridgeError> visible_list_group(OpContext& ctx, db::AgentListWork& lw,
                                                           const base::Uuid& id) {
    auto group = lw.group(id);
    if (!group) return bridge_write_error(ctx.log, group.error());
    if (!*group) return nothing_there();
    auto held = lw.group_list_ids();
    if (!held) return bridge_write_error(ctx.log, held.error());
    VisibleGroup out{std::move(**group), {}};
    if (auto it = held->find(id); it != held->end()) out.lists = std::move(it->second);
    // A limited client needs at least one allowed list in the group, yet the result holds the ids
    // of all its lists, so a caller must check each before showing it. An empty group is visible
    // to every client.
    if (ctx.client.list_allow_list && !out.lists.empty()) {
        bool any = false;
        for (const auto& l : out.lists) any = any || client_may_use_list(ctx.client, l);
        if (!any) return nothing_there();
    }
    return out;
}

BridgeError list_name_taken(OpContext& ctx, const domain::List& holder, std::string_view name) {
    auto e = new_agent_error(BridgeErrorCode::name_taken);
    e.message = "A list called “" + std::string(name) + "” already exists.";
    // The holder's id and own spelling are added just for a client that may use that list; others
    // get the message with the name they asked for.
    if (client_may_use_list(ctx.client, holder.id))
        e.fields["existing"] = {{"kind", "list"}, {"id", holder.id.to_string()}, {"name", holder.name}};
    return e;
}

}  // namespace orvane::bridge::ops
